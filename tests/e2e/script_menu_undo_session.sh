#!/bin/sh
# Typing in a script and going straight to the Edit menu, as a person does: the Undo item
# offers the "Script Change" just typed (the menu commits the typing), Undo takes the text away
# and Redo brings it back; in a user object's clicked script and in the application's open
# script alike. Typing goes on after the menu as a step of its own. Saved, closed and reopened,
# each script holds what was left typed.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
settings="--ini $dir/qx.ini --keys $dir/keys.ini"
cat > undo.qxs <<'SESSION'
application a_undo u.qxl
library u.qxl
new userobject cv
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
type "beep(1)"
expect undo "Script Change"
command "Edit>Undo"
expect script ""
command "Edit>Redo"
expect script "beep(1)"
key end
type "\nbeep(2)"
command "Edit>Undo"
expect script "beep(1)"
saveas u_undo
close
open application
command "View>Script"
script event open
type "open(w_main)"
command "Edit>Undo"
expect script ""
command "Edit>Redo"
expect script "open(w_main)"
save
close
SESSION
run_session undo.qxs undo.out $settings
cat > reopen.qxs <<'SESSION'
application a_undo u.qxl
library u.qxl
open userobject u_undo
dump event @cb_1 clicked
close
open application
dump event open
close
SESSION
run_session reopen.qxs reopen.out $settings
grep -A1 '^> dump event @cb_1 "clicked"$' reopen.out | tail -1 | grep -qx 'beep(1)' || { cat reopen.out; exit 1; }
grep -A1 '^> dump event "open"$' reopen.out | tail -1 | grep -qx 'open(w_main)' || { cat reopen.out; exit 1; }
echo "script menu undo session: ok"
