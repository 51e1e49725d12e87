#!/bin/sh
# A form column's edit style and display format through `qxhost run`: the city column becomes a
# checkbox with its text and data values, the id column gets a number format whose sample the
# property list shows, and a computed field placed beside them gets a text expression with a text
# format, then a number expression through the expression dialog, after which it offers the
# number formats and shows a number sample; saved, closed and opened again, the entries show the
# same values and the rowsheet holds the checkbox, the formats and the expression.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
click @city
property EditStyle "CheckBox"
property Checkbox.text "Local"
property Checkbox.on "Y"
property Checkbox.off "N"
expect property Checkbox.text "Local"
click @cust_id
property Format "#,##0"
expect property SampleFormat "1,235"
command "Insert>Computed Field"
click 300 150
property Expression "cust_name + ' of ' + city"
property Format "[General]"
expect property SampleFormat "ABCDEFG"
answer dialog "Modify Expression" set 101 "cust_id * 2" press ok
property Expression press
expect property Expression "cust_id * 2"
click @cust_id
click @cc_1
expect property SampleFormat "1234.5678"
property Format "#,##0.00"
expect property SampleFormat "1,234.57"
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
click @city
expect property EditStyle "CheckBox"
expect property Checkbox.text "Local"
expect property Checkbox.on "Y"
expect property Checkbox.off "N"
click @cust_id
expect property Format "#,##0"
expect property SampleFormat "1,235"
click @cc_1
expect property Expression "cust_id * 2"
expect property Format "#,##0.00"
expect property SampleFormat "1,234.57"
dump rowsheet @rs_freeform
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
grep -q 'column(name=city .*edit.style=checkbox' reopen.out || { cat reopen.out; exit 1; }
grep -q 'name=city .*values="Local~tY/Local~tN"' reopen.out || grep -q 'values="Local~tY/Local~tN"' reopen.out || { cat reopen.out; exit 1; }
grep -q 'column(name=cust_id .*format="#,##0"' reopen.out || { cat reopen.out; exit 1; }
grep -q 'compute(name=cc_1 .*expression="cust_id \* 2" .*format="#,##0.00"' reopen.out || { cat reopen.out; exit 1; }
echo "column properties session: ok"
