#!/bin/sh
# Visual inheritance through `qxhost run`: a window with two buttons is inherited; the control
# list lists the inherited buttons, a click selects one, it is moved and resized, deleting it is
# refused, and a button placed beside them is named past their names. The saved descendant
# writes each inherited button's block after a grave accent with the changed values alone and
# the new button's own block, and reopens with every control and no message. A descendant of
# the descendant does the same; both take up a control added to the ancestor afterwards. A
# window holding a control of a user object saves after an edit. Inherited controls' Text and
# other properties set in the property list are written and reopened the same way, and undone
# after a reopen they leave the stored text as it was.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > inherit.qxs <<'SESSION'
library i.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
click 300 300
command "Insert>Control>CommandButton"
click 40 100
saveas w_two "two"
close
inherit window w_two
expect controls @cb_2 @cb_1
click 60 50
expect selection @cb_1
dump properties
drag @cb_1 40 20
drag @cb_1:right 30 0
key delete
key ctrl+x
expect controls @cb_2 @cb_1
click 300 300
command "Insert>Control>CommandButton"
click 200 200
expect controls @cb_2 @cb_1 @cb_3
dump controls
saveas w_desc "desc"
expect modified no
close
open window w_desc
expect controls @cb_2 @cb_1 @cb_3
dump controls
close
inherit window w_desc
expect controls @cb_2 @cb_1 @cb_3
click @cb_3
drag @cb_3 20 20
key delete
click 300 300
command "Insert>Control>CommandButton"
click 250 40
expect controls @cb_2 @cb_1 @cb_3 @cb_4
dump controls
saveas w_three "three"
expect modified no
close
open window w_three
dump controls
close
open window w_two
click 300 300
command "Insert>Control>SingleLineEdit"
click 300 150
save
close
open window w_desc
expect controls @sle_1 @cb_2 @cb_1 @cb_3
close
open window w_three
expect controls @sle_1 @cb_2 @cb_1 @cb_3 @cb_4
close
SESSION

run_session inherit.qxs run.out
# No message at all: neither a refusal shown nor "This object contains duplicate control names".
if grep '^modal:' run.out; then exit 1; fi
# The property list names an inherited control after its ancestor and lets nobody rename it.
grep -qxF '  Name (Name) = w_two::cb_1 (read-only)' run.out || { cat run.out; exit 1; }
dumped() { awk -v n="$1" '/^> /{ if (on) exit; if ($0 == "> dump controls" && ++seen == n) on = 1; next } on' run.out; }
cat > desc.txt <<'TEXT'
cb_2 cb_2 144 352 450 112 20 yes (Untitled)
cb_1 cb_1 324 192 576 96 10 yes (Untitled)
cb_3 commandbutton 864 768 450 112 30 yes (Untitled)
TEXT
dumped 1 | cmp - desc.txt || { dumped 1; exit 1; }
sed 's/(Untitled)$/w_desc/' desc.txt > reopened.txt
dumped 2 | cmp - reopened.txt || { dumped 2; exit 1; }
cat > three.txt <<'TEXT'
cb_2 cb_2 144 352 450 112 20 yes (Untitled)
cb_1 cb_1 324 192 576 96 10 yes (Untitled)
cb_3 cb_3 936 832 450 112 30 yes (Untitled)
cb_4 commandbutton 1080 128 450 112 10 yes (Untitled)
TEXT
dumped 3 | cmp - three.txt || { dumped 3; exit 1; }
sed 's/(Untitled)$/w_three/' three.txt > reopened.txt
dumped 4 | cmp - reopened.txt || { dumped 4; exit 1; }

# The stored texts: an inherited control has a block of its own (the changed values alone) and
# no forward type, member line, create or destroy statement; the added control has all of those.
"$host" library export i.qxl w_desc.srw | tr -d '\r' > desc.srw
"$host" library export i.qxl w_three.srw | tr -d '\r' > three.srw
block() { sed -n "/^type $1 from /,/^end type\$/p" "$2"; }
{ block cb_1 desc.srw; block cb_2 desc.srw; } > inherited.txt
cat > expected.txt <<'TEXT'
type cb_1 from w_two`cb_1 within w_desc
integer X = 324
integer Y = 192
integer Width = 576
integer Height = 96
end type
type cb_2 from w_two`cb_2 within w_desc
end type
TEXT
cmp inherited.txt expected.txt || { cat desc.srw; exit 1; }
[ "$(grep -c '^type cb_3 from commandbutton within w_desc$' desc.srw)" -eq 2 ] || { cat desc.srw; exit 1; }
for line in 'cb_3 cb_3' 'this.cb_3=create cb_3' 'this.Control[iCurrent+1]=this.cb_3' 'destroy(this.cb_3)'; do
    grep -qxF "$line" desc.srw || { echo "no line: $line"; cat desc.srw; exit 1; }
done
if grep -E 'cb_[12]( cb_[12]|=create|\))' desc.srw; then exit 1; fi
{ block cb_1 three.srw; block cb_3 three.srw; } > inherited.txt
printf 'type cb_1 from w_desc`cb_1 within w_three\nend type\ntype cb_3 from w_desc`cb_3 within w_three\ninteger X = 936\ninteger Y = 832\nend type\n' |
    cmp - inherited.txt || { cat three.srw; exit 1; }
