#!/bin/sh
# The form painter edits a free form where its rowsheet draws it. A click on a drawn field
# selects it; a field dragged down and back stands where it stood, also once saved. Every form
# tool places its object where it is clicked, and the picture of the layout shows the object in
# its rectangle (not only the painter's record of it). Saved, closed and opened again, every
# object stands and is drawn where it was.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
dump drawn @cust_name
click @cust_name
dump form
drag @cust_name 0 16
dump form
drag @cust_name 0 24
drag @cust_name 0 -24
dump form
click @city
command "Edit>Delete"
command "Insert>StaticText"
click 390 20
command "Insert>Line"
click 390 70
command "Insert>Oval"
click 450 20
command "Insert>Rectangle"
click 450 70
command "Insert>RoundRectangle"
click 20 110
command "Insert>Picture"
click 80 110
command "Insert>Computed Field"
click 140 110
answer dialog "Select Column" pick "Columns:" "city" press ok
command "Insert>Column"
click 250 110
dump form
dump drawn @st_1
dump drawn @ln_1
dump drawn @ov_1
dump drawn @r_1
dump drawn @rr_1
dump drawn @p_1
dump drawn @cc_1
dump drawn @city
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump form
dump drawn @st_1
dump drawn @ln_1
dump drawn @ov_1
dump drawn @r_1
dump drawn @rr_1
dump drawn @p_1
dump drawn @cc_1
dump drawn @city
dump drawn @cust_name
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
split_form_dumps make.out
# The drawn field under the pointer is the one the click selects.
drawn() { sed -n "s/^drawn $1 at .*: \([0-9]*\) of .*/\1/p" "$2"; }
[ "$(drawn cust_name make.out | head -1)" -gt 20 ] || { echo "cust_name is not drawn where the painter has it"; cat make.out; exit 1; }
[ "$(grep ' selected$' form1.txt)" = "$(grep '^  column cust_name ' form1.txt)" ] || { echo "the click did not select cust_name"; cat make.out; exit 1; }
# The first drag lands on the grid; down and back again gives the same place.
at() { grep "^  $1 " "$2" | sed 's/ selected$//'; }
[ "$(at "column cust_name" form1.txt)" != "$(at "column cust_name" form2.txt)" ] || { echo "the drag did not move cust_name"; cat make.out; exit 1; }
[ "$(at "column cust_name" form2.txt)" = "$(at "column cust_name" form3.txt)" ] || { echo "a drag and its reverse moved cust_name"; cat make.out; exit 1; }
# Each placed object is drawn in its rectangle, which begins where it was clicked.
for placed in "st_1 390 20" "ln_1 390 70" "ov_1 450 20" "r_1 450 70" "rr_1 20 110" "p_1 80 110" "cc_1 140 110" "city 250 110"; do
    set -- $placed
    grep -q "^drawn $1 at $2 $3 " make.out || { echo "$1 does not stand where it was placed"; cat make.out; exit 1; }
    for out in make.out reopen.out; do
        [ "$(drawn "$1" $out)" -gt 10 ] || { echo "$1 is not drawn where it stands ($out)"; cat $out; exit 1; }
    done
done
sed -n '/^> dump form/,/^> dump drawn/p' reopen.out | sed -n '/^  /p' > reopened.txt
sed 's/ selected$//' form4.txt | cmp - reopened.txt || { echo "the places changed on the way through the library"; diff form4.txt reopened.txt; exit 1; }
echo "form coordinates session: ok"
