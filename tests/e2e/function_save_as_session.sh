#!/bin/sh
# A new global function through `qxhost run`: declared field by field, its body written, saved
# as f_add; its body changed and saved as f_sub, which renames the function in its declaration
# pane and stores it under the new name while f_add keeps its own entry. Closed and reopened,
# both functions show their own body and declaration, and the stored entries hold them. Then a
# window's user event deleted from the script view's menu comes back, declaration and script,
# with Edit > Undo and survives save, close and reopen. Two runs print the same bytes.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cat > functions.qxs <<'SESSION'
library f.qxl
new function
choose return "long"
field name "f_add"
field argname 1 "ai_a"
key tab
field argname 2 "ai_b"
field script
key ctrl+a
type "return ai_a + ai_b"
saveas f_add "Adds two numbers"
expect caption "f_add(integer ai_a, integer ai_b) returns long - Function"
field script
key ctrl+a
type "return ai_a - ai_b"
saveas f_sub "Subtracts"
expect caption "f_sub(integer ai_a, integer ai_b) returns long - Function"
dump prototype
close
open function f_add
expect script "return ai_a + ai_b"
expect caption "f_add(integer ai_a, integer ai_b) returns long - Function"
close
open function f_sub
expect script "return ai_a - ai_b"
dump prototype
dump entry f_sub.srf
dump entry f_add.srf
close
SESSION

printf 'global type w_restore from window\r\nevent ue_one ( integer ai_count )\r\nend type\r\nglobal w_restore w_restore\r\nevent ue_one;beep(ai_count)\r\nend event\r\n' > w_restore.srw
cat > restore.qxs <<'SESSION'
library w.qxl
open window w_restore
command "View>Script"
script @w_restore ue_one
expect script "beep(ai_count)"
answer popup "Delete Event"
rclick script
expect script ""
expect undo "Event Delete"
command "Edit>Undo"
expect script "beep(ai_count)"
save
close
open window w_restore
command "View>Script"
script @w_restore ue_one
expect script "beep(ai_count)"
dump entry w_restore.srw
close
SESSION

"$host" run functions.qxs --module "$module" > first.out || { cat first.out; exit 1; }
"$host" library create w.qxl > /dev/null
"$host" library import w.qxl w_restore.srw w_restore.srw > /dev/null
"$host" run restore.qxs --module "$module" > restore.out || { cat restore.out; exit 1; }
rm f.qxl
"$host" run functions.qxs --module "$module" > second.out
cmp first.out second.out
grep -qF 'global function long f_sub (integer ai_a, integer ai_b);return ai_a - ai_b' first.out || { cat first.out; exit 1; }
grep -qF 'global function long f_add (integer ai_a, integer ai_b);return ai_a + ai_b' first.out || { cat first.out; exit 1; }
grep -qF 'event ue_one(integer ai_count);beep(ai_count)' restore.out || { cat restore.out; exit 1; }
