#!/bin/sh
# Drawn shapes have no window on the layout surface, and dump controls still tells them beside
# the controls that have one: the place the status line shows (a line by the box between its
# ends), no tab order, and whether the property list shows them visible; it survives a reopen.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shapes.qxs <<'SESSION'
library s.qxl
new window
click 300 300
command "Insert>Control>Line"
click 40 40
click 300 300
command "Insert>Control>Oval"
click 100 100
click 300 300
command "Insert>Control>CommandButton"
click 200 40
click @ov_1
property Visible "false"
saveas w_s "shapes"
close
open window w_s
dump controls
SESSION
run_session shapes.qxs shapes.out
grep -v '^>' shapes.out | tail -3 > controls.txt
printf '%s\n' 'cb_1 commandbutton 864 128 450 112 10 yes w_s' 'ln_1 line 144 128 162 144 0 yes w_s' \
    'ov_1 oval 396 352 162 144 0 no w_s' | cmp - controls.txt || { cat shapes.out; exit 1; }
echo "shapes session: ok"
