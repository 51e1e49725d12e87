#!/bin/sh
# Revert Script goes back to the text the script had when it was shown or last saved: a
# function's typed change is dropped back to its stored body, and after a save the saved text
# is the one Revert goes back to; the reverted text is what a later save stores.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > revert.qxs <<'SESSION'
library f.qxl
new function
choose return "integer"
field name "f_r"
field script
key ctrl+a
type "return 1"
saveas f_r
close
open function f_r
field script
key ctrl+a
type "return 2"
command "Edit>Revert Script"
expect script "return 1"
key ctrl+a
type "return 3"
save
key ctrl+a
type "return 4"
command "Edit>Revert Script"
expect script "return 3"
save
close
open function f_r
expect script "return 3"
close
SESSION
run_session revert.qxs revert.out
