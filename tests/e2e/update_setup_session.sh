#!/bin/sh
# Update Properties on a form over orders: the user makes total and note the only updatable
# columns, order_id the key and the WHERE rule "Key and Modified Columns"; saved, closed and
# opened again, the form's rowsheet keeps them. Prompt for Criteria marks the chosen column.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));
CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total REAL, note VARCHAR(40));
INSERT INTO customers VALUES (1, 'Ada Byron');
INSERT INTO orders VALUES (10, 1, 12.5, 'first');
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "orders" pick "Columns:" "order_id" "cust_id" "total" "note" press ok
new form
answer dialog "Update Properties" select "Table to Update:" "orders" pick "Updatable Columns:" "total" "note" pick "Unique Key Column(s):" "order_id" check "Key and Modified Columns" on press ok
command 40161
answer dialog "Prompt for Criteria" pick "Columns:" "cust_id" press ok
command 40137
saveas w_orders "Orders"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_orders
dump form
dump rowsheet @rs_freeform
SESSION
run_session make.qxs make.out
if grep -q '^modal:' make.out; then echo "a dialog went unanswered"; cat make.out; exit 1; fi
run_session reopen.qxs reopen.out
grep -qx 'rowsheet rs_freeform style 1 dataobject w_orders@1 modified 0 0 update orders' reopen.out || { cat reopen.out; exit 1; }
for column in 'name=order_id dbname="orders.order_id" key=yes update=no' 'name=cust_id dbname="orders.cust_id" key=no update=no' \
    'name=total dbname="orders.total" key=no update=yes' 'name=note dbname="orders.note" key=no update=yes'; do
    grep -q "$column" reopen.out || { echo "missing: $column"; cat reopen.out; exit 1; }
done
grep -q 'updatewhere=2' reopen.out || { cat reopen.out; exit 1; }
grep -q 'name=cust_id .*criteria.dialog=yes' reopen.out || { cat reopen.out; exit 1; }
echo "update setup session: ok"
