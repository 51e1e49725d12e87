#!/bin/sh
# New Form over a table of a SQLite database: Quick Select and the Free Form style make a form
# whose rowsheet shows the chosen columns (the BLOB column is not offered); saved into the
# library, closed and opened again, the form's rowsheet is the one stored, its SELECT with it,
# and the library holds the window and the rowsheet's two entries. Without a database the form
# painter says so and closes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30), photo BLOB);
INSERT INTO customers VALUES (1, 'Ada Byron', 'London', NULL);
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" press ok
new form
dump form
dump rowsheet @rs_freeform
saveas w_cust "Customers"
dump form
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump form
dump rowsheet @rs_freeform
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
grep -qx 'rowsheet rs_freeform style 1 dataobject - modified 1 1 update customers' make.out || { cat make.out; exit 1; }
grep -qx 'rowsheet rs_freeform style 1 dataobject w_cust@1 modified 0 1 update customers' make.out || { cat make.out; exit 1; }
grep -qx 'rowsheet rs_freeform style 1 dataobject w_cust@1 modified 0 0 update customers' reopen.out || { cat reopen.out; exit 1; }
sed -n '/^> dump rowsheet/,/^> saveas/p' make.out | sed '1d;$d' > before.txt
sed -n '/^> dump rowsheet/,$p' reopen.out | sed '1d' > after.txt
grep -q 'retrieve="SELECT( TABLE(NAME=~"customers~" ) COLUMN(NAME=~"customers.cust_id~")' before.txt || { cat before.txt; exit 1; }
grep -q 'text(name=cust_name_t band=detail' before.txt || { cat before.txt; exit 1; }
if grep -q photo before.txt; then echo "a BLOB column was offered"; exit 1; fi
cmp before.txt after.txt || { diff before.txt after.txt; exit 1; }
for entry in w_cust.srw w_cust@1.rso w_cust@1.srr; do
    "$host" library export shop.qxl "$entry" > /dev/null || { echo "no entry $entry"; exit 1; }
done
# A saved query the designer reads is stored, one it does not is refused with its reason; New
# Form over the query builds the grid style's rowsheet from it.
printf 'SELECT cust_id, city FROM customers ORDER BY city' > q.sql
printf 'DROP TABLE customers' > bad.sql
"$host" library import shop.qxl q_cities.srq q.sql > /dev/null
if "$host" library import shop.qxl q_bad.srq bad.sql 2> bad.err; then echo "a query that is no SELECT was stored"; exit 1; fi
grep -q 'bad.sql: Unexpected DROP at column 1: SELECT was expected.' bad.err || { cat bad.err; exit 1; }
cat > query.qxs <<'SESSION'
database shop.db
library shop.qxl
answer dialog "New Form" click "Query" click "Grid" press ok
answer dialog 9101 set "Name:" "q_cities" press ok
new form
dump form
dump rowsheet @rs_grid
SESSION
run_session query.qxs query.out
grep -qx 'rowsheet rs_grid style 2 dataobject - modified 1 1 update customers' query.out || { cat query.out; exit 1; }
grep -q 'text(name=city_t band=header' query.out || { cat query.out; exit 1; }

# Without a database the painter says why and goes.
printf 'library shop.qxl\nnew form\n' > nodb.qxs
run_session nodb.qxs nodb.out
grep -qx 'modal: "Form": "Need a database connection to open the form painter." -> ok' nodb.out || { cat nodb.out; exit 1; }
grep -qx 'painter: closed' nodb.out || { cat nodb.out; exit 1; }
echo "form session: ok"
