#!/bin/sh
# A graph's own Axis and Text entries in the property list: the title and the graph type are
# changed, an axis label and the Values axis's major divisions are typed, the divisions are
# undone; the Values axis text gets a display expression through the expression dialog, a
# display format from the list of the connection's formats and a character set, which its
# entries show again after another text object and a new face (undone); what is kept survives a
# save, a close and a reopen. Each group of entries shows once, its entries in their order.
set -eu
. "$(dirname "$0")/lib/graph_window.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
graph_window_source w_g.srw 'Values.MajorDivisions=2'
"$host" library create g.qxl > /dev/null
"$host" library import g.qxl w_g.srw w_g.srw > /dev/null
cat > change.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
property Title "Sales by month"
property GraphType "colgraph!"
property Label "Months"
expect undo "Property Change"
property Axis "Value"
property MajorDivisions "5"
expect property MajorDivisions "5"
command "Edit>Undo"
expect property MajorDivisions "2"
property TextObject "Value Axis Text"
answer dialog "Modify Expression" set 101 "value * 100" press ok
property DisplayExpression press
expect property DisplayExpression "value * 100"
property Format press
property Format "#,##0.00"
expect property Format "#,##0.00"
property FontCharSet "2"
property TextObject "Title"
expect property FontCharSet "0"
property TextObject "Value Axis Text"
expect property FontCharSet "2"
property FaceName "Courier New"
expect property FaceName "Courier New"
expect property FontCharSet "2"
expect undo "Property Change"
command "Edit>Undo"
expect property FaceName ""
expect property FontCharSet "2"
save
close
SESSION
run_session change.qxs change.out
"$host" library export g.qxl w_g.srw | tr -d '\r' > saved.txt
for line in 'string Title = "Sales by month"' 'Category.Label="Months"' \
    'Values.MajorDivisions=2' 'Values.DispAttr.DisplayExpression="value * 100"' 'Values.DispAttr.Format="#,##0.00"' \
    'Values.DispAttr.FontCharSet=Symbol!'; do
    grep -qxF "$line" saved.txt || { echo "missing after the save: $line"; cat saved.txt; exit 1; }
done
cat > reopen.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
dump properties
expect property Title "Sales by month"
expect property GraphType "colgraph!"
expect property Label "Months"
property Axis "Value"
expect property MajorDivisions "2"
expect property Label ""
property TextObject "Value Axis Text"
expect property DisplayExpression "value * 100"
expect property Format "#,##0.00"
expect property FontCharSet "2"
close
SESSION
run_session reopen.qxs reopen.out
# Each group of the list shows once, its entries by their order (RoundToUnit after RoundTo).
grep '^\[' reopen.out > groups.txt
printf '%s\n' '[General]' '[Axis]' '[Text]' '[Properties]' | cmp - groups.txt || { cat reopen.out; exit 1; }
grep -A1 '^  RoundTo (RoundTo)' reopen.out | grep -q '^  RoundToUnit (RoundToUnit)' || { cat reopen.out; exit 1; }
echo "graph entries session: ok"
