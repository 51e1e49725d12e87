#!/bin/sh
# A routine deleted in the script view comes back through `qxhost run`: a window's user event
# deleted from the script view's menu (Delete Event) leaves an empty script, and Edit > Undo
# ("Event Delete") declares the event again with its script, which survives save, close and
# reopen. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf 'global type w_restore from window\r\nevent ue_one ( integer ai_count )\r\nend type\r\nglobal w_restore w_restore\r\nevent ue_one;beep(ai_count)\r\nend event\r\n' > w_restore.srw
cat > restore.qxs <<'SESSION'
library w.qxl
open window w_restore
command "View>Script"
script @w_restore ue_one
expect script "beep(ai_count)"
answer popup "Delete Event"
rclick script
expect script ""
expect undo "Event Delete"
command "Edit>Undo"
expect script "beep(ai_count)"
save
close
open window w_restore
command "View>Script"
script @w_restore ue_one
expect script "beep(ai_count)"
dump entry w_restore.srw
close
SESSION

"$host" library create w.qxl > /dev/null
"$host" library import w.qxl w_restore.srw w_restore.srw > /dev/null
cp w.qxl fresh.qxl
run_session restore.qxs first.out
cp fresh.qxl w.qxl
"$host" run restore.qxs --module "$module" > second.out
cmp first.out second.out
grep -qF 'event ue_one(integer ai_count);beep(ai_count)' first.out || { cat first.out; exit 1; }
