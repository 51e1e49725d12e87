#!/bin/sh
# Typing and undo in scripts through `qxhost run`: what is typed in cb_1's clicked script is one
# "Script Change" step of the painter's Edit>Undo and Edit>Redo (typing on two lines one step),
# a Delete over the whole text and typing over a dragged selection undo as well; the text
# survives save, close and reopen with an empty history. In a menu item's script Ctrl+F's
# dialog finds and selects, Ctrl+L compiles, Comment Selection keeps the caret, Go To Line and
# Replace All answer their dialogs, and each edit undoes. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
. "$(dirname "$0")/lib/inherited_window.sh"
session_start "$@"
{
    echo 'library s.qxl'
    button_window_steps
    cat <<'SESSION'
key left
expect undo "Script Change"
command "Edit>Undo"
expect script ""
command "Edit>Redo"
expect script "beep(1)"
key end
key enter
type "x = 1"
key up
command "Edit>Undo"
expect script "beep(1)"
command "Edit>Undo"
expect script ""
command "Edit>Redo"
command "Edit>Redo"
expect script "beep(1)\nx = 1"
key ctrl+a
key delete
expect script ""
command "Edit>Undo"
expect script "beep(1)\nx = 1"
select script 1 1 1 5
dump script
type "ding"
key down
expect script "ding(1)\nx = 1"
command "Edit>Undo"
expect script "beep(1)\nx = 1"
saveas w_one
close
open window w_one
script @cb_1 clicked
expect script "beep(1)\nx = 1"
dump undo
close
new menu
key ctrl+shift+s
type "&File"
key enter
property name "m_file"
key ctrl+shift+s
type "&Open"
key enter
property name "m_open"
script @m_open clicked
type "beep(1)"
key enter
type "beep(2)"
answer dialog "Find" set "Find what:" "beep" press "Find Next"
key ctrl+f
dump script
key ctrl+l
expect messages
expect modified yes
command "Edit>Comment Selection"
expect script "//beep(1)\nbeep(2)"
expect caret 1 5
command "Edit>Undo"
expect script "beep(1)\nbeep(2)"
answer dialog "Go To Line" set "Line:" "2" press ok
key ctrl+shift+g
expect caret 2 1
answer dialog "Replace" set "Find what:" "beep" set "Replace with:" "ring" press "Replace All"
key ctrl+h
expect script "ring(1)\nring(2)"
command "Edit>Undo"
expect script "beep(1)\nbeep(2)"
saveas m_one
close
open menu m_one
script @m_open clicked
expect script "beep(1)\nbeep(2)"
SESSION
} > undo.qxs

run_session undo.qxs first.out
rm s.qxl
"$host" run undo.qxs --module "$module" > second.out
cmp first.out second.out
# The dragged selection and the found text selected; the reopened window's empty history.
test "$(grep -c '^caret 1:5 selection 0-4$' first.out)" -eq 2 || { cat first.out; exit 1; }
grep -qx '"Can.t Undo" (grayed)' first.out

# An Undo that does not give back the text typed is a failed expectation.
printf 'library t.qxl\nnew window\ncommand "View>Script"\ntype "a"\nkey left\ncommand "Edit>Undo"\nexpect script "a"\n' > wrong.qxs
set +e
"$host" run wrong.qxs --module "$module" > out 2> err
code=$?
set -e
[ "$code" -eq 1 ] || { echo "exit $code"; cat out err; exit 1; }
grep -qF 'expect script: expected "a", got ""' err
