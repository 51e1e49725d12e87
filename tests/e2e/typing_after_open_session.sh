#!/bin/sh
# Typing at once after a painter opens on a script, through `qxhost run`: a saved global
# function reopened takes the keys in its script editor (the caret at the end of the body, a
# new line typed under it), so File>Save is offered and the typed line survives save, close and
# reopen. A window opened on an event script with `script @NAME EVENT` takes the typing in that
# script as well. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > typing.qxs <<'SESSION'
library t.qxl
new function
choose return "long"
field name "f_one"
field script
type "return 1"
saveas f_one "Answers one"
close
open function f_one
key end
key enter
type "// typed at once"
save
close
open function f_one
expect script "return 1\n// typed at once"
close
new window
command "Insert>Control>CommandButton"
click 40 40
saveas w_typed
close
open window w_typed
script @cb_1 clicked
type "beep(1)"
save
close
open window w_typed
script @cb_1 clicked
expect script "beep(1)"
close
SESSION

run_session typing.qxs first.out
rm t.qxl
"$host" run typing.qxs --module "$module" > second.out
cmp first.out second.out
