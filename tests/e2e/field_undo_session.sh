#!/bin/sh
# Ctrl+Z in a field of the prototype pane undoes the typing there, as in any edit box: text typed
# onto the event's name goes and the old name is back; a second Ctrl+Z redoes and a third undoes
# again. Leaving the field then records no change. An argument renamed after it is kept by the
# save, and the window reopens with the old event name and the new argument name.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf 'global type w_main from window\r\nevent ue_one ( integer ai_count, ref string as_text )\r\nend type\r\nglobal w_main w_main\r\nevent ue_one;beep(1)\r\nend event\r\n' > w_main.srw
cat > undo.qxs <<'SESSION'
library p.qxl
open window w_main
command "View>Script"
script @w_main ue_one
click 670 10 in WSS
field name
key end
type "_x"
expect prototype "public (None) ue_one_x (value integer ai_count, reference string as_text)"
key ctrl+z
expect prototype "public (None) ue_one (value integer ai_count, reference string as_text)"
key ctrl+z
expect prototype "public (None) ue_one_x (value integer ai_count, reference string as_text)"
key ctrl+z
expect prototype "public (None) ue_one (value integer ai_count, reference string as_text)"
field script
expect command "Edit>Undo" grayed
field argname 2 "as_name"
expect prototype "public (None) ue_one (value integer ai_count, reference string as_name)"
save
close
open window w_main
command "View>Script"
script @w_main ue_one
expect prototype "public (None) ue_one (value integer ai_count, reference string as_name)"
close
SESSION

"$host" library create p.qxl > /dev/null
"$host" library import p.qxl w_main.srw w_main.srw > /dev/null
run_session undo.qxs out