grep -qxF 'this.Control[iCurrent+1]=this.cb_4' three.srw || { cat three.srw; exit 1; }

# A window holding a control of the user object u_button: the control is the window's own, so
# the window saves after the control is moved.
printf '%s\r\n' 'global type u_button from userobject' 'end type' 'global type u_button from userobject' \
    'integer Width = 400' 'integer Height = 200' 'end type' 'global u_button u_button' \
    'on u_button.create' 'end on' 'on u_button.destroy' 'end on' > u_button.txt
printf '%s\r\n' 'global type w_uo from window' 'end type' 'type uo_1 from u_button within w_uo' 'end type' \
    'global type w_uo from window' 'uo_1 uo_1' 'end type' 'global w_uo w_uo' 'on w_uo.create' \
    'this.uo_1=create uo_1' 'this.Control[]={this.uo_1}' 'end on' 'on w_uo.destroy' 'destroy(this.uo_1)' 'end on' \
    'type uo_1 from u_button within w_uo' 'integer X = 100' 'integer Y = 100' 'end type' > w_uo.txt
"$host" library import i.qxl u_button.sru u_button.txt > /dev/null
"$host" library import i.qxl w_uo.srw w_uo.txt > /dev/null
printf 'library i.qxl\nopen window w_uo\ndrag @uo_1 30 30\nsave\nexpect modified no\nclose\n' > uo.qxs
run_session uo.qxs uo.out
if grep '^modal:' uo.out; then exit 1; fi
"$host" library export i.qxl w_uo.srw | tr -d '\r' > uo.srw
block uo_1 uo.srw | tail -n 4 > uo.txt
printf 'type uo_1 from u_button within w_uo\ninteger X = 216\ninteger Y = 192\nend type\n' | cmp - uo.txt || { cat uo.srw; exit 1; }
# Inherited controls changed through the property list: the block after the grave accent holds
# the values that differ from the ancestor's (a value set back to the ancestor's leaves it), the
# reopened painter shows them, and the descendant of the descendant writes what differs from
# its own ancestor (Cancel false against the descendant's true).
cat > changed.qxs <<'SESSION'
library p.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
click 300 300
command "Insert>Control>CommandButton"
click 40 100
saveas w_two "two"
close
inherit window w_two
click @cb_2
property Text "Stop"
property Cancel "true"
property Width "600"
property Width "450"
saveas w_desc "desc"
close
open window w_desc
click @cb_2
dump properties
close
inherit window w_desc
click @cb_1
property Text "Go"
property Width "600"
click @cb_2
property Cancel "false"
saveas w_three "three"
close
open window w_three
click @cb_1
dump properties
click @cb_2
dump properties
close
SESSION
run_session changed.qxs changed.out
if grep '^modal:' changed.out; then exit 1; fi
grep -E '^  (Text|Width|Cancel) \(' changed.out > shown.txt
printf '  %s\n' 'Width (Width) = 450' 'Text (Text) = Stop' 'Cancel (Cancel) = true' \
    'Width (Width) = 600' 'Text (Text) = Go' 'Cancel (Cancel) = false' \
    'Width (Width) = 450' 'Text (Text) = Stop' 'Cancel (Cancel) = false' | expect_same shown.txt
"$host" library export p.qxl w_desc.srw | tr -d '\r' > desc.srw
"$host" library export p.qxl w_three.srw | tr -d '\r' > three.srw
{ block cb_1 desc.srw; block cb_2 desc.srw; block cb_1 three.srw; block cb_2 three.srw; } > inherited.txt
cat > expected.txt <<'TEXT'
type cb_1 from w_two`cb_1 within w_desc
end type
type cb_2 from w_two`cb_2 within w_desc
string Text = "Stop"
boolean Cancel = true
end type
type cb_1 from w_desc`cb_1 within w_three
integer Width = 600
string Text = "Go"
end type
type cb_2 from w_desc`cb_2 within w_three
boolean Cancel = false
end type
TEXT
cmp expected.txt inherited.txt || { cat inherited.txt; exit 1; }

# Undo after reopening: an inherited button moved and given a text, both undone, saves the
# descendant's text as it was; it stays undeletable and cannot be cut.
cat > undo.qxs <<'SESSION'
library p.qxl
open window w_desc
click @cb_2
drag @cb_2 20 20
property Text "Other"
command "Edit>Undo"
expect property Text "Stop"
command "Edit>Undo"
expect undo ""
expect command "Edit>Cut" grayed
key delete
expect controls @cb_2 @cb_1
save
close
SESSION
"$host" library export p.qxl w_desc.srw | tr -d '\r' > before.srw
"$host" run undo.qxs --module "$module" > undo.out || { cat undo.out; exit 1; }
if grep '^modal:' undo.out; then exit 1; fi
"$host" library export p.qxl w_desc.srw | tr -d '\r' | cmp before.srw - || exit 1
echo "inherit session: ok"
