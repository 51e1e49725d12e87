#!/bin/sh
# The event and function lists through `qxhost run`: in a window painter the event list shows
# the window's events with a script image once a script is stored; Add in the function list's
# popup starts a new function in the prototype pane, and one in the event list's a new user
# event. A function deleted from its list comes back, body and all, with Edit > Undo ("Function
# Delete"). Saved, closed and reopened, the lists show what was kept. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > lists.qxs <<'SESSION'
library l.qxl
new window
command "View>Script"
type "beep(1)"
command "View>Function List"
answer popup "Add"
rclick 10 10 in WSFL
field name "of_count"
field script
type "return 1"
command "View>Event List"
answer popup "Add"
item "open" rclick in WSEL
field name "ue_print"
field script
type "beep(2)"
view WSEL
dump list WSEL
saveas w_main
close
open window w_main
command "View>Function List"
expect list WSFL "of_count() returns integer"
answer popup "Delete"
item "of_count" rclick in WSFL
expect list WSFL
expect undo "Function Delete"
command "Edit>Undo"
dump list WSFL
save
close
open window w_main
command "View>Event List"
dump list WSEL
command "View>Function List"
dump list WSFL
close
SESSION

run_session lists.qxs first.out
rm l.qxl
"$host" run lists.qxs --module "$module" > second.out
cmp first.out second.out
# Both scripted events carry image 0 after the reopen, and the function came back with its body.
sed -n '/^> open window w_main/,$p' first.out | sed -n '/^> dump list WSEL/,/^>/p' > events.out
grep -qx '0   open() returns (none)' events.out || { cat first.out; exit 1; }
grep -qx '0   ue_print() returns (none)' events.out || { cat first.out; exit 1; }
test "$(tail -2 first.out | head -1)" = "0   of_count() returns integer" || { cat first.out; exit 1; }

# The event list follows the script view's object: with cb_1's script shown it lists cb_1's
# events, and a double click on one opens it for cb_1.
cat > control.qxs <<'SESSION'
library c.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
command "View>Event List"
item "constructor" dblclick in WSEL
dump script in WSS
SESSION
run_session control.qxs control.out
grep -qx 'caption "Script - constructor for cb_1 returns (None)"' control.out || { cat control.out; exit 1; }
