#!/bin/sh
# A column's drop-down rowsheet and edit mask through `qxhost run`: the city column shows the
# cities of a stored form's rowsheet, chosen in "Select RowSheet", by name and keeps their code;
# the id column gets an edit mask that spins from 1 to 10. Saved, closed and opened again, the
# entries show the same values and the rowsheet holds them.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE cities (city_code VARCHAR(10) PRIMARY KEY, city_name VARCHAR(30));
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(10));
SQL
cat > cities.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "cities" pick "Columns:" "city_code" "city_name" press ok
new form
saveas w_cities "Cities"
close
SESSION
cat > make.qxs <<'SESSION'
database shop.db
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" press ok
new form
click @city
property EditStyle "DropDownRS"
answer dialog "Select RowSheet" select "RowSheets:" "w_cities@1" press ok
property ddrs.Name press
expect property ddrs.Name "w_cities@1"
property ddrs.DisplayColumn "city_name"
property ddrs.DataColumn "city_code"
click @cust_id
property EditStyle "EditMask"
expect property Editmask.Mask "###,###.00"
property Editmask.Spin "yes"
property SpinMin "1"
property SpinMax "10"
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
click @city
expect property EditStyle "DropDownRS"
expect property ddrs.Name "w_cities@1"
expect property ddrs.DisplayColumn "city_name"
expect property ddrs.DataColumn "city_code"
click @cust_id
expect property EditStyle "EditMask"
expect property Editmask.Mask "###,###.00"
expect property SpinMin "1"
expect property SpinMax "10"
dump rowsheet @rs_freeform
SESSION
for step in cities make reopen; do
    run_session $step.qxs $step.out
done
grep -q 'name=city .*edit.style=ddrs' reopen.out || { cat reopen.out; exit 1; }
grep -q 'ddrs.name="w_cities@1"' reopen.out || { cat reopen.out; exit 1; }
grep -q 'ddrs.displaycolumn="city_name"' reopen.out || { cat reopen.out; exit 1; }
grep -q 'name=cust_id .*edit.style=editmask' reopen.out || { cat reopen.out; exit 1; }
grep -q 'editmask.spin="yes" editmask.mask="###,###.00" editmask.spinrange="1~~~~10"' reopen.out || { cat reopen.out; exit 1; }
echo "column edit styles session: ok"
