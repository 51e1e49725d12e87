#!/bin/sh
# A line on the window: the status line shows its two ends as the window saves them, and the
# line is reached by name like any control (a drag by its middle moves both ends).
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > line.qxs <<'SESSION'
library l.qxl
new window
command "Insert>Control>Line"
click 200 100
dump windows
saveas w_l "line"
drag @ln_1 20 40
save
close
SESSION
run_session line.qxs line.out
grep -q '^ *"Static" id=3 text="864,352 - 1026,496"' line.out || { cat line.out; exit 1; }
"$host" library export l.qxl w_l.srw | tr -d '\r' | grep -E '^integer (Begin|End)[XY] = ' > ends.txt
printf '%s\n' 'integer BeginX = 936' 'integer BeginY = 512' 'integer EndX = 1098' 'integer EndY = 656' |
    cmp - ends.txt || { cat ends.txt; exit 1; }
echo "line session: ok"
