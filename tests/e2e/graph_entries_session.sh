#!/bin/sh
# A graph's own Axis and Text entries in the property list: the title and the graph type are
# changed, an axis label and the Values axis's major divisions are typed, the divisions are
# undone, and what is kept survives a save, a close and a reopen.
set -eu
host=$1
module=$2
. "$(dirname "$0")/lib/graph_window.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
graph_window_source w_g.srw 'Values.MajorDivisions=2'
"$host" library create g.qxl > /dev/null
"$host" library import g.qxl w_g.srw w_g.srw > /dev/null
cat > change.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
property Title "Sales by month"
property GraphType "colgraph!"
property Label "Months"
expect undo "Property Change"
property Axis "Value"
property MajorDivisions "5"
expect property MajorDivisions "5"
command "Edit>Undo"
expect property MajorDivisions "2"
save
close
SESSION
"$host" run change.qxs --module "$module" > change.out || { cat change.out; exit 1; }
"$host" library export g.qxl w_g.srw | tr -d '\r' > saved.txt
for line in 'string Title = "Sales by month"' 'Category.Label="Months"' \
    'Values.MajorDivisions=2'; do
    grep -qxF "$line" saved.txt || { echo "missing after the save: $line"; cat saved.txt; exit 1; }
done
cat > reopen.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
expect property Title "Sales by month"
expect property GraphType "colgraph!"
expect property Label "Months"
property Axis "Value"
expect property MajorDivisions "2"
expect property Label ""
close
SESSION
"$host" run reopen.qxs --module "$module" > reopen.out || { cat reopen.out; exit 1; }
echo "graph entries session: ok"
