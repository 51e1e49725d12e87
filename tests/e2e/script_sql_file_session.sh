#!/bin/sh
# The script view's SQL and file pastes and its Go To lists through `qxhost run`: Paste
# Special>SQL>Select opens the SQL painter over the session's database, and the table, columns
# and WHERE part chosen there come back into the clicked script as a SELECT ... INTO statement
# (names in double quotes; nothing is run against the database). Paste Special>From File...
# inserts a file's text (mixed line ends, no final line end) at the caret; a missing file is
# told and changes nothing. Go To>Event... drops the selector's list of events and a pick there
# shows that event's script. The scripts compile, and after save, close and reopen both are
# kept. Two runs print the same bytes. An open completion list closes on a click outside it.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30));
INSERT INTO customers VALUES (1, 'Ada Byron', 'London'), (2, 'Alan Turing', 'Wilmslow');
SQL
printf 'long ll_count\r\nll_count = 1\nll_count = ll_count + 1' > part.txt
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library s.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
type "long cust_id"
key enter
type "string cust_name"
key enter
answer popup "Paste Special>SQL>Select"
rclick script
window "SQL Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" set "Where:" "city = 'London'" press "Return"
dump script
answer popup "Go To>Event..."
rclick script
pick dropdown "getfocus"
answer popup "Paste Special>From File..."
answer file "missing.txt"
rclick script
answer popup "Paste Special>From File..."
answer file "part.txt"
rclick script
dump script
answer popup "Compile"
rclick script
dump messages
saveas w_sql
close
open window w_sql
script @cb_1 clicked
dump script
script @cb_1 getfocus
dump script
SESSION
run_session make.qxs first.out
rm s.qxl shop.db
"$host" run make.qxs --module "$module" > second.out
cmp first.out second.out
check() { grep -q -- "$1" first.out || { echo "missing: $1"; cat first.out; exit 1; }; }
check '^   3| SELECT "cust_id", "cust_name"$'
check '^   4| INTO :cust_id, :cust_name$'
check '^   5| FROM "customers"$'
check '^   6| WHERE "city" = '"'"'London'"'"';$'
check '^modal: "Insert File": "The file missing.txt cannot be read."'
check '^messages hidden$'
check '^   1| long ll_count$'
check '^   3| ll_count = ll_count + 1$'
# Reopened: the SELECT in clicked, the file's text in getfocus.
test "$(grep -c '^   4| INTO :cust_id, :cust_name$' first.out)" -eq 2 || { cat first.out; exit 1; }
test "$(grep -c '^   3| ll_count = ll_count + 1$' first.out)" -eq 2 || { cat first.out; exit 1; }
# The completion list closes on a click outside it, inserting nothing.
cat > outside.qxs <<'SESSION'
library o.qxl
setting Window Quickfill 34655
setting Window QuickfillType 59335
setting qx StatementTemplates 1
setting qx AutoPopup 1
setting qx QuickfillDelay 300
new window
command "View>Script"
type "if"
wait 400
expect completions include "if then"
field script
expect completions none
expect script "if"
SESSION
run_session outside.qxs outside.out
echo "script sql and file session: ok"
