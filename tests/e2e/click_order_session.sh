#!/bin/sh
# The order of a ctrl-click selection through `qxhost run`: three buttons are selected by clicks
# in an order that is not the control list's (which lists the last one placed first), and
# Format > Align > Left moves the others to the first one clicked, the reference of the Format
# commands; saved, closed and reopened, the three stand at its left, each at its own height.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > order.qxs <<'SESSION'
library o.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
command "Insert>Control>CommandButton"
click 150 120
command "Insert>Control>CommandButton"
click 260 200
click @cb_1
click @cb_3 ctrl
click @cb_2 ctrl
command "Format>Align>Left"
saveas w_order
close
open window w_order
dump controls
SESSION
run_session order.qxs out
sed -n '/^> dump controls/,$p' out > controls.out
# Every button at cb_1's left, where cb_1 was placed, and at three heights.
x=$(awk '$1 == "cb_1" { print $3 }' controls.out)
[ -n "$x" ] && [ "$x" -lt 400 ] || { cat out; exit 1; }
test "$(awk -v x="$x" '/^cb_/ && $3 == x' controls.out | wc -l)" -eq 3 || { cat out; exit 1; }
test "$(awk '/^cb_/ { print $4 }' controls.out | sort -u | wc -l)" -eq 3 || { cat out; exit 1; }
echo "click order: ok"
