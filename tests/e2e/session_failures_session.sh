#!/bin/sh
# Steps that cannot do what they say stop the run with exit 1 and say why, instead of going on
# as if they had: a click beside a new user object's small surface names the point and where
# the surface lies, one outside the view the view's size; a close whose save prompt is answered
# so that the painter stays names the painter and the prompt; an answer for a dialog of another
# caption names the caption expected and the one the dialog shows; a popup pick the menu lacks
# lists the items the menu has. The steps before each still run.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
"$host" library create m.qxl > /dev/null
# expect_failure NAME LINE MESSAGE: the session NAME.qxs stops with exit 1 at LINE saying MESSAGE.
expect_failure() {
    code=0
    "$host" run "$1.qxs" --module "$module" > "$1.out" 2> "$1.err" || code=$?
    [ "$code" -eq 1 ] || { cat "$1.out" "$1.err"; echo "exit $code, not 1"; exit 1; }
    printf '%s\n' "$1.qxs:$2: $3" | cmp - "$1.err" || { cat "$1.out"; exit 1; }
}
cat > click.qxs <<'SESSION'
library m.qxl
new userobject cv
click 50 50
click 300 300
SESSION
expect_failure click 4 'click: the point (300, 300) of WSL lies beside the layout surface, which lies at (5, 5)-(95, 113)'
grep -qx '> click 50 50' click.out
cat > outside.qxs <<'SESSION'
library m.qxl
new window
click 5000 40 in WSL
SESSION
expect_failure outside 3 'click: the point (5000, 40) of WSL lies outside the view, which is 689 by 633'
cat > close.qxs <<'SESSION'
library m.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
answer messagebox cancel
close
SESSION
expect_failure close 6 'close: "(Untitled) * - Window" stayed open after "Window": "Save changes to (Untitled)?"'
cat > caption.qxs <<'SESSION'
library m.qxl
answer dialog "Select Entry" set "Name:" "f_x" press ok
open function
SESSION
expect_failure caption 2 'answer dialog: expected the dialog "Select Entry", got the dialog "Open Function" (dialog 9101 "Select Entry")'
cat > popup.qxs <<'SESSION'
library m.qxl
new window
answer popup "Nothing Here"
rclick 300 300
SESSION
expect_failure popup 4 'popup menu: it has no item "Nothing Here" (its items: "Script", "Paste", "Properties") (default answer taken)'
echo "session failures session: ok"
