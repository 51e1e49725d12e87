#!/bin/sh
# A window and a user object of one name through `qxhost run`: with w_x.srw (a command button)
# and w_x.sru (a static text) in one library, the window opened and closed first, the user object
# then opens with its own class: `dump controls` reads its static text, not the window's button;
# a text typed over it is saved; in runs of their own, the user object reopens with it and the
# window with its button.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf '%s\r\n' 'global type w_x from window' 'end type' 'type cb_1 from commandbutton within w_x' 'end type' \
  'global type w_x from window' 'integer Width = 1200' 'integer Height = 800' 'cb_1 cb_1' 'end type' 'global w_x w_x' \
  'on w_x.create' 'this.cb_1=create cb_1' 'this.Control[]={this.cb_1}' 'end on' \
  'type cb_1 from commandbutton within w_x' 'integer X = 40' 'integer Y = 40' 'integer Width = 400' 'integer Height = 100' \
  'string Text = "Go"' 'end type' > w_x.srw
printf '%s\r\n' 'global type w_x from userobject' 'end type' 'type st_1 from statictext within w_x' 'end type' \
  'global type w_x from userobject' 'integer Width = 900' 'integer Height = 500' 'st_1 st_1' 'end type' 'global w_x w_x' \
  'on w_x.create' 'this.st_1=create st_1' 'this.Control[]={this.st_1}' 'end on' \
  'type st_1 from statictext within w_x' 'integer X = 100' 'integer Y = 100' 'integer Width = 300' 'integer Height = 80' \
  'string Text = "x"' 'end type' > w_x.sru
"$host" library create k.qxl > /dev/null
"$host" library import k.qxl w_x.srw w_x.srw > /dev/null
"$host" library import k.qxl w_x.sru w_x.sru > /dev/null
cat > kinds.qxs <<'SESSION'
library k.qxl
open window w_x
dump controls
close
open userobject w_x
dump controls
click @st_1
property Text "typed"
save
close
SESSION
run_session kinds.qxs out
printf 'library k.qxl\nopen userobject w_x\ndump controls\nclick @st_1\nexpect property Text "typed"\n' > again.qxs
run_session again.qxs again.out
printf 'library k.qxl\nopen window w_x\ndump controls\n' > window.qxs
run_session window.qxs window.out
cat out again.out window.out | grep '^cb_1 \|^st_1 ' > controls.out
test "$(cut -d' ' -f1-2 controls.out | tr '\n' ' ')" = "cb_1 commandbutton st_1 statictext st_1 statictext cb_1 commandbutton " ||
    { cat out again.out window.out; exit 1; }
echo "same name, two kinds: ok"
