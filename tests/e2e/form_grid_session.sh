#!/bin/sh
# A grid form's columns (clicked at their places): a column deleted takes its heading with it; placed again with the
# Column tool it stands at the left under a heading made of its name, in the colour the settings
# give, and Undo takes both away. The detail band's height set in the row height dialog and a
# heading's text typed in the column text dialog are in the rowsheet; saved, closed and opened
# again, the form lists the same objects and its rowsheet is the one saved.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
. "$(dirname "$0")/lib/new_form.sh"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30));
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
setting "row sheet" new_form_column_color 255
answer dialog "New Form" click "Quick Select" click "Grid" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" press ok
new form
dump form
click @cust_name
command "Edit>Delete"
dump form
answer dialog "Select Column" pick "Columns:" "cust_name" press ok
command "Insert>Column"
click 300 60
dump form
command "Edit>Undo"
dump form
command "Edit>Redo"
answer popup "Set the height of the Grid's detail"
answer dialog 6141 set "Height:" "0.06" press ok
rclick @city
answer popup "Set the text for this control"
answer dialog "Set Grid Column Text" set "Text:" "Customer's Name" press ok
rclick @st_1
dump form
dump rowsheet @rs_grid
saveas w_grid "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_grid
dump form
dump rowsheet @rs_grid
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
split_form_dumps make.out
grep -q '^  column cust_name band 2 ' form1.txt || { cat make.out; exit 1; }
if grep -q ' cust_name ' form2.txt; then echo "Delete left cust_name"; cat make.out; exit 1; fi
[ "$(wc -l < form2.txt)" -eq "$(($(wc -l < form1.txt) - 2))" ] || { echo "Delete left the heading"; cat make.out; exit 1; }
grep -q '^  column cust_name band 2 at 0 ' form3.txt || { cat make.out; exit 1; }
grep -q '^  text st_1 band 1 at 0 ' form3.txt || { cat make.out; exit 1; }
if grep -q 'selected' form3.txt; then echo "the new grid column is selected"; cat make.out; exit 1; fi
cmp form2.txt form4.txt || { echo "Undo did not take the column and its heading away"; cat make.out; exit 1; }
sed -n '/^> dump rowsheet/,/^> saveas/p' make.out | sed '1d;$d' > before.txt
sed -n '/^> dump rowsheet/,$p' reopen.out | sed '1d' > after.txt
grep -q 'column(name=cust_name band=detail id=2 x="0" y="8" .*border="0" color="255"' before.txt || { cat before.txt; exit 1; }
grep -q 'text(name=st_1 band=header .*text="Customer'"'"'s Name"' before.txt || { cat before.txt; exit 1; }
grep -q 'detail(height=60' before.txt || { cat before.txt; exit 1; }
grep -q 'column(name=cust_id .*height="44"' before.txt || { cat before.txt; exit 1; }
cmp before.txt after.txt || { diff before.txt after.txt; exit 1; }
# The loading reads the header band before the detail band, so the objects are compared by name.
sed -n '/^> dump form/,/^> dump rowsheet/p' reopen.out | sed -n '/^  /p' | sort > reopened.txt
sed 's/ selected$//' form5.txt | sort | cmp - reopened.txt || { diff form5.txt reopened.txt; exit 1; }
echo "form grid session: ok"
