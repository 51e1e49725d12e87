#!/bin/sh
# The structure list through `qxhost run`: a window with a structure is saved and reopened, and
# View>Structure List lists it; a structure is added from the list's popup and typed in the
# structure view, one is copied, deleted and pasted back, one is deleted and the deletion undone;
# the window is saved, closed and reopened, and the list and the stored text are as left. Two
# runs print the same bytes. Then, in a run of its own, a structure opened from the list is
# renamed in the structure view's name field; saved, closed and reopened, the list and the
# stored text have the new name with its members and not the old one.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > list.qxs <<'SESSION'
library s.qxl
new window
command "Insert>Structure"
type "s_point"
key tab
type "long"
key tab
type "x"
key tab
type "long"
key tab
type "y"
key tab
click 250 5 in WSX
saveas w_main "A window with structures"
close
open window w_main
command "View>Structure List"
expect structures s_point
answer popup "Add"
item s_point rclick in WSSL
type "s_size"
key tab
type "long"
key tab
type "width"
key tab
click 250 5 in WSX
expect structures s_point s_size
answer popup "Copy"
item s_size rclick in WSSL
answer popup "Delete"
item s_size rclick in WSSL
expect structures s_point
answer popup "Paste"
item s_point rclick in WSSL
expect structures s_point s_size
answer popup "Delete"
item s_point rclick in WSSL
expect structures s_size
command "Edit>Undo"
expect structures s_point s_size
save
close
open window w_main
command "View>Structure List"
expect structures s_point s_size
item s_size dblclick in WSSL
expect members "long width"
item s_point dblclick in WSSL
expect members "long x" "long y"
dump entry w_main.srw
SESSION

run_session list.qxs first.out
rm s.qxl
"$host" run list.qxs --module "$module" > second.out
cmp first.out second.out
tr -d '\r' < first.out > plain.out
for line in 'type s_point from structure within w_main' 'type s_size from structure within w_main' \
    'type s_point from structure' 'type s_size from structure'; do
    grep -qx "$line" plain.out || { cat first.out; exit 1; }
done
printf '\tlong\t\twidth\n' > line.txt
grep -qF "$(cat line.txt)" plain.out || { cat first.out; exit 1; }
printf '\tlong\t\ty\n' > line.txt
grep -qF "$(cat line.txt)" plain.out || { cat first.out; exit 1; }

cat > rename.qxs <<'SESSION'
library s.qxl
open window w_main
command "View>Structure List"
item s_point dblclick in WSSL
expect members "long x" "long y"
click 100 8 in WSX
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type "s_pos"
key tab
expect structures s_pos s_size
save
close
open window w_main
command "View>Structure List"
expect structures s_pos s_size
item s_pos dblclick in WSSL
expect members "long x" "long y"
dump entry w_main.srw
SESSION
run_session rename.qxs rename.out
tr -d '\r' < rename.out > renamed.out
for line in 'type s_pos from structure within w_main' 'type s_pos from structure'; do
    grep -qx "$line" renamed.out || { cat rename.out; exit 1; }
done
if sed -n '/^> dump entry/,$p' renamed.out | grep -q 's_point'; then cat rename.out; exit 1; fi
