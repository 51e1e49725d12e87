#!/bin/sh
# Edit Data Source on a built form: the SQL painter opens over the form's SELECT, a column
# added there comes back on Return and the form's table gets it after the warning, its update
# table kept; saved, closed and opened again, the form keeps the new column. Cancelling the
# warning leaves the table as it was.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name
cat >> make.qxs <<'SESSION'
saveas w_cust "Customers"
close
SESSION
cat > cancel.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
command "Design>Edit Data Source"
answer messagebox cancel
window "SQL Select" pick "Columns:" "cust_id" "cust_name" "city" press "Return"
dump rowsheet @rs_freeform
close
SESSION
cat > edit.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
command "Design>Edit Data Source"
answer messagebox ok
window "SQL Select" pick "Columns:" "cust_id" "cust_name" "city" press "Return"
dump form
save
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump rowsheet @rs_freeform
SESSION
for step in make cancel edit reopen; do
    run_session $step.qxs $step.out
    # (The update set-up marks the added column, which no object shows yet, without a complaint.)
    if grep -q '^modal:' $step.out; then echo "a dialog went unanswered in $step"; cat $step.out; exit 1; fi
done
if grep -q 'customers.city' cancel.out; then echo "a cancelled edit changed the table"; cat cancel.out; exit 1; fi
grep -qx 'rowsheet rs_freeform style 1 dataobject w_cust@1 modified 1 1 update customers' edit.out || { cat edit.out; exit 1; }
grep -qF 'column=(type=char(30) name=city dbname="customers.city" update=yes)' reopen.out || { cat reopen.out; exit 1; }
grep -q 'COLUMN(NAME=~"customers.city~")' reopen.out || { cat reopen.out; exit 1; }
echo "edit data source session: ok"
