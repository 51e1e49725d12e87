#!/bin/sh
# A graph's changed Title is drawn at once; a change of the Values axis's MajorDivisions undone
# shows the old value again in the drawn property list, and the save keeps it.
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
snapshot divisions.png QXPL
property MajorDivisions "5"
snapshot changed.png QXPL
command "Edit>Undo"
expect property MajorDivisions "2"
snapshot undone.png QXPL
save
close
SESSION
run_session change.qxs change.out
if cmp -s before.png titled.png; then echo "the new title was not drawn"; cat change.out; exit 1; fi
if cmp -s divisions.png changed.png; then echo "the list did not show the change"; cat change.out; exit 1; fi
"$host" library export g.qxl w_g.srw | tr -d '\r' > saved.txt
grep -qxF 'Values.MajorDivisions=2' saved.txt || { echo "the divisions were not kept"; cat saved.txt; exit 1; }
grep -qxF 'string Title = "Sales by month"' saved.txt || { cat saved.txt; exit 1; }
echo "graph title and divisions session: ok"
