#!/bin/sh
# The user event dialog through `qxhost run`: in a window painter Design > User Events... adds
# ue_go mapped to qxe_custom01, which brings that id's arguments; the event list shows it and its
# script is written. Saved, closed and reopened, the event and its script are kept; renamed in the
# dialog, the script follows the name; deleted there, it is gone after the next reopen. A name the
# language refuses keeps the dialog open with a message. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > ue.qxs <<'SESSION'
library ue.qxl
new window
answer dialog scroll 7418 bottom set 4308 "ue_go" set 4318 "qxe_custom01" press 7409
command "Design>User Events..."
command "View>Event List"
dump list WSEL
item "ue_go" dblclick in WSEL
type "beep(3)"
saveas w_ue
close
open window w_ue
command "View>Event List"
dump list WSEL
dump event ue_go
answer dialog set 4301 "2go" click 7409 set 4301 "ue_run" press 7409
command "Design>User Events..."
view WSEL
dump list WSEL
dump event ue_run
save
close
open window w_ue
answer dialog click 7395 press 7409
command "Design>User Events..."
command "View>Event List"
dump list WSEL
save
close
open window w_ue
command "View>Event List"
dump list WSEL
close
SESSION
run_session ue.qxs first.out
rm ue.qxl
"$host" run ue.qxs --module "$module" > second.out
cmp first.out second.out
# The event came with its id's arguments and kept its script; the refused name said why.
grep -qx '0   ue_go(unsignedlong wparam, long lparam) returns (none) \[qxe_custom01\]' first.out || { cat first.out; exit 1; }
grep -q "'2go' is not a valid event name." first.out || { cat first.out; exit 1; }
test "$(grep -A1 '^> dump event "ue_run"' first.out | tail -1)" = 'beep(3)' || { cat first.out; exit 1; }
# Deleted in the dialog, the event is gone after the last reopen.
if tail -17 first.out | grep -q 'ue_'; then cat first.out; exit 1; fi
echo "user event session: ok"
