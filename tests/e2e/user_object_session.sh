#!/bin/sh
# User objects of each kind made as a person makes them: a custom visual one painted with a
# button and an edit, saved, closed and reopened with both; placed on a window, which reopens
# showing the user object's two controls; a standard class chosen in the type dialog; a
# standard visual one whose type dialog is cancelled closes its painter; a custom class and an
# external one saved and reopened.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > make.qxs <<'SESSION'
library u.qxl
new userobject cv
command "Insert>Control>CommandButton"
click 40 40
command "Insert>Control>SingleLineEdit"
click 40 100
saveas u_panel
close
open userobject u_panel
expect caption "u_panel - User Object"
expect controls @sle_1 @cb_1
close
new window
answer dialog 9101 set "Name:" "u_panel" press ok
command "Insert>Control>UserObject..."
click 40 40
saveas w_main
close
answer dialog select "Types:" "transaction" press ok
new userobject snv
saveas n_tr
close
answer dialog select "Types:" "checkbox" press cancel
new userobject sv
new userobject cnv
saveas n_cst
close
new userobject ev
saveas u_ext
close
SESSION
run_session make.qxs make.out
grep -A1 '^> new userobject sv$' make.out | tail -1 | grep -qx 'painter: closed' || { cat make.out; exit 1; }

cat > reopen.qxs <<'SESSION'
library u.qxl
open window w_main
expect controls @uo_1
dump windows
close
open userobject n_tr
expect caption "n_tr - User Object"
close
open userobject n_cst
close
open userobject u_ext
close
SESSION
run_session reopen.qxs reopen.out
# The placed user object's window holds the edit and the button it was painted with.
grep -A2 '"fnudo390" id=1000' reopen.out | sed 's/ rect=.*//; s/^ *//' > inside.txt
printf '"fnudo390" id=1000 text="none"\n"Edit" id=1000 text="none"\n"Button" id=1001 text="none"\n' | cmp - inside.txt \
    || { cat reopen.out; exit 1; }
for entry in n_tr:transaction n_cst:nonvisualobject u_ext:userobject u_panel:userobject; do
    name=${entry%%:*}
    ancestor=${entry#*:}
    "$host" library export u.qxl "$name.sru" | tr -d '\r' | head -1 | grep -qx "global type $name from $ancestor" \
        || { echo "$name is not a $ancestor"; exit 1; }
done
# A new external user object is stored as one.
"$host" library export u.qxl u_ext.sru | tr -d '\r' | grep -qx 'objecttype ObjectType = externalvisual!' \
    || { "$host" library export u.qxl u_ext.sru; echo "u_ext is not stored as an external user object"; exit 1; }
"$host" library export u.qxl u_check.sru > /dev/null 2>&1 && { echo "a cancelled type dialog stored an object"; exit 1; }
echo "user object session: ok"
