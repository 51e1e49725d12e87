#!/bin/sh
# A master/detail form over customers and orders: New Form's one-to-many style takes the master
# table, then the detail table, and the relationship dialog follows; the key "customers ->
# orders" chosen, the master gets its rowfocuschanged script and the detail's SELECT its WHERE
# part with a retrieval argument. Saved, closed and opened again, the form keeps them and the
# dialog shows the key chosen. A new data source through Edit Data Source then resets the
# relationship: the master's script beeps, the detail's SELECT loses its WHERE part and the
# dialog opens again.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));
CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total REAL);
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Master/Detail One-To-Many" press ok
answer dialog "Select Master Table" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" press ok
answer dialog "Select Detail Table" pick "Tables:" "orders" pick "Columns:" "order_id" "cust_id" "total" press ok
answer dialog "Select Master/Detail Relationship" select "Primary/Foreign Keys:" "customers -> orders" press ok
new form
dump event @rs_master_12many rowfocuschanged
dump rowsheet @rs_detail_12many
saveas w_custorders "Customers and orders"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_custorders
dump event @rs_master_12many rowfocuschanged
dump rowsheet @rs_detail_12many
answer dialog "Select Master/Detail Relationship" expect "Primary/Foreign Keys:" "customers -> orders" expect 4221 "" press cancel
command "Design>Master/Detail Relationship..."
SESSION
cat > reset.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_custorders
answer dialog "Select Data Source" click "Master" press ok
command "Design>Edit Data Source"
answer messagebox ok
answer dialog "Select Master/Detail Relationship" expect "Primary/Foreign Keys:" "customers -> orders" press cancel
window "SQL Select" pick "Columns:" "cust_id" "cust_name" "city" press "Return"
dump event @rs_master_12many rowfocuschanged
dump rowsheet @rs_detail_12many
SESSION
for step in make reopen reset; do
    run_session $step.qxs $step.out
    if grep -q '^modal:' $step.out; then echo "a dialog went unanswered in $step"; cat $step.out; exit 1; fi
done
# Kept as its body, as every event script is: without the generated "on rowfocuschanged;" and "end on".
script='long lRow\r\nif rs_master_12many.Describe("rowsheet.queryMode")<>"yes" then\r\n   lRow = rs_master_12many.GetRow()\r\n   if lRow <> 0 then\r\n      rs_detail_12many.Retrieve(&\r\n                rs_master_12many.GetItemNumber( lRow, "cust_id" ) )\r\n   end if\r\nend if\r\n'
for step in make reopen; do
    grep -qxF "$script" $step.out || { echo "$step: no rowfocuschanged script"; cat $step.out; exit 1; }
    grep -qF 'where(EXP1 =~"cust_id~" OP =~"=~" EXP2 =~":cust_id~" ) ) ARG(NAME = ~"cust_id~" TYPE = number )' $step.out ||
        { echo "$step: no WHERE part"; cat $step.out; exit 1; }
done
"$host" library export shop.qxl w_custorders.srw > saved.srw
grep -qF 'string Tag = "cust_id,number,cust_id,number;"' saved.srw || { echo "the master's Tag was not saved"; cat saved.srw; exit 1; }
grep -q '^event rs_master_12many::rowfocuschanged;long lRow' saved.srw || { echo "the source does not hold the body"; cat saved.srw; exit 1; }
if grep -q 'on rowfocuschanged' saved.srw; then echo "the source holds the generated wrapper"; cat saved.srw; exit 1; fi
grep -qx 'beep(1)' reset.out || { echo "reset: no beep script"; cat reset.out; exit 1; }
if grep -q 'EXP2' reset.out; then echo "reset: the detail kept its WHERE part"; cat reset.out; exit 1; fi
echo "master detail session: ok"
