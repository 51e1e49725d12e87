#!/bin/sh
# Keys on the window painter's surface through `qxhost run`: characters typed while one command
# button is selected (placed, then clicked on the surface) become its text (one step to undo and
# redo) and the text survives save, close and reopen; Escape ends placing with a chosen tool
# (the next click places nothing) and leaves the tab-order mode (the control dump, refused in
# that mode, works again).
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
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
printf 'Go\nnone\nGo\n' | cmp - button.texts || { cat button.texts; exit 1; }
"$host" library export k.qxl w_keys.srw | tr -d '\r' | grep -qx 'string Text = "Go"'
grep -qx 'cb_1 commandbutton .*' keys.out
echo "keys session: ok"
