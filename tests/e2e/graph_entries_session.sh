#!/bin/sh
# A graph's own Axis and Text entries in the property list: the title and the graph type are
# changed, an axis label and the Values axis's major divisions are typed, the divisions are
# undone, and what is kept survives a save, a close and a reopen.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf '%s\r\n' 'global type w_g from window' 'end type' 'type gr_1 from graph within w_g' 'end type' \
    'global type w_g from window' 'integer Width = 2493' 'integer Height = 1408' 'gr_1 gr_1' 'end type' 'global w_g w_g' \
    'on w_g.create' 'this.gr_1=create gr_1' 'this.Control[]={this.gr_1}' 'end on' 'on w_g.destroy' 'destroy(this.gr_1)' 'end on' \
    'type gr_1 from graph within w_g' 'integer X = 100' 'integer Y = 100' 'integer Width = 700' 'integer Height = 500' \
    'grgraphtype GraphType = bargraph!' 'string Title = "Sales"' 'end type' \
    'on gr_1.create' 'TitleDispAttr = create grDispAttr' 'LegendDispAttr = create grDispAttr' 'PieDispAttr = create grDispAttr' \
    'Series = create grAxis' 'Series.DispAttr = create grDispAttr' 'Series.LabelDispAttr = create grDispAttr' \
    'Category = create grAxis' 'Category.DispAttr = create grDispAttr' 'Category.LabelDispAttr = create grDispAttr' \
    'Values = create grAxis' 'Values.DispAttr = create grDispAttr' 'Values.LabelDispAttr = create grDispAttr' \
    'Values.MajorDivisions=2' 'end on' > w_g.srw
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
save
close
SESSION
"$host" run change.qxs --module "$module" > change.out || { cat change.out; exit 1; }
"$host" library export g.qxl w_g.srw | tr -d '\r' > saved.txt
for line in 'string Title = "Sales by month"' 'Category.Label="Months"' \
    'Values.MajorDivisions=2'; do
    grep -qxF "$line" saved.txt || { echo "missing after the save: $line"; cat saved.txt; exit 1; }
done
cat > reopen.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
expect property Title "Sales by month"
expect property GraphType "colgraph!"
expect property Label "Months"
property Axis "Value"
expect property MajorDivisions "2"
expect property Label ""
close
SESSION
"$host" run reopen.qxs --module "$module" > reopen.out || { cat reopen.out; exit 1; }
echo "graph entries session: ok"
