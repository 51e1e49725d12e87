#!/bin/sh
# A pasted control takes its tab number from where it lands, as a control placed there does, not
# from the control it was copied from: cb_1 at the top is moved behind cb_2 below it in
# Format > Tab Order (cb_2 10, cb_1 20), its copy pasted onto it gets 10 (nothing comes before
# it), and a copy pasted below both at a point gets 20 (after cb_2). The property list shows
# the same numbers, and the window saves and reopens with them.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > paste.qxs <<'SESSION'
library t.qxl
new window
command "Insert>Control>CommandButton"
click 20 20
command "Insert>Control>CommandButton"
click 20 100
command "Format>Tab Order"
click 60 30
type "30"
command "Format>Tab Order"
click @cb_1
command "Edit>Copy"
command 1264
click 300 300
answer popup "Paste"
rclick 20 250
click @cb_3
expect property TabOrder "10"
click @cb_4
expect property TabOrder "20"
dump controls
saveas w_t "pasted"
close
open window w_t
dump controls
SESSION
run_session paste.qxs paste.out
# name and tab order of each control, as pasted and as reopened
grep -A4 '^> dump controls' paste.out | grep -v '^> dump controls\|^--$' | cut -d' ' -f1,7 > order.txt
printf 'cb_4 20\ncb_3 10\ncb_2 10\ncb_1 20\ncb_4 20\ncb_3 10\ncb_2 10\ncb_1 20\n' | expect_same order.txt
echo "paste tab order session: ok"
