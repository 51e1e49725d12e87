#!/bin/sh
# The Paste Special lists through `qxhost run`: in a button's clicked script the context menu's
# Paste Special opens a list of the window's instance variables, of its objects, of the built-in
# functions and of the windows; each name picked goes in at the caret (a function with its
# parentheses, the caret between them), and the script compiles, is saved, closed and reopened
# as it was. In a menu item's script the menu bar offers only the lists that have entries. Two
# runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > paste.qxs <<'SESSION'
library p.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
saveas w_paste
script declare instance
type "integer ii_count"
script @cb_1 clicked
answer popup "Paste Special>Instance"
rclick script
expect completions "integer ii_count"
pick completion "integer ii_count"
type " = 1"
key enter
answer popup "Paste Special>Object"
rclick script
expect completions "cb_1" "w_paste"
dump script
pick completion "cb_1"
type ".Text = "
answer popup "Paste Special>Function>Built-in"
rclick script
expect completions include "Len" "Upper"
pick completion "Upper"
dump script
type "\"ok\""
key end
key enter
answer popup "Paste Special>Window"
rclick script
expect completions "w_paste"
pick completion "w_paste"
type ".Title = \"Pasted\""
dump script
save
expect messages
close
open window w_paste
script @cb_1 clicked
expect script "ii_count = 1\ncb_1.Text = Upper (\"ok\")\nw_paste.Title = \"Pasted\""
close
new menu
key ctrl+shift+s
type "&File"
key enter
property name "m_file"
saveas m_paste
script @m_file clicked
expect command "Edit>Paste Special>Instance" grayed
expect command "Edit>Paste Special>Shared" grayed
expect command "Edit>Paste Special>Argument" grayed
expect command "Edit>Paste Special>Object" enabled
expect command "Edit>Paste Special>Function>Built-in" enabled
answer popup "Paste Special>Object"
rclick script
expect completions "m_file" "m_paste"
pick completion "m_file"
expect script "m_paste.m_file"
SESSION
run_session paste.qxs first.out
rm p.qxl
run_session paste.qxs second.out
cmp first.out second.out
check() { grep -q "$1" first.out || { echo "missing: $1"; cat first.out; exit 1; }; }
# The function's caret sits between its parentheses.
check '^caret 2:20'
