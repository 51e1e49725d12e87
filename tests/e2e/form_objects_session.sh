#!/bin/sh
# The objects of a form's rowsheet: a new free form lists its columns and their labels with
# their places; a click on a column selects the column, not the rowsheet; saved, closed and
# opened again, the form lists the same objects.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30));
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" press ok
new form
click @cust_name
dump form
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump form
SESSION
"$host" run make.qxs --module "$module" > make.out || { cat make.out; exit 1; }
"$host" run reopen.qxs --module "$module" > reopen.out || { cat reopen.out; exit 1; }
sed -n '/^> dump form/,/^> saveas/p' make.out | sed '1,2d;$d' > before.txt
sed -n '/^> dump form/,$p' reopen.out | sed '1,2d' > after.txt
for name in cust_id cust_name city; do
    grep -q "^  column $name band 2 at " before.txt || { cat make.out; exit 1; }
    grep -q "^  text ${name}_t band 2 at " before.txt || { cat make.out; exit 1; }
done
grep -q '^  column cust_name band 2 at .* selected$' before.txt || { cat make.out; exit 1; }
[ "$(grep -c selected before.txt)" = 1 ] || { cat make.out; exit 1; }
sed 's/ selected$//' before.txt | cmp - after.txt || { diff before.txt after.txt; exit 1; }
echo "form objects session: ok"
