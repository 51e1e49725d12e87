#!/bin/sh
# `qxhost run`: a session makes its library, runs from a file or standard input, echoes each
# command, prints the same bytes every run, and stops with the line and the exit code of each
# kind of error: 2 for a line that is not a command (nothing runs), 1 for a failed expectation
# or an action that cannot be done, 3 for a painter that is not built.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

# Runs a session given as text; keeps its output and its exit code.
run() {
    printf "$1" > session.qxs
    try_session session.qxs
}

run '# a library made on first use\nlibrary "my lib.qxl"\nwait 250\ndump windows\nsnapshot frame.png\ndump log\n'
expect_exit 0 ''
test -s "my lib.qxl"
grep -qx '> library "my lib.qxl"' out
grep -qx 'library: my lib.qxl (created)' out
grep -q '^"qxhostframe" .* visible' out
grep -q '^snapshot: frame.png (1024 x 768)' out
test "$(od -An -tx1 -N4 frame.png | tr -d ' \n')" = "89504e47"
cp out first
run '# a library made on first use\nlibrary "my lib.qxl"\nwait 250\ndump windows\nsnapshot frame.png\ndump log\n'
sed 's/ (created)$//' first | cmp - out

printf 'library "piped.qxl"\n' | "$host" run - --module "$module" | grep -qx 'library: piped.qxl (created)'

run 'library a.qxl\nfrobnicate 3\n'
expect_exit 2 'session.qxs:2: unknown command '"'"'frobnicate'"'"
test ! -e a.qxl
[ ! -s out ]
run 'click 10 "x"\n'
expect_exit 2 'session.qxs:1: click: Y must be a whole number, not "x"'
run 'type "no end\n'
expect_exit 2 'session.qxs:1: a text is not closed by a double quote'

run 'library b.qxl\nexpect caption "Window - w_main"\n'
expect_exit 1 'session.qxs:2: expect caption: no painter is open'
run 'library b.qxl\n\nexpect messagebox "Saved."\nwait 10\n'
expect_exit 1 'session.qxs:3: expect messagebox: expected "Saved.", but no message box was shown'
run 'answer messagebox yes\n'
expect_exit 1 'session.qxs:1: answer: no modal took this answer (yes)'
run 'command "File>Print"\n'
expect_exit 1 'session.qxs:1: command: no menu item "File>Print"'
# A menu path names an item by its whole text: "Print" is not "Print Script".
run 'library p.qxl\nnew window\ncommand "File>Print"\n'
expect_exit 1 'session.qxs:3: command: no menu item "File>Print"'
run 'dump entry w_none\n'
expect_exit 1 'session.qxs:1: dump entry: no library: give `library PATH` first'
run 'library c.qxl\ndump entry w_none\n'
expect_exit 1 'session.qxs:2: dump entry: library c.qxl has no entry w_none'
printf 'not a library\r\n' > notes.qxl
run 'library notes.qxl\nnew window\n'
expect_exit 1 'session.qxs:1: library: notes.qxl is not a library file (file is not a database).'
printf 'not a library\r\n' | cmp - notes.qxl
# A save whose painter reports a failure in a warning box fails the command, naming the box:
# a name the painter refuses, an entry another painter holds.
run 'library s.qxl\nnew window\nsaveas window "x"\n'
expect_exit 1 'session.qxs:3: saveas: the save failed: "'"'"'window'"'"' is an invalid object name."'
grep -qx 'modal: "Window": "'"'"'window'"'"' is an invalid object name." -> ok' out
run 'library s.qxl\nnew window\nsaveas w_a "x"\nnew window\nanswer messagebox yes\nsaveas w_a "y"\n'
expect_exit 1 'session.qxs:6: saveas: the save failed: "Window w_a, or one of its ancestors or descendants, is already open in another Window Painter and cannot be modified."'
run 'library s.qxl\nnew window\nsaveas w_b "b"\ncommand "Insert>Control>CommandButton"\nclick 40 40\nsave\n'
expect_exit 0 ''
# An expected box is judged by the expectation; the save stored nothing all the same, which
# fails the command with the box's text as the reason.
run 'library s.qxl\nnew window\nexpect messagebox "'"'"'window'"'"' is an invalid object name."\nsaveas window "x"\n'
expect_exit 1 'session.qxs:4: saveas: nothing was stored: "'"'"'window'"'"' is an invalid object name."'
grep -qx 'modal: "Window": "'"'"'window'"'"' is an invalid object name." -> ok' out
# A dialog answer that does not close the dialog (the name typed into the OK button) is
# reported with the dialog, whatever the dialog showed before.
run 'library s.qxl\nnew window\nanswer dialog 9100 set 1 "w_x" press ok\ncommand "File>Save As..."\n'
expect_exit 1 'session.qxs:3: answer dialog: dialog 9100 "Save As" did not close on ok'

run 'command "File>Exit"\nwait 10\n'
expect_exit 1 "session.qxs:2: wait: the host's frame is closed"

# The application painter opens only the current application.
run 'library d.qxl\nopen application a_app\n'
expect_exit 1 'session.qxs:2: open: the application painter did not open'
run 'open application\n'
expect_exit 1 'session.qxs:1: open application: no application: give `application NAME` first'

"$host" library import d.qxl w_main.srw /dev/stdin <<'SOURCE' >/dev/null
global type w_main from window
end type
global type w_main from window
string Title = "Main"
end type
global w_main w_main
SOURCE
run 'library d.qxl\ndump entry w_main\n'
expect_exit 0 ''
grep -qx 'string Title = "Main"' out
echo "session runs: ok"
