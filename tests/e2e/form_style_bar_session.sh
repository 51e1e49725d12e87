#!/bin/sh
# The style bar and the tab order on a free form's objects: a text and a column selected
# together take bold, a size, centre alignment and a colour from the style bar, each one undo
# step (the last undone and redone); in tab-order mode a column clicked and given a number moves
# in the order, and leaving the mode renumbers the columns 10, 20, 30 and hands the order to the
# rowsheet. Saved, closed and opened again, the rowsheet keeps all of it.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
click @city_t
click @cust_name ctrl
dump form
stylebar bold
stylebar size 12
stylebar center
stylebar textcolor 255
expect undo "Property Change"
command "Edit>Undo"
command "Edit>Redo"
command "Format>Tab Order"
click @city
type "5"
command "Format>Tab Order"
dump rowsheet @rs_freeform
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump rowsheet @rs_freeform
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
sed -n '/^> dump form/,/^> stylebar/p' make.out | grep -c ' selected$' | grep -qx 2 || { echo "the text and the column are not both selected"; cat make.out; exit 1; }
sed -n '/^> dump rowsheet/,/^> saveas/p' make.out | sed '1d;$d' > before.txt
sed -n '/^> dump rowsheet/,$p' reopen.out | sed '1d' > after.txt
for name in city_t cust_name; do
    line=$(grep "(name=$name " before.txt) || { cat before.txt; exit 1; }
    for attribute in 'font.weight=700' 'font.height=-16' 'alignment=2' 'color=255'; do
        case "$line" in *" $attribute"*) ;; *) echo "$name lacks $attribute: $line"; exit 1 ;; esac
    done
done
tab() { grep "column(name=$1 " before.txt | sed -n 's/.* tabsequence=\([0-9]*\).*/\1/p'; }
[ "$(tab city)" = 10 ] && [ "$(tab cust_id)" = 20 ] && [ "$(tab cust_name)" = 30 ] || { echo "tab order: city $(tab city) cust_id $(tab cust_id) cust_name $(tab cust_name)"; cat before.txt; exit 1; }
cmp before.txt after.txt || { diff before.txt after.txt; exit 1; }
echo "form style bar session: ok"
