#!/bin/sh
# A form whose stored rowsheet object (its ".rso" entry) is gone: opening it says "Form component
# could not be resolved."; edited and saved, and saved under a new name, the form leaves the
# surviving syntax entry as it was and names no new rowsheet entry after it.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump form
command "Insert>CommandButton"
click 500 400
save
saveas w_copy "Copy"
close
SESSION
run_session make.qxs make.out
"$host" library export shop.qxl "w_cust@1.srr" > before.srr
"$host" library delete shop.qxl "w_cust@1.rso" > /dev/null
run_session reopen.qxs reopen.out
grep -qx 'modal: "Form": "Form component could not be resolved." -> ok' reopen.out || { echo "the missing object was not said"; cat reopen.out; exit 1; }
grep -q '^rowsheet rs_freeform style 1 dataobject w_cust@1 ' reopen.out || { cat reopen.out; exit 1; }
"$host" library export shop.qxl "w_cust@1.srr" > after.srr
cmp before.srr after.srr || { echo "the syntax entry was overwritten"; diff before.srr after.srr; exit 1; }
"$host" library list shop.qxl > entries.txt
if grep -q 'w_cust@1.rso\|w_copy@' entries.txt; then echo "an empty rowsheet was stored"; cat entries.txt; exit 1; fi
grep -q 'w_copy.srw' entries.txt || { echo "the form was not saved"; cat entries.txt; exit 1; }
echo "form missing rowsheet session: ok"
