#!/bin/sh
# A form's CommandButton gets its clicked script from Select Action: Close chosen, saved, closed
# and opened again, the script is kept; then Print_Setup replaces it. The script is kept as its
# body alone, as every event script is: the stored source holds `Close( parent )` inside its
# event, without the generated text's "on clicked;" and "end on". A form has no script view:
# Script opens Select Action.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" press ok
new form
command "Insert>CommandButton"
click 500 400
dump event @cb_1 clicked
answer dialog "Select Action" select "Actions:" "Close" press ok
command 1414
dump event @cb_1 clicked
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump event @cb_1 clicked
dump entry w_cust.srw
click 510 410
answer dialog "Select Action" select "Actions:" "Print_Setup" press ok
command 1414
dump event @cb_1 clicked
SESSION
run_session make.qxs make.out
if grep -q '^modal:' make.out; then echo "a dialog went unanswered"; cat make.out; exit 1; fi
run_session reopen.qxs reopen.out
printf '%s\n' '(none)' 'Close( parent )' > made.txt
grep -A1 '^> dump event' make.out | grep -v '^> \|^--' > shown.txt
cmp made.txt shown.txt || { cat make.out; diff made.txt shown.txt; exit 1; }
printf '%s\n' 'Close( parent )' 'PrintSetup()' > kept.txt
grep -A1 '^> dump event' reopen.out | grep -v '^> \|^--' > shown.txt
cmp kept.txt shown.txt || { cat reopen.out; diff kept.txt shown.txt; exit 1; }
grep -q '^event cb_1::clicked;Close( parent )$' reopen.out || { echo "the source does not hold the body alone"; cat reopen.out; exit 1; }
if grep -q 'on clicked' reopen.out; then echo "the source holds the generated wrapper"; cat reopen.out; exit 1; fi
echo "action script session: ok"
