#!/bin/sh
# The event list follows the script view through `qxhost run`: with the window's script in front,
# picking cb_1 in the script view's objects list and then opening the event list lists cb_1's
# events; what was typed in cb_1's script survives save, close and reopen, and the reopened list
# follows the pick the same way. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > events.qxs <<'SESSION'
library s.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
command "View>Script"
script object @cb_1
command "View>Event List"
dump list WSEL
script @cb_1 clicked
type "beep(1)"
saveas w_events
close
open window w_events
command "View>Script"
script object @cb_1
command "View>Event List"
dump list WSEL
script @cb_1 clicked
expect script "beep(1)"
close
SESSION

run_session events.qxs first.out
# cb_1's own events are listed, the window's are not.
grep -q 'clicked' first.out || { cat first.out; exit 1; }
if grep -q 'activate\|resize' first.out; then cat first.out; exit 1; fi
rm s.qxl
run_session events.qxs second.out
cmp first.out second.out
