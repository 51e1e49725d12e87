#!/bin/sh
# A command button stored with Default = true opens as the window's default button (its window
# has BS_DEFPUSHBUTTON, the other button has not), and keeps it through save, close and reopen;
# Default set through the property list (off on one button, on on the other) gives and takes the
# style at once, and is kept through save, close and reopen.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
"$host" library create d.qxl > /dev/null
"$host" library import d.qxl w_def.srw /dev/stdin > /dev/null <<'SOURCE'
global type w_def from window
end type
type cb_ok from commandbutton within w_def
end type
type cb_no from commandbutton within w_def
end type
global type w_def from window
integer Width = 1200
integer Height = 800
cb_ok cb_ok
cb_no cb_no
end type
global w_def w_def
on w_def.create
this.cb_ok=create cb_ok
this.cb_no=create cb_no
this.Control[]={this.cb_ok,this.cb_no}
end on
on w_def.destroy
destroy(this.cb_ok)
destroy(this.cb_no)
end on
type cb_ok from commandbutton within w_def
integer X = 100
integer Y = 100
integer Width = 300
integer Height = 100
string Text = "OK"
boolean Default = true
end type
type cb_no from commandbutton within w_def
integer X = 100
integer Y = 300
integer Width = 300
integer Height = 100
string Text = "No"
end type
SOURCE
cat > default.qxs <<'SESSION'
library d.qxl
open window w_def
dump windows
saveas w_again "saved again"
close
open window w_again
dump windows
click @cb_ok
property Default "false"
click @cb_no
property Default "true"
dump windows
save
close
open window w_again
dump windows
close
SESSION
"$host" run default.qxs --module "$module" > default.out 2> default.err || { cat default.out default.err; exit 1; }
# Each button's text and style, as opened and as reopened: BS_DEFPUSHBUTTON is the style's bit 0x1.
grep '^ *"Button" id=100[01] ' default.out | sed 's/.* text="\([^"]*\)".* style=\([0-9A-F]*\) .*/\1 \2/' > buttons
# Then the default moved to the other button in the property list, and reopened so.
printf 'OK 54000001\nNo 54000000\nOK 54000001\nNo 54000000\nOK 54000000\nNo 54000001\nOK 54000000\nNo 54000001\n' | expect_same buttons
"$host" library export d.qxl w_again.srw | tr -d '\r' | sed -n '/^type cb_no /,/^end type/p' | grep -qx 'boolean Default = true'
[ "$("$host" library export d.qxl w_again.srw | grep -c 'Default')" -eq 1 ]
echo "default button session: ok"
