#!/bin/sh
# A master/detail form runs as its generated rowfocuschanged script says: Run retrieves the
# master, then the detail with the key of the master's current row (the first at the start);
# a click on the master's second row makes it current and the detail then shows that
# customer's orders. The form saved, closed and opened again runs the same.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));
CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total REAL);
INSERT INTO customers VALUES (1, 'Ada', 'London'), (2, 'Alan', 'Wilmslow'), (3, 'Grace', 'Arlington');
INSERT INTO orders VALUES (10, 1, 5.5), (11, 1, 6.0), (12, 2, 7.25), (13, 3, 8.0), (14, 2, 9.0);
SQL
# The master's lines: its name, its columns, then rows 1 to 3 at y 40, 56 and 72 (a line is 16
# pixels from y 8): the second row's line is at y 56.
steps='command 1428
dump run
click 40 60 in run
dump run
dump run shown'
cat > make.qxs <<SESSION
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Master/Detail One-To-Many" press ok
answer dialog "Select Master Table" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" press ok
answer dialog "Select Detail Table" pick "Tables:" "orders" pick "Columns:" "order_id" "cust_id" "total" press ok
answer dialog "Select Master/Detail Relationship" select "Primary/Foreign Keys:" "customers -> orders" press ok
new form
$steps
saveas w_custorders "Customers and orders"
close
SESSION
cat > reopen.qxs <<SESSION
database shop.db
library shop.qxl
open form w_custorders
$steps
SESSION
cat > first.txt <<'TEXT'
  rs_master_12many TEMP 3 rows
    cust_id | cust_name
    1 | Ada
    2 | Alan
    3 | Grace
  rs_detail_12many TEMP 2 rows
    order_id | cust_id | total
    10 | 1 | 5.5
    11 | 1 | 6.0
TEXT
cat > second.txt <<'TEXT'
  rs_detail_12many TEMP 2 rows
    order_id | cust_id | total
    12 | 2 | 7.25
    14 | 2 | 9.0
TEXT
cat > shown.txt <<'TEXT'
9 lines shown
    rs_master_12many
    cust_id  cust_name
    1  Ada
    2  Alan
    3  Grace
    rs_detail_12many
    order_id  cust_id  total
    12  2  7.25
    14  2  9.0
TEXT
# Each "dump run" of OUT in a file of its own, run.1 and run.2, its rowsheets' data objects
# written TEMP; the "dump run shown" in run.shown.
split_runs() {
    rm -f run.*
    awk '/^> dump run shown/ { file = "run.shown"; next } /^> dump run/ { file = "run." ++dump; next } /^> / { file = "" }
         file != "" && !/^(run |[0-9]+ lines shown)/ || file == "run.shown" { print > file }' "$1"
    sed -i 's/^\(  rs_[a-z_0-9]*\) [^ ]* /\1 TEMP /' run.1 run.2
}
for step in make reopen; do
    run_session $step.qxs $step.out
    split_runs $step.out
    cmp first.txt run.1 || { echo "$step: the run did not start with the first customer's orders"; diff first.txt run.1; cat $step.out; exit 1; }
    sed -n '/rs_detail/,$p' run.2 > detail.txt
    cmp second.txt detail.txt || { echo "$step: the click on the second customer did not retrieve its orders"; diff second.txt detail.txt; cat $step.out; exit 1; }
    cmp shown.txt run.shown || { echo "$step: the window does not show the second customer's orders"; diff shown.txt run.shown; cat $step.out; exit 1; }
done
echo "master detail run session: ok"
