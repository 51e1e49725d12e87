#!/bin/sh
# A form over a table of a SQLite database runs, prints and is deleted: Run on the new, unsaved
# form compiles it with its rowsheet as a temporary entry and shows the table's rows; the saved
# form, closed and opened again, runs from its stored rowsheet object with the same rows; its
# Print writes the form's report; Delete Form removes the window and its rowsheet entries from
# the library in one go, after asking, and a cancelled deletion keeps them.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30));
INSERT INTO customers VALUES (1, 'Ada Byron', 'London'), (2, 'Alan Turing', NULL), (3, 'Grace Hopper', 'Arlington');
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" press ok
new form
command 1428
dump run
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
command 1428
dump run
print w_cust.pdf
expect printed w_cust.pdf pages 1
answer dialog "Delete Form" set "Name:" "w_cust" press ok
answer messagebox no
command 40062
expect modified yes
dump entry w_cust@1.srr
answer dialog "Delete Form" set "Name:" "w_cust" press ok
answer messagebox yes
command 40062
dump log
SESSION
run_session make.qxs make.out
cat > rows.txt <<'TEXT'
  rs_freeform @temprs@1 3 rows
    cust_id | cust_name | city
    1 | Ada Byron | London
    2 | Alan Turing | 
    3 | Grace Hopper | Arlington
TEXT
sed -n '/^> dump run/,/^> saveas/p' make.out | sed '1,2d;$d' > made.txt
cmp rows.txt made.txt || { cat make.out; diff rows.txt made.txt; exit 1; }
"$host" library export shop.qxl w_cust@1.rso > /dev/null || { echo "the saved form has no rowsheet object"; exit 1; }
run_session reopen.qxs reopen.out
sed 's/@temprs@1/w_cust@1/' rows.txt > stored.txt
sed -n '/^> dump run/,/^> print/p' reopen.out | sed '1,2d;$d' > reopened.txt
cmp stored.txt reopened.txt || { cat reopen.out; diff stored.txt reopened.txt; exit 1; }
grep -q 'Delete the form w_cust and its rowsheet objects from library .*shop.qxl?' reopen.out || { cat reopen.out; exit 1; }
sed -n '/^> dump entry/,/^> answer/p' reopen.out | grep -q 'rowsheet(' || { echo "a cancelled deletion lost the rowsheet"; cat reopen.out; exit 1; }
for entry in w_cust.srw w_cust@1.rso w_cust@1.srr; do
    if "$host" library export shop.qxl "$entry" > /dev/null 2>&1; then echo "$entry was not deleted"; cat reopen.out; exit 1; fi
done
echo "form run session: ok"
