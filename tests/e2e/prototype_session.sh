#!/bin/sh
# The prototype pane through `qxhost run`: a window whose source declares a user event opens,
# its script view shows the event and the pane button shows the pane, which reads the event's
# declaration (name, arguments, return type, access); the name is edited and the edit undone
# and redone through the Edit menu, which names the step; Tab in the last named row adds a row,
# and its undo takes it away again. The window saves, closes and reopens: the script view comes
# back with its pane shown (the view state keeps it), showing the declaration the class keeps.
# A disabled field and a row the pane does not have are refused; two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf 'global type w_main from window\r\nevent ue_one ( integer ai_count, ref string as_text )\r\nend type\r\nglobal w_main w_main\r\nevent ue_one;beep(1)\r\nend event\r\n' > w_main.srw
cat > prototype.qxs <<'SESSION'
library p.qxl
open window w_main
command "View>Script"
script @w_main ue_one
click 670 10 in WSS
dump prototype
expect prototype "public (None) ue_one (value integer ai_count, reference string as_text)"
field name "ue_two"
expect prototype "public (None) ue_two (value integer ai_count, reference string as_text)"
expect undo "Event  Name Change"
command "Edit>Undo"
expect prototype "public (None) ue_one (value integer ai_count, reference string as_text)"
command "Edit>Redo"
expect prototype "public (None) ue_two (value integer ai_count, reference string as_text)"
command "Edit>Undo"
field passby 2 "readonly"
expect prototype "public (None) ue_one (value integer ai_count, readonly string as_text)"
field argname 2 "as_text"
key tab
expect prototype "public (None) ue_one (value integer ai_count, readonly string as_text, value integer )"
expect undo "Event  Add Argument Change"
command "Edit>Undo"
command "Edit>Undo"
expect prototype "public (None) ue_one (value integer ai_count, reference string as_text)"
save
close
open window w_main
command "View>Script"
script @w_main ue_one
dump prototype
expect prototype "public (None) ue_one (value integer ai_count, reference string as_text)"
close
SESSION

"$host" library create p.qxl > /dev/null
"$host" library import p.qxl w_main.srw w_main.srw > /dev/null
cp p.qxl fresh.qxl
run_session prototype.qxs first.out
cp fresh.qxl p.qxl
"$host" run prototype.qxs --module "$module" > second.out
cmp first.out second.out
grep -qx '  event "ue_one" enabled' first.out || { cat first.out; exit 1; }
grep -qx '  argument 2 reference "string" "as_text" enabled' first.out
grep -qx '  access "public" disabled' first.out
grep -qx '  event id "(None)" enabled' first.out
[ "$(grep -c '^prototype shown$' first.out)" -eq 2 ] || { cat first.out; exit 1; }

# A field the event's pane keeps disabled, and a row it does not have, are refused.
cp fresh.qxl p.qxl
printf 'library p.qxl\nopen window w_main\ncommand "View>Script"\nscript @w_main ue_one\nclick 670 10 in WSS\nfield access "private"\n' > refused.qxs
set +e
"$host" run refused.qxs --module "$module" > out 2> err
code=$?
set -e
[ "$code" -eq 1 ] || { echo "exit $code"; cat out err; exit 1; }
grep -qF 'field: the access field is disabled' err
printf 'library p.qxl\nopen window w_main\ncommand "View>Script"\nscript @w_main ue_one\nclick 670 10 in WSS\nfield type 3 "long"\n' > norow.qxs
set +e
"$host" run norow.qxs --module "$module" > out 2> err
code=$?
set -e
[ "$code" -eq 1 ] || { echo "exit $code"; cat out err; exit 1; }
grep -qF 'field: the pane shows no argument 3' err
