#!/bin/sh
# Array properties in the property list: a list box's items and tab stops typed one a line into
# the row's list editor, each edit one undoable "Property Change", kept by save and shown again
# after reopen; a line that is no value of the element type is refused.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

cat > items.qxs <<'SESSION'
library a.qxl
new window
command "Insert>Control>ListBox"
click 40 40
property Item "Red\nGreen\nBlue"
expect property Item "Red\nGreen\nBlue"
expect undo "Property Change"
property TabStop "4\n12"
command "Edit>Undo"
expect property TabStop "8"
command "Edit>Redo"
expect property TabStop "4\n12"
saveas w_list
close
open window w_list
click @lb_1
expect property Item "Red\nGreen\nBlue"
expect property TabStop "4\n12"
close
SESSION
run_session items.qxs items.out
# A line that is no whole number is refused, and the tab stops stay as they were.
cat > refused.qxs <<'SESSION'
library a.qxl
open window w_list
click @lb_1
property TabStop "4\nwide"
SESSION
"$host" run refused.qxs --module "$module" > refused.out 2>&1 && { cat refused.out; exit 1; }
grep -q 'is not a valid value for TabStop (integer)' refused.out || { cat refused.out; exit 1; }
"$host" library export a.qxl w_list.srw | tr -d '\r' > w_list.srw
grep -qxF 'string Item[] = {"Red","Green","Blue"}' w_list.srw || { cat w_list.srw; exit 1; }
grep -qxF 'integer TabStop[] = {4,12}' w_list.srw || { cat w_list.srw; exit 1; }
echo "property arrays session: ok"
