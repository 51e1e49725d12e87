#!/bin/sh
# Keys on the window painter's surface through `qxhost run`: characters typed while one command
# button is selected (placed, then clicked on the surface) become its text (one step to undo and
# redo) and the text survives save, close and reopen, on an inherited button and a static text
# as well; Escape ends placing with a chosen tool
# (the next click places nothing) and leaves the tab-order mode (the control dump, refused in
# that mode, works again).
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > keys.qxs <<'SESSION'
library k.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
click 60 50
type "Go"
expect undo "Property Change"
dump windows
command "Edit>Undo"
dump windows
command "Edit>Redo"
saveas w_keys "keys"
close
open window w_keys
dump windows
command "Insert>Control>SingleLineEdit"
key escape
click 200 150
expect controls @cb_1
command "Format>Tab Order"
key escape
dump controls
close
SESSION

"$host" run keys.qxs --module "$module" > keys.out 2> keys.err || { cat keys.out keys.err; exit 1; }
# The button's window on the surface: typed, undone, reopened after the redo and the save.
grep '^ *"Button" id=1000 ' keys.out | sed 's/.* text="\([^"]*\)".*/\1/' > button.texts
printf 'Go\nnone\nGo\n' | expect_same button.texts
"$host" library export k.qxl w_keys.srw | tr -d '\r' | grep -qx 'string Text = "Go"'
grep -qx 'cb_1 commandbutton .*' keys.out

# Typed on an inherited button and on a static text placed beside it: both take the text, the
# inherited one's block holds it alone, and the reopened painter shows both.
cat > typed.qxs <<'SESSION'
library k.qxl
inherit window w_keys
click @cb_1
type "Hi"
click 300 300
command "Insert>Control>StaticText"
click 300 200
click @st_1
type "Label"
saveas w_typed "typed"
close
open window w_typed
click @cb_1
dump properties
click @st_1
dump properties
close
SESSION
"$host" run typed.qxs --module "$module" > typed.out 2> typed.err || { cat typed.out typed.err; exit 1; }
grep '^  Text (Text) = ' typed.out > texts.txt
printf '  Text (Text) = %s\n' Hi Label | expect_same texts.txt
"$host" library export k.qxl w_typed.srw | tr -d '\r' > typed.srw
sed -n '/^type cb_1 from /,/^end type$/p' typed.srw > inherited.txt
printf 'type cb_1 from w_keys`cb_1 within w_typed\nstring Text = "Hi"\nend type\n' | cmp - inherited.txt || { cat typed.srw; exit 1; }
sed -n '/^type st_1 from statictext within w_typed$/,/^end type$/p' typed.srw | grep -qx 'string Text = "Label"' || { cat typed.srw; exit 1; }
echo "keys session: ok"
