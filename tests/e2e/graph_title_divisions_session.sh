#!/bin/sh
# A graph's changed Title is drawn at once; MajorDivisions typed as text that gives no number is
# refused with the graph's message, as a minimum that gives none is, and the entry and the saved
# graph keep the last good value; a change undone shows the old value again in the drawn property
# list, and the save and the reopened window keep it.
set -eu
. "$(dirname "$0")/lib/graph_window.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
graph_window_source w_g.srw 'Values.MajorDivisions=2'
"$host" library create g.qxl > /dev/null
"$host" library import g.qxl w_g.srw w_g.srw > /dev/null
cat > change.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
snapshot before.png WSL
property Title "Sales by month"
snapshot titled.png WSL
property Axis "Value"
property MajorDivisions "5"
property MajorDivisions "abc" refused "Entry 'abc' not valid!"
property MajorDivisions "12x" refused "Entry '12x' not valid!"
property MinimumValue "abc" refused "Entry 'abc' not valid!\n\nMinimum Value must be a valid value less than Maximum Value."
expect property MajorDivisions "5"
expect undo "Property Change"
save
close
SESSION
run_session change.qxs change.out
if cmp -s before.png titled.png; then echo "the new title was not drawn"; cat change.out; exit 1; fi
"$host" library export g.qxl w_g.srw | tr -d '\r' > refused.txt
grep -qxF 'Values.MajorDivisions=5' refused.txt || { echo "the last good divisions were not kept"; cat refused.txt; exit 1; }
grep -qxF 'string Title = "Sales by month"' refused.txt || { cat refused.txt; exit 1; }

cat > undo.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
property Axis "Value"
expect property MajorDivisions "5"
property MajorDivisions "abc" refused "Entry 'abc' not valid!"
dump properties drawn
property MajorDivisions "7"
command "Edit>Undo"
expect property MajorDivisions "5"
dump properties drawn
save
close
open window w_g
click @gr_1
property Axis "Value"
expect property MajorDivisions "5"
close
SESSION
run_session undo.qxs undo.out
# What the list drew: 5 after the refusal, 5 again after the undo of 7 (never 7 nor abc).
[ "$(grep -c '^  MajorDivisions = 5$' undo.out)" -eq 2 ] || { echo "the drawn list did not show the kept value"; cat undo.out; exit 1; }
"$host" library export g.qxl w_g.srw | tr -d '\r' > undone.txt
grep -qxF 'Values.MajorDivisions=5' undone.txt || { echo "the undone divisions were not kept"; cat undone.txt; exit 1; }
echo "graph title and divisions session: ok"
