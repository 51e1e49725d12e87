#!/bin/sh
# A rubber band from outside the rowsheet selects the form objects it touches. Form objects
# copied and pasted: a column whose name is taken is pasted under the name typed in
# "Paste Control Name Conflict" with every attribute of the copy, a line likewise (Undo takes it
# away, Redo brings it back), and each is selected; a paste cancelled in the dialog pastes nothing. Saved, closed and opened again, the
# form lists the same objects and its rowsheet is the one saved.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
drag 1 1 100 70
dump form
command "Insert>Line"
click 20 100
click @cust_name
property color "255"
command "Edit>Copy"
answer dialog "Paste Control Name Conflict" set "Unique Control Name:" "name_copy" press ok
command 1264
dump form
answer dialog "Paste Control Name Conflict" press cancel
command 1264
click @ln_1
command "Edit>Copy"
answer dialog "Paste Control Name Conflict" set "Unique Control Name:" "ln_copy" press ok
command 1264
command "Edit>Undo"
dump form
command "Edit>Redo"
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
split_form_dumps make.out
[ "$(grep ' selected$' form1.txt | cut -d' ' -f4 | sort | tr '\n' ' ')" = "cust_id cust_id_t cust_name cust_name_t " ] ||
    { echo "the rubber band selected other objects"; cat make.out; exit 1; }
grep -q '^  column name_copy band 2 at .* selected$' form2.txt || { cat make.out; exit 1; }
[ "$(grep -c '^  column name_copy ' form3.txt)" = 1 ] || { echo "the cancelled paste pasted"; cat make.out; exit 1; }
if grep -q ' ln_copy ' form3.txt; then echo "Undo left the pasted line"; cat make.out; exit 1; fi
grep -q '^  line ln_copy band 2 at ' form4.txt || { echo "Redo did not paste the line again"; cat make.out; exit 1; }
sed -n '/^> dump rowsheet/,/^> saveas/p' make.out | sed '1d;$d' > before.txt
sed -n '/^> dump rowsheet/,$p' reopen.out | sed '1d' > after.txt
grep -q 'column(name=name_copy band=detail id=2 .*color=255' before.txt || { cat before.txt; exit 1; }
grep -q 'line(name=ln_copy band=detail .*pen.style="0"' before.txt || { cat before.txt; exit 1; }
cmp before.txt after.txt || { diff before.txt after.txt; exit 1; }
sed -n '/^> dump form/,/^> dump rowsheet/p' reopen.out | sed -n '/^  /p' > reopened.txt
sed 's/ selected$//' form4.txt | cmp - reopened.txt || { diff form4.txt reopened.txt; exit 1; }
echo "form paste session: ok"
