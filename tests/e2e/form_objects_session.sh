#!/bin/sh
# The objects of a form's rowsheet: a new free form lists its columns and their labels with
# their places; a click on a column selects the column, not the rowsheet. A column recoloured
# in the property list, a column moved with the mouse and the move undone, a label's text
# typed, another column moved for good; a text placed with the StaticText tool and given its
# text, a line placed and stretched by its end, a rectangle placed and taken away with Undo.
# Saved, closed and opened again, the form lists the same objects at the same places and its
# rowsheet is the one saved.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
click @cust_name
dump form
property color "255"
click @city
drag @city 0 40
dump form
command "Edit>Undo"
click @city_t
property Text "Town:"
click @cust_id
drag @cust_id 20 8
command "Insert>StaticText"
click 240 16
property Text "Customers"
command "Insert>Line"
click 20 100
drag @ln_1:bottomright 100 0
command "Insert>Rectangle"
click 200 120
dump form
command "Edit>Undo"
dump form
click @city
command "Edit>Delete"
answer dialog "Select Column" pick "Columns:" "city" press ok
command "Insert>Column"
click 300 200
dump form
dump rowsheet @rs_freeform
saveas w_cust "Customers"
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
# The objects after each step: made; city moved; its move undone, the rest changed and placed;
# the rectangle taken away again.
split_form_dumps make.out
for name in cust_id cust_name city; do
    grep -q "^  column $name band 2 at " form1.txt || { cat make.out; exit 1; }
    grep -q "^  text ${name}_t band 2 at " form1.txt || { cat make.out; exit 1; }
done
grep -q '^  column cust_name band 2 at .* selected$' form1.txt || { cat make.out; exit 1; }
[ "$(grep -c selected form1.txt)" = 1 ] || { cat make.out; exit 1; }
at() { grep "^  $1 " "$2" | sed 's/ selected$//'; }
[ "$(at "column city" form1.txt)" != "$(at "column city" form2.txt)" ] || { echo "the drag did not move city"; cat make.out; exit 1; }
[ "$(at "column city" form1.txt)" = "$(at "column city" form3.txt)" ] || { echo "Undo did not put city back"; cat make.out; exit 1; }
[ "$(at "column cust_id" form1.txt)" != "$(at "column cust_id" form3.txt)" ] || { echo "the drag did not move cust_id"; cat make.out; exit 1; }
for object in "text st_1" "line ln_1" "rectangle r_1"; do
    grep -q "^  $object band 2 at " form3.txt || { echo "no $object placed"; cat make.out; exit 1; }
done
if grep -q ' r_1 ' form4.txt; then echo "Undo left the rectangle"; cat make.out; exit 1; fi
[ "$(at "column city" form4.txt)" != "$(at "column city" form5.txt)" ] || { echo "city was not placed anew"; cat make.out; exit 1; }
sed -n '/^> dump rowsheet/,/^> saveas/p' make.out | sed '1d;$d' > before.txt
sed -n '/^> dump rowsheet/,$p' reopen.out | sed '1d' > after.txt
grep -q 'column(name=cust_name .*color=255' before.txt || { cat before.txt; exit 1; }
grep -q 'text(name=city_t .*text="Town:"' before.txt || { cat before.txt; exit 1; }
grep -q 'text(name=st_1 band=detail .*text="Customers"' before.txt || { cat before.txt; exit 1; }
grep -q 'line(name=ln_1 band=detail' before.txt || { cat before.txt; exit 1; }
cmp before.txt after.txt || { diff before.txt after.txt; exit 1; }
sed -n '/^> dump form/,/^> dump rowsheet/p' reopen.out | sed -n '/^  /p' > reopened.txt
sed 's/ selected$//' form5.txt | cmp - reopened.txt || { diff form5.txt reopened.txt; exit 1; }
echo "form objects session: ok"
