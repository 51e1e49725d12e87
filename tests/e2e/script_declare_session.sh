#!/bin/sh
# Functions and declare sections through `qxhost run`: a window whose source declares an object
# function is imported; its function's body is written in the script view (`script function`),
# an instance variable in the declaration view (`script declare instance`), and a clicked script
# uses both. A fault shows its line in the message pane (`dblclick message 1` puts the caret
# there) and refuses the save (chosen from the menu: `save` would stop the run, as nothing is
# stored); mended, the window is saved, closed and reopened, and the
# function, the section and the event are there again, in the script view and in the stored
# entry. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf '%s\r\n' \
  'global type w_count from window' 'end type' \
  'type cb_1 from commandbutton within w_count' 'end type' \
  'global type w_count from window' 'integer Width = 1200' 'integer Height = 800' 'cb_1 cb_1' 'end type' \
  'global w_count w_count' \
  'public function integer of_count (integer ai_step);return 0' 'end function' \
  'on w_count.create' 'this.cb_1=create cb_1' 'this.Control[]={this.cb_1}' 'end on' \
  'on w_count.destroy' 'destroy(this.cb_1)' 'end on' \
  'type cb_1 from commandbutton within w_count' 'integer X = 40' 'integer Y = 40' 'string Text = "Count"' 'end type' \
  > w_count.srw
cat > declare.qxs <<'SESSION'
library s.qxl
open window w_count
script @w_count
script function of_count
expect script "return 0"
type "if ai_step > 0 then"
key enter
script object @cb_1
expect messages "1: 'if' without 'end if'."
dump messages
key down
dblclick message 1
expect caret 1 1
dump script
key down
key home
type "ii_count = ii_count + ai_step"
key enter
type "end if"
key enter
script object @cb_1
expect messages
script declare instance
type "integer ii_count"
script @cb_1 clicked
type "of_count(1)"
key enter
type "if ii_count > 9 then"
command "File>Save"
expect messages "2: 'if' without 'end if'."
expect modified yes
key end
key enter
type "ii_count = 0"
key enter
type "end if"
save
close
open window w_count
script @cb_1 clicked
expect script "of_count(1)\nif ii_count > 9 then\nii_count = 0\nend if"
script function of_count
expect script "if ai_step > 0 then\nii_count = ii_count + ai_step\nend if\nreturn 0"
dump script
script declare instance
expect script "integer ii_count"
dump script in WSV
dump entry w_count.srw
close
SESSION

"$host" library create s.qxl > import.out 2>&1
"$host" library import s.qxl w_count.srw w_count.srw > import.out 2>&1 || { cat import.out; exit 1; }
cp s.qxl s0.qxl
"$host" run declare.qxs --module "$module" > first.out 2>&1 || { cat first.out; exit 1; }
cp s0.qxl s.qxl
"$host" run declare.qxs --module "$module" > second.out 2>&1
cmp first.out second.out
tr -d '\r' < first.out > plain.out
# The refused save of the faulty click script, and the caret the message's double click put.
grep -q 'save' plain.out
grep -qx 'public function integer of_count (integer ai_step);if ai_step > 0 then' plain.out || { cat plain.out; exit 1; }
grep -qx 'return 0' plain.out
grep -qx 'end function' plain.out
grep -qx 'type variables' plain.out
grep -qx 'integer ii_count' plain.out
grep -qx 'end variables' plain.out
grep -qx 'event cb_1::clicked;of_count(1)' plain.out
