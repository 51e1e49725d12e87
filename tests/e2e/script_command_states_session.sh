#!/bin/sh
# The script commands' states in the function painter's Edit menu through `qxhost run`: Insert
# Breakpoint is offered on a script line and Enable Breakpoint only once the line has a
# breakpoint; with one they read Clear Breakpoint and Disable Breakpoint, a disabled one Enable
# Breakpoint again, and so after the function was saved, closed and opened again, while another
# line still offers Insert Breakpoint. In a window inherited from another, Insert>Event while
# Go To>Ancestor Script shows the ancestor's script read-only declares the event in the window
# itself: after both are saved and opened again the new event and its script are the
# descendant's button's, and the ancestor's button has neither. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
. "$(dirname "$0")/lib/inherited_window.sh"
session_start "$@"
{
    cat <<'SESSION'
library s.qxl
new function
choose return "long"
field name "f_count"
field script
type "long ll_n"
key enter
type "return ll_n"
expect command "Edit>Insert Breakpoint" enabled
expect command "Edit>Enable Breakpoint" grayed
key ctrl+home
command "Edit>Insert Breakpoint"
expect command "Edit>Clear Breakpoint" enabled
expect command "Edit>Disable Breakpoint" enabled
command "Edit>Disable Breakpoint"
expect command "Edit>Enable Breakpoint" enabled
saveas f_count "Counts"
close
open function f_count
field script
expect command "Edit>Clear Breakpoint" enabled
expect command "Edit>Enable Breakpoint" enabled
key ctrl+end
expect command "Edit>Insert Breakpoint" enabled
expect command "Edit>Enable Breakpoint" grayed
close
SESSION
    inherited_window_steps
    cat <<'SESSION'
answer popup "Go To>Ancestor Script"
rclick script
expect script "beep(1)"
command "Insert>Event"
field name "ue_go"
field script
type "beep(2)"
saveas w_desc
close
open window w_desc
script @cb_1 ue_go
expect script "beep(2)"
dump script
close
open window w_base
script @cb_1 clicked
expect script "beep(1)"
dump script
SESSION
} > states.qxs
run_session states.qxs first.out
rm s.qxl
run_session states.qxs second.out
cmp first.out second.out
# The descendant's button scripts the new event; the ancestor's does not have it.
grep -q '^events ue_go\* clicked constructor' first.out || { cat first.out; exit 1; }
grep -q '^events clicked\* constructor' first.out || { cat first.out; exit 1; }
