#!/bin/sh
# New Form with SQL Select: the SQL painter window opens beside the form painter; a table, two
# of its columns and a WHERE part chosen there come back to the form painter on Return, which
# builds the form from them and closes the SQL painter. Saved, closed and opened again, the
# form runs with the rows its WHERE part lets through. A WHERE part that is no condition is
# refused with its reason and the window stays.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30));
INSERT INTO customers VALUES (1, 'Ada Byron', 'London'), (2, 'Alan Turing', 'Wilmslow'), (3, 'Charles Babbage', 'London');
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "SQL Select" click "Free Form" press ok
new form
window "SQL Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "city" set "Where:" "city = ; DROP" press "Return"
window "SQL Select" set "Where:" "city = 'London'" press "Return"
dump form
dump rowsheet @rs_freeform
saveas w_london "Customers in London"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_london
command 1428
dump run
SESSION
run_session make.qxs make.out
grep -q '^modal: "SQL Select": "The WHERE part cannot be read: ' make.out || { cat make.out; exit 1; }
grep -qx 'rowsheet rs_freeform style 1 dataobject - modified 1 1 update customers' make.out || { cat make.out; exit 1; }
grep -q 'COLUMN(NAME=~"customers.city~")' make.out || { cat make.out; exit 1; }
grep -q 'where(' make.out || { cat make.out; exit 1; }
if grep -q 'cust_name' make.out; then echo "a column not chosen was built"; cat make.out; exit 1; fi
run_session reopen.qxs reopen.out
cat > rows.txt <<'TEXT'
  rs_freeform w_london@1 2 rows
    cust_id | city
    1 | London
    3 | London
TEXT
sed -n '/^> dump run/,$p' reopen.out | sed '1,2d' > shown.txt
cmp rows.txt shown.txt || { cat reopen.out; diff rows.txt shown.txt; exit 1; }
echo "sql painter session: ok"
