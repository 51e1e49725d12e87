#!/bin/sh
# A rubber band on a grid form, drawn from below the rows up over the columns but not their
# headings, selects the three columns; the style bar's text colour colours them in one step,
# which Undo takes back and Redo gives again. Saved, closed and opened again, the columns keep
# the colour and the headings theirs.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Grid" cust_id cust_name city
cat >> make.qxs <<'SESSION'
drag 500 100 1 48
dump form
stylebar textcolor 255
expect undo "Property Change"
command "Edit>Undo"
dump rowsheet @rs_grid
command "Edit>Redo"
dump rowsheet @rs_grid
saveas w_grid "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_grid
dump rowsheet @rs_grid
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
[ "$(sed -n '/^> dump form/,/^> stylebar/p' make.out | grep ' selected$' | cut -d' ' -f3,4 | sort | tr '\n' ' ')" = \
    "column city column cust_id column cust_name " ] || { echo "the rubber band did not select the three columns alone"; cat make.out; exit 1; }
awk '/^> dump rowsheet/{n++; on=1; next} /^> /{on=0} on {print > ("rowsheet" n ".txt")}' make.out
if grep -q 'color=255' rowsheet1.txt; then echo "Undo left a colour"; cat rowsheet1.txt; exit 1; fi
for column in cust_id cust_name city; do
    grep -q "column(name=$column .*color=255" rowsheet2.txt || { echo "Redo did not colour $column"; cat rowsheet2.txt; exit 1; }
    grep -q "text(name=${column}_t .*color=\"0\"" rowsheet2.txt || { echo "the heading of $column changed"; cat rowsheet2.txt; exit 1; }
done
sed -n '/^> dump rowsheet/,$p' reopen.out | sed '1d' | cmp rowsheet2.txt - || { sed -n '/^> dump rowsheet/,$p' reopen.out | diff rowsheet2.txt -; exit 1; }
echo "form grid lasso session: ok"
