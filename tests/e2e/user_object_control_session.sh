#!/bin/sh
# Placing a user object control as a person does: Insert > Control > UserObject... asks for the
# user object in the library's select dialog, a click on the surface places a control of that
# class named by its prefix, and the window saves it and reopens with it. A cancelled dialog
# places nothing.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf '%s\r\n' 'global type u_button from userobject' 'end type' 'global type u_button from userobject' \
    'integer Width = 400' 'integer Height = 200' 'end type' 'global u_button u_button' \
    'on u_button.create' 'end on' 'on u_button.destroy' 'end on' > u_button.txt
"$host" library create u.qxl > /dev/null
"$host" library import u.qxl u_button.sru u_button.txt > /dev/null
cat > place.qxs <<'SESSION'
library u.qxl
new window
answer dialog 9101 set "Name:" "u_button" press ok
command "Insert>Control>UserObject..."
click 40 40
expect controls @uo_1
expect selection @uo_1
command "Insert>Control>UserObject..."
click 40 200
expect controls @uo_1
saveas w_u "u"
close
open window w_u
expect controls @uo_1
dump controls
SESSION
run_session place.qxs place.out
grep -q '^modal: dialog 9101 .* -> cancel$' place.out || { cat place.out; exit 1; }
grep -A1 '^> dump controls' place.out | tail -1 | cut -d' ' -f1,2,3,4 > placed.txt
printf 'uo_1 u_button 144 128\n' | cmp - placed.txt || { cat place.out; exit 1; }
"$host" library export u.qxl w_u.srw | tr -d '\r' > w_u.srw
for line in 'type uo_1 from u_button within w_u' 'uo_1 uo_1' 'this.uo_1=create uo_1' 'destroy(this.uo_1)'; do
    grep -qxF "$line" w_u.srw || { echo "no line: $line"; cat w_u.srw; exit 1; }
done
echo "user object control session: ok"
