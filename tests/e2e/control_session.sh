#!/bin/sh
# Controls reached by name through `qxhost run`: the control list shows what was placed and
# what is selected, a click (with ctrl: added to the selection) or a drag on @NAME aims at that control (a resize from a handle
# changes its size on the layout surface, an undo gives the old size back, the Edit menu names
# the step it undoes), a name the list does not show stops the run with exit 1 naming it, and
# `dump controls` gives each control the parent of its own window.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > controls.qxs <<'SESSION'
library c.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
click 300 300
command "Insert>Control>SingleLineEdit"
click 40 100
expect controls @sle_1 @cb_1
expect selection @sle_1
click @cb_1
expect selection @cb_1
click @sle_1 ctrl
expect selection @sle_1 @cb_1
click @sle_1
dump windows
drag @cb_1:bottomright 20 10
expect selection @cb_1
expect undo "Size/Move"
dump windows
command "Edit>Undo"
dump windows
dump undo
SESSION

run_session controls.qxs first.out
rm c.qxl
"$host" run controls.qxs --module "$module" > second.out
cmp first.out second.out
# The command button's window on the surface: before the resize, after it, after the undo.
grep '^ *"Button" id=1000 text="none"' first.out | sed 's/.*rect=\([^ ]*\).*/\1/' > button.rects
printf '(32,32)-(132,60)\n(32,32)-(152,64)\n(32,32)-(132,60)\n' | expect_same button.rects
# The Edit menu's items say what they undo and redo.
tail -2 first.out > undo.items
printf '"Undo Control Add"\n"Redo Size/Move"\n' | expect_same undo.items

# Controls that share a place on two tab pages, listed sorted by kind and name (a click on the
# list's header) in another order than their windows: each gets its own window's parent.
cat > pages.qxs <<'SESSION'
library p.qxl
new window
command "Insert>Control>Tab"
click 20 20
command "Insert>Control>Tab"
click 280 20
command "Insert>Control>CommandButton"
click 40 80
command "Insert>Control>CommandButton"
click 304 80
command "View>Control List"
click 20 5 in WSCL
dump controls
SESSION
run_session pages.qxs pages.out
grep -A10 '^> dump controls' pages.out | tail -n +2 | cut -d' ' -f1,9 > pages.parents
printf 'tabpage_1 tab_1\ntabpage_2 tab_2\ncb_1 tabpage_1\ncb_2 tabpage_2\ntab_1 (Untitled)\ntab_2 (Untitled)\n' | cmp - pages.parents || { cat pages.out; exit 1; }

printf 'library c.qxl\nnew window\nclick @nothing\n' > missing.qxs
code=0
"$host" run missing.qxs --module "$module" > missing.out 2> missing.err || code=$?
[ "$code" -eq 1 ] || { echo "exit $code"; exit 1; }
grep -qx 'missing.qxs:3: click: the control list shows no nothing' missing.err
echo "control session: ok"
