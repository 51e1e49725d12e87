#!/bin/sh
# Save As to a name a library entry holds. Of the same kind it asks "Replace existing …?": No
# (the default) leaves the library and the painter as they were; Yes replaces the entry, and every
# later open, in the same session (where the replaced user object had been read) and in another,
# shows what the library holds. A name another kind's entry holds is refused with a message
# naming that entry, and nothing is stored.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > make.qxs <<'SESSION'
library u.qxl
new userobject cv
command "Insert>Control>CommandButton"
click 40 40
command "Insert>Control>SingleLineEdit"
click 40 100
saveas u_panel
close
new window
saveas w_main
close
SESSION
run_session make.qxs make.out

cat > no.qxs <<'SESSION'
library u.qxl
new userobject cv
command "Insert>Control>CommandButton"
click 40 40
expect messagebox "Replace existing User Object u_panel?"
answer messagebox no
saveas u_panel
expect caption "(Untitled) * - User Object"
expect modified yes
answer messagebox no
close
SESSION
run_session no.qxs no.out
"$host" library export u.qxl u_panel.sru | tr -d '\r' | grep -q '^type sle_1 from singlelineedit' \
    || { echo "answering No replaced u_panel"; exit 1; }

cat > yes.qxs <<'SESSION'
library u.qxl
open userobject u_panel
expect controls @sle_1 @cb_1
close
new userobject cv
command "Insert>Control>CommandButton"
click 40 40
expect messagebox "Replace existing User Object u_panel?"
answer messagebox yes
saveas u_panel
expect caption "u_panel - User Object"
close
open userobject u_panel
expect controls @cb_1
close
SESSION
run_session yes.qxs yes.out

cat > reopen.qxs <<'SESSION'
library u.qxl
open userobject u_panel
expect controls @cb_1
close
SESSION
run_session reopen.qxs reopen.out

cat > kinds.qxs <<'SESSION'
library u.qxl
new userobject cv
expect messagebox "The name w_main is taken by the Window w_main.srw in library u.qxl. Choose another name."
answer messagebox ok
saveas w_main
expect caption "(Untitled) - User Object"
close
SESSION
run_session kinds.qxs kinds.out
"$host" library export u.qxl w_main.sru > /dev/null 2>&1 && { echo "a user object was stored beside the window w_main"; exit 1; }
echo "save as replace session: ok"
