#!/bin/sh
# A window made, given a control, saved under a name, closed and reopened through `qxhost run`:
# the painter shows it modified until it is saved, the stored source is the painter's, the
# reopened painter shows the name, and two runs of the session print the same bytes and store
# the same source.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > window.qxs <<'SESSION'
library w.qxl
new window
expect caption "(Untitled) - Window"
expect modified no
click 300 300
command "Insert>Control>CommandButton"
click 40 40
expect modified yes
expect caption "(Untitled) * - Window"
click 300 300
command "Insert>Control>SingleLineEdit"
click 40 100
drag @sle_1:right 30 0
dump controls
saveas w_main "the main window"
expect caption "w_main - Window"
expect modified no
close
open window w_main
expect caption "w_main - Window"
dump layout
dump controls
dump entry w_main
close
SESSION

"$host" run window.qxs --module "$module" > first.out
"$host" library export w.qxl w_main.srw > first.srw
"$host" library list w.qxl | cut -f1,2,5 > first.list
rm w.qxl
"$host" run window.qxs --module "$module" > second.out
"$host" library export w.qxl w_main.srw > second.srw
cmp first.out second.out
cmp first.srw second.srw
printf 'w_main.srw\tsrw\tthe main window\nw_main.win\twin\tthe main window\n' | expect_same first.list
grep -qx 'painter: "w_main - Window"' first.out
# The controls as placed (name, class, X, Y, Width, Height in the window's units, tab order,
# visible, parent), then as reopened: the same, tab orders included, under the saved name.
# The layout of the views as the painter stores it: the layout view beside the property list
# and the control list.
grep -x 'QXTV{0 QXTB{1 WSL{0 }.*QXPL{0 0}WSCL{0 }.*' first.out > /dev/null
dumped() { awk -v n="$1" '/^> /{ if (on) exit; if ($0 == "> dump controls" && ++seen == n) on = 1; next } on' first.out; }
cat > placed.txt <<'TEXT'
sle_1 singlelineedit 144 352 576 96 20 yes (Untitled)
cb_1 commandbutton 144 128 450 112 10 yes (Untitled)
TEXT
dumped 1 | cmp - placed.txt || { dumped 1; exit 1; }
sed 's/(Untitled)$/w_main/' placed.txt > reopened.txt
dumped 2 | cmp - reopened.txt || { dumped 2; exit 1; }
tr -d '\r' < first.srw > stored.txt
sed -n '/^> dump entry w_main$/,/^> close$/p' first.out | sed '1d;$d' > dumped.txt
cmp stored.txt dumped.txt
grep -qx 'global type w_main from window' stored.txt
grep -qx 'on w_main.create' stored.txt

# A modified mark that is not as expected stops the run, naming both.
printf 'library w.qxl\nopen window w_main\nexpect modified yes\n' > unchanged.qxs
code=0
"$host" run unchanged.qxs --module "$module" > unchanged.out 2> unchanged.err || code=$?
[ "$code" -eq 1 ] || { echo "exit $code"; cat unchanged.err; exit 1; }
grep -qx 'unchanged.qxs:3: expect modified: expected "yes", got "no"' unchanged.err

# Nothing is saved unless the session saves: a changed, unsaved window is closed without it.
printf 'library w.qxl\nnew window\nclose\n' > unsaved.qxs
"$host" run unsaved.qxs --module "$module" > unsaved.out
[ "$("$host" library list w.qxl | wc -l)" -eq 2 ]
echo "window session: ok"
