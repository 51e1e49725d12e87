#!/bin/sh
# A form's save generates the window's open script: each plain rowsheet control (a Report placed
# on the form, not one of the form's own rowsheets) is connected and retrieved. A form with none
# gets no open script. Closed and opened again, the script is the window's.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name
cat >> make.qxs <<'SESSION'
saveas w_plain "Customers"
dump event open
command "Insert>Report"
click 100 300
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump event open
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
[ "$(grep -A1 '^> dump event' make.out | sed -n 2p)" = "(none)" ] || { echo "a form without plain rowsheets got an open script"; cat make.out; exit 1; }
grep -qxF 'call super::open;\r\nrs_1.SetTransObject( sqlca )\r\nrs_1.Retrieve()\r\n' reopen.out || { echo "no open script"; cat reopen.out; exit 1; }
"$host" library export shop.qxl w_cust.srw > saved.srw
grep -q '^rs_1.SetTransObject( sqlca )' saved.srw || { echo "the open script was not saved"; cat saved.srw; exit 1; }
echo "form open script session: ok"
