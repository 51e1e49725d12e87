#!/bin/sh
# The form painter's own commands on a form object: "Display grid lines" (40106) switches the
# rowsheet's grid lines on and off again, "Equal criteria is required" (40100) turns the column's
# setting over, Autosize Height (1808) gives a column and a text "yes" and takes it back with
# "no"; a text placed before the style bar holds a font takes the painter's default font. With
# nothing selected the form's property list offers the names a form does not let the user set
# read-only. What was set survives a save, a close and a reopen.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
command "Insert>StaticText"
click 400 20
click @cust_name
command 40106
command 40100
command 1808
click @city_t
command 1808
command 1808
click @city
command 40106
command 40106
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
new_form_session grid.qxs "Grid" cust_id cust_name
echo 'dump properties' >> grid.qxs
run_session make.qxs make.out
run_session reopen.qxs reopen.out
run_session grid.qxs grid.out
for name in Tag Enabled MinBox MaxBox Resizable ControlMenu Icon ToolbarVisible ToolbarAlignment; do
    grep -q "^  $name ($name) = .* (read-only)$" grid.out || { echo "$name is offered editable"; cat grid.out; exit 1; }
done
for out in make.out reopen.out; do
    grep -q '^rowsheet(.*grid.lines=1' $out || { echo "no grid lines ($out)"; cat $out; exit 1; }
    grep -q '^column(name=cust_name .*criteria.required=yes' $out || { echo "criteria not required ($out)"; cat $out; exit 1; }
    grep -q '^column(name=cust_name .*height.autosize="yes"' $out || { echo "cust_name not autosized ($out)"; cat $out; exit 1; }
    grep -q '^text(name=city_t .*height.autosize="no"' $out || { echo "city_t autosized ($out)"; cat $out; exit 1; }
    grep -q '^text(name=st_1 .*font.face="Arial"' $out || { echo "the text took no font ($out)"; cat $out; exit 1; }
    if grep -q 'font.face=""\|font.height="0"' $out; then echo "an object without a font ($out)"; cat $out; exit 1; fi
done
echo "form commands session: ok"
