#!/bin/sh
# Where a placed control goes, through the changes a window meets: a button clicked on a tab's
# page goes on the page, one clicked beside the tab on the window, also after the tab was
# deleted and the deletion undone, and after the window was saved, closed and opened again
# (drawn shapes beside them); the window reopens with each control where it was placed.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > holders.qxs <<'SESSION'
library h.qxl
new window
command "Insert>Control>CommandButton"
click 300 200
command "Insert>Control>Tab"
click 20 20
command "Insert>Control>Oval"
click 300 120
click @tab_1
key delete
command "Edit>Undo"
command "Insert>Control>CommandButton"
click 40 80
saveas w_h "holders"
close
open window w_h
command "Insert>Control>CommandButton"
click 60 110
command "Insert>Control>CommandButton"
click 300 260
dump controls
saveas w_h "holders"
close
open window w_h
dump controls
SESSION
run_session holders.qxs holders.out
cat > placed.txt <<'PLACED'
cb_4 commandbutton 1296 992 450 112 20 yes w_h
cb_3 commandbutton 167 300 450 112 30 yes tabpage_1
cb_2 commandbutton 99 176 450 112 20 yes tabpage_1
tabpage_1 userobject 9 80 1116 776 0 yes tab_1
tab_1 tab 36 32 1134 864 10 yes w_h
cb_1 commandbutton 1296 768 450 112 10 yes w_h
ov_1 oval 1296 448 162 144 0 yes w_h
PLACED
for dump in 1 2; do
    awk -v n="$dump" '/^> dump controls/ { seen++; next } /^>/ { if (seen == n) exit } seen == n' holders.out > dump.txt
    cmp placed.txt dump.txt || { cat holders.out; exit 1; }
done
echo "placing holders session: ok"
