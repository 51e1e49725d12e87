#!/bin/sh
# The script view through `qxhost run`: View>Script shows it with its editor in front and the
# focus in the editor; typing, Enter and Backspace edit its text, which `dump script` and
# `expect script`/`expect caret` read off the editor's window; the window saves (the save
# applies the window's open script shown), closes and reopens with the script view open, and
# the reopened view shows the script and edits again; the view's picture
# shows the text. Two runs print the same bytes; an expectation the editor does not meet stops
# the run with exit 1.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > script.qxs <<'SESSION'
library s.qxl
new window
property Title "Orders"
command "View>Script"
snapshot empty.png WSS
type "beep(1)"
expect script "beep(1)"
expect caret 1 8
key enter
type "if x then"
key enter tab
type "y = 2"
expect caret 3 7
key shift+home
dump script
key backspace backspace
expect script "beep(1)\nif x then"
dump script
snapshot script.png WSS
key enter
type "end if"
saveas w_orders "with the script view open"
close
open window w_orders
expect property Title "Orders"
command "View>Script"
expect script "beep(1)\nif x then\nend if"
type "z"
dump script in WSS
close
SESSION

run_session script.qxs first.out
rm s.qxl
"$host" run script.qxs --module "$module" > second.out
cmp first.out second.out
# The selection Shift+Home made, then the text after the two Backspaces.
grep -q '^caret 3:1 selection 20-26$' first.out || { cat first.out; exit 1; }
grep -qx '   3| 	y = 2' first.out || { cat first.out; exit 1; }
grep -qx '   2| if x then' first.out
grep -q '^snapshot: script.png ' first.out
test "$(od -An -tx1 -N4 script.png | tr -d ' \n')" = "89504e47"
# The picture of the view shows the typed text: it is not the picture of the empty view.
if cmp -s empty.png script.png; then echo "the view's picture does not show the text"; exit 1; fi
# The reopened window: its script view is there and edits.
tail -9 first.out | grep -qx '   1| zbeep(1)'
grep -q '^editor enabled writable modified$' first.out

# A text the editor does not hold is a failed expectation.
printf 'library t.qxl\nnew window\ncommand "View>Script"\ntype "a"\nexpect script "b"\n' > wrong.qxs
set +e
"$host" run wrong.qxs --module "$module" > out 2> err
code=$?
set -e
[ "$code" -eq 1 ] || { echo "exit $code"; cat out err; exit 1; }
grep -qF 'expect script: expected "b", got "a"' err
