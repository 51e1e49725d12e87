#!/bin/sh
# A new command button takes the first free number of "cb_" through `qxhost run`: after a
# button is deleted its number is taken again, a rename in the property list frees the old name
# and an undo of it takes it back, and the window reopened after its save goes on from the names
# it was saved with. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > names.qxs <<'SESSION'
library n.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
click 300 300
command "Insert>Control>CommandButton"
click 160 40
click 300 300
command "Insert>Control>CommandButton"
click 280 40
click @cb_2
key delete
click 300 300
command "Insert>Control>CommandButton"
click 160 100
expect selection @cb_2
property Name "CB_OK"
click 300 300
command "Insert>Control>CommandButton"
click 40 160
expect selection @cb_2
command "Edit>Undo"
command "Edit>Undo"
click 300 300
command "Insert>Control>CommandButton"
click 40 160
expect selection @cb_4
saveas w_names "default names"
close
open window w_names
click 300 300
command "Insert>Control>CommandButton"
click 160 160
expect selection @cb_5
click @cb_1
key delete
click 300 300
command "Insert>Control>CommandButton"
click 280 160
expect selection @cb_1
dump controls
SESSION

run_session names.qxs first.out
rm n.qxl
"$host" run names.qxs --module "$module" > second.out
cmp first.out second.out
# The buttons in control list order: the renamed one back as cb_2 after its undo, the gaps of
# the deleted cb_2 and cb_1 taken again.
sed -n '/^> dump controls$/,$p' first.out | sed '1d' | cut -d' ' -f1 > names.txt
printf 'cb_1\ncb_5\ncb_4\ncb_2\ncb_3\n' | expect_same names.txt
echo "default names session: ok"
