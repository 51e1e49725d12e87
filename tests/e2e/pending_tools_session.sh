#!/bin/sh
# The Insert > Control tools whose controls cannot be made yet (RowSheet, Graph) say so when the
# person clicks on the surface, place nothing and leave the window saving as it was.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cat > pending.qxs <<'SESSION'
library p.qxl
new window
command "Insert>Control>RowSheet"
expect messagebox "This command is not available yet."
click 10 10
command "Insert>Control>Graph"
expect messagebox "This command is not available yet."
click 10 150
command "Insert>Control>CommandButton"
click 200 10
expect controls @cb_1
saveas w_p "p"
SESSION
"$host" run pending.qxs --module "$module" > pending.out || { cat pending.out; exit 1; }
"$host" library export p.qxl w_p.srw | tr -d '\r' | grep '^type ' > types.txt
printf 'type cb_1 from commandbutton within w_p\ntype cb_1 from commandbutton within w_p\n' | cmp - types.txt || { cat types.txt; exit 1; }
echo "pending tools session: ok"
