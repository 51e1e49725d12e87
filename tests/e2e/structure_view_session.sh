#!/bin/sh
# The structure view through `qxhost run`: Insert>Structure in a window painter shows the view
# with its name field focused; the structure is named, members are typed into the grid's cells
# (Tab moves from type to name to the next row, a completed new-member row brings the next one
# with the same type), an item change is undone, the grid losing the focus compiles the
# structure again, and the window is saved: its text holds the structure's forward line and
# block, and the window reopens; changed and saved again, it keeps the block. Two runs print the
# same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > structure.qxs <<'SESSION'
library s.qxl
new window
command "Insert>Structure"
type "s_point"
key tab
type "long"
key tab
type "x"
key tab
type "decimal{2}"
key tab
type "price"
key tab
expect members "long x" "decimal{2} price"
dump grid
cell 1 name
type "y"
key enter
expect members "long y" "decimal{2} price"
expect undo "Data Item Change"
command "Edit>Undo"
expect members "long x" "decimal{2} price"
click 250 5 in WSX
saveas w_main "A window with a structure"
close
dump entry w_main.srw
open window w_main
property Title "Points"
save
close
SESSION
cat > again.qxs <<'SESSION'
library s.qxl
dump entry w_main.srw
SESSION

run_session structure.qxs first.out
rm s.qxl
"$host" run structure.qxs --module "$module" > second.out
cmp first.out second.out
grep -q 'type s_point from structure within w_main' first.out || { cat first.out; exit 1; }
# Saved again after the window was reopened and changed (the structure view never shown), the
# window keeps the structure's block.
"$host" run again.qxs --module "$module" | tr -d '\r' > again.out
grep -qx 'string Title = "Points"' again.out || { cat again.out; exit 1; }
grep -qx 'type s_point from structure' again.out || { cat again.out; exit 1; }
printf '\tdecimal{2}\t\tprice\n' > line.txt
grep -qF "$(cat line.txt)" again.out || { cat again.out; exit 1; }
# The structure's block, each line ended by CR LF as stored.
tr -d '\r' < first.out > plain.out
grep -q "^type s_point from structure\$" plain.out || { cat first.out; exit 1; }
printf '\tlong\t\tx\n' > line.txt
grep -qF "$(cat line.txt)" plain.out || { cat first.out; exit 1; }
printf '\tdecimal{2}\t\tprice\n' > line.txt
grep -qF "$(cat line.txt)" plain.out || { cat first.out; exit 1; }
# The grid after the two members: the new-member row keeps the type of the row above.
grep -qx '3 decimal{2} - >' first.out || { cat first.out; exit 1; }
