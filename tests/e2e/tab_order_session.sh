#!/bin/sh
# Tab order as a person sets it: Format > Tab Order shows the numbers, a click on a control and
# its typed number move it in the order, the command again leaves the mode renumbering by tens,
# and the window saves and reopens with that order. While the mode is on the control list
# cannot be used, and `dump controls` says so instead of failing without a reason.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > tabs.qxs <<'SESSION'
library t.qxl
new window
command "Insert>Control>CommandButton"
click 20 20
command "Insert>Control>SingleLineEdit"
click 20 100
command "Insert>Control>ListBox"
click 20 180
command "Format>Tab Order"
click 60 200
type "5"
command "Format>Tab Order"
saveas w_t "tabs"
close
open window w_t
dump controls
SESSION
run_session tabs.qxs tabs.out
grep -A3 '^> dump controls' tabs.out | tail -3 | cut -d' ' -f1,7 > order.txt
printf 'lb_1 10\nsle_1 30\ncb_1 20\n' | cmp - order.txt || { cat tabs.out; exit 1; }

printf 'library t.qxl\nopen window w_t\ncommand "Format>Tab Order"\ndump controls\n' > inmode.qxs
code=0
"$host" run inmode.qxs --module "$module" > inmode.out 2> inmode.err || code=$?
[ "$code" -eq 1 ] || { echo "exit $code"; cat inmode.out; exit 1; }
grep -qx 'inmode.qxs:4: dump controls: the menu command 40256 is grayed' inmode.err || { cat inmode.err; exit 1; }
echo "tab order session: ok"
