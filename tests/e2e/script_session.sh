#!/bin/sh
# Event scripts through `qxhost run`: `script @cb_1 clicked` opens the button's clicked script in
# the script view, a text whose blocks do not balance is refused when another event is picked
# (the message pane shows the fault's line, the script stays shown with the caret on that
# line), the mended text compiles when the person leaves it, and after save, close and reopen
# the script is there again and in the stored entry; an applied script offers Save. Two runs
# print the same bytes. The window's own open script, and an inherited window's button script
# through Save As, survive save and reopen too.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > scripts.qxs <<'SESSION'
library s.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
type "if a then"
script event constructor
expect messages "1: 'if' without 'end if'."
dump messages
expect script "if a then"
expect caret 1 1
dump script
key end
key enter
type "beep(1)"
key enter
type "end if"
script event constructor
expect messages
dump script
saveas w_scripts
close
open window w_scripts
script @cb_1 clicked
expect script "if a then\nbeep(1)\nend if"
dump script
dump entry w_scripts.srw
script event constructor
type "x = 1"
script event clicked
expect modified yes
save
close
open window w_scripts
script @cb_1 constructor
expect script "x = 1"
close
SESSION

run_session scripts.qxs first.out
rm s.qxl
"$host" run scripts.qxs --module "$module" > second.out
cmp first.out second.out
# The refused pick: the pane shown with the fault, clicked still chosen and modified.
grep -qx 'messages shown' first.out || { cat first.out; exit 1; }
grep -qx 'selector "cb_1" "clicked" "commandbutton"' first.out
grep -qx 'editor enabled writable modified' first.out
# The mended text compiled on leaving it for the constructor; reopened, clicked is marked scripted.
grep -qx 'selector "cb_1" "constructor" "commandbutton"' first.out
grep -qx 'selector "cb_1" "clicked\*" "commandbutton"' first.out
grep -q '^events.* clicked\* ' first.out
# The stored entry holds the event with its whole text.
tr -d '\r' < first.out > plain.out
grep -qx 'event cb_1::clicked;if a then' plain.out || { cat first.out; exit 1; }
grep -qx 'beep(1)' plain.out
grep -qx 'end event' plain.out

# A menu item's clicked script: its shortcut menu's Script fills the script view with the menu's
# items; the script survives save and reopen. The declaration view's instance variables reach
# the window's entry once the person leaves them.
cat > menu.qxs <<'SESSION'
library s.qxl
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
saveas m_scripts
close
open menu m_scripts
script @m_open clicked
expect script "beep(1)"
close
open window w_scripts
script declare instance
type "integer ii_count"
script declare shared
expect modified yes
save
close
SESSION
run_session menu.qxs menu.out
"$host" library export s.qxl m_scripts.srm | tr -d '\r' | grep -qx 'event m_open::clicked;beep(1)'
"$host" library export s.qxl w_scripts.srw | tr -d '\r' > declared.srw
printf 'type variables\ninteger ii_count\nend variables\n' | cmp - "$(sed -n '/^type variables$/,/^end variables$/w declared.block' declared.srw; echo declared.block)" ||
    { cat declared.srw; exit 1; }

# The window's own open script, asked for while the layout is in front with the new button
# selected: the typing goes to the script, not to the button's text.
cat > own.qxs <<'SESSION'
library s.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
script @w0 open
type "cb_1.text = 'go'"
saveas w_own
close
open window w_own
script @w_own open
expect script "cb_1.text = 'go'"
close
SESSION
"$host" run own.qxs --module "$module" > own.out || { cat own.out; exit 1; }
"$host" library export s.qxl w_own.srw | tr -d '\r' > w_own.srw
grep -qx "event open;cb_1.text = 'go'" w_own.srw || { cat w_own.srw; exit 1; }
if grep -q 'string Text = "cb_1' w_own.srw; then cat w_own.srw; exit 1; fi

# A window inherited from w_scripts: its button's clicked script extends the ancestor's, is
# saved with the call of the ancestor's script before its body, and stays the descendant's
# own through a Save As under another name.
cat > inherited.qxs <<'SESSION'
library s.qxl
inherit window w_scripts
script @cb_1 clicked
expect script ""
type "beep(9)"
saveas w_child
close
open window w_child
script @cb_1 clicked
expect script "beep(9)"
saveas w_copy
close
open window w_copy
script @cb_1 clicked
expect script "beep(9)"
close
SESSION
"$host" run inherited.qxs --module "$module" > inherited.out || { cat inherited.out; exit 1; }
for entry in w_child w_copy; do
    "$host" library export s.qxl $entry.srw | tr -d '\r' | grep -qx 'event cb_1::clicked;call super::clicked;beep(9)' ||
        { "$host" library export s.qxl $entry.srw; exit 1; }
done

# A name the view does not list is a failed command.
printf 'library t.qxl\nnew window\nscript @cb_9 clicked\n' > wrong.qxs
set +e
"$host" run wrong.qxs --module "$module" > out 2> err
code=$?
set -e
[ "$code" -eq 1 ] || { echo "exit $code"; cat out err; exit 1; }
grep -qF 'script: the script view lists no object cb_9' err
