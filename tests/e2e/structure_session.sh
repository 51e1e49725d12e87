#!/bin/sh
# The structure painter through `qxhost run`: New Structure shows an untitled structure, its
# members are typed into the grid, Save As names and stores it, and it reopens with its members;
# the stored entry is the structure's source, and it prints. A changed structure asks before New (Cancel keeps
# it and its changes) and before it closes (No closes it unsaved, and it reopens as stored).
# Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > structure.qxs <<'SESSION'
library s.qxl
new structure
expect caption "(Untitled) * - Structure"
cell 1 type
type "long"
key tab
type "x"
key tab
type "decimal{2}"
key tab
type "price"
key tab
expect members "long x" "decimal{2} price"
saveas s_point "A point with a price"
expect caption "s_point - Structure"
close
open structure s_point
expect members "long x" "decimal { 2 } price"
dump entry s_point.srs
print s_point.pdf
expect printed s_point.pdf pages 1
SESSION

cat > prompts.qxs <<'SESSION'
library s.qxl
open structure s_point
cell 1 name
type "z"
key tab
expect caption "s_point * - Structure"
answer messagebox cancel
command 40033
expect caption "s_point * - Structure"
expect members "long z" "decimal { 2 } price"
answer messagebox no
close
open structure s_point
expect members "long x" "decimal { 2 } price"
SESSION

run_session structure.qxs first.out
run_session prompts.qxs prompts.out
rm s.qxl
"$host" run structure.qxs --module "$module" > second.out
cmp first.out second.out
printf 'global type s_point from structure\r\n\tlong\t\tx\r\n\tdecimal{2}\t\tprice\r\nend type\r\n' > entry.txt
tr -d '\r' < entry.txt > entry.plain
tr -d '\r' < first.out > plain.out
while IFS= read -r line; do grep -qxF "$line" plain.out || { cat first.out; exit 1; }; done < entry.plain
