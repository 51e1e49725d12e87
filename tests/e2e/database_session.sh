#!/bin/sh
# The session's data source: `database FILE from SCRIPT` makes the database anew from the SQL
# script and connects to it, naming the tables it offers (the designer's own "qx_" tables
# left out); a second run makes it anew rather than adding to it; `database FILE` connects to
# the file as it is; a file that is not a database stops the run with exit 1 and the box that
# names the file and the reason.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));
CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers (cust_id));
CREATE TABLE qx_settings (k TEXT);
INSERT INTO customers VALUES (1, 'Ada');
SQL
cat > made.qxs <<'SESSION'
database "data dir/shop.db" from shop.sql
SESSION
cat > reopened.qxs <<'SESSION'
database "data dir/shop.db"
SESSION
mkdir "data dir"
run_session made.qxs first.out
run_session made.qxs second.out
run_session reopened.qxs reopened.out
printf 'database: data dir/shop.db (customers, orders)\n' > expected.out
for run in first second reopened; do
    grep '^database:' $run.out | cmp expected.out - || { cat $run.out; exit 1; }
done

printf 'plain text, not a database, long enough to be read as a header of one\n' > text.db
printf 'database text.db\n' > refused.qxs
if "$host" run refused.qxs --module "$module" > refused.out 2>&1; then
    cat refused.out
    exit 1
fi
grep -q 'Cannot open the database text.db: file is not a database.' refused.out || { cat refused.out; exit 1; }
printf 'CREATE TABLE broken (;\n' > broken.sql
printf 'database made.db from broken.sql\n' > broken.qxs
if "$host" run broken.qxs --module "$module" > broken.out 2>&1; then
    cat broken.out
    exit 1
fi
grep -q 'database: the script broken.sql fails' broken.out || { cat broken.out; exit 1; }
test ! -e made.db
