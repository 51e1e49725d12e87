#!/bin/sh
# A graph's own settings that its create event holds (an axis label, the title's font) open with
# the window and are saved again: they survive an open, a change of the graph and a save.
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
    'TitleDispAttr.TextSize=-14' 'TitleDispAttr.FaceName="Arial"' 'Category.Label="Months"' 'Values.MajorGridLine=dot!' \
    'end on' > w_g.srw
"$host" library create g.qxl > /dev/null
"$host" library import g.qxl w_g.srw w_g.srw > /dev/null
cat > change.qxs <<'SESSION'
library g.qxl
open window w_g
click @gr_1
property Title "Sales by month"
save
close
SESSION
"$host" run change.qxs --module "$module" > change.out || { cat change.out; exit 1; }
"$host" library export g.qxl w_g.srw | tr -d '\r' > saved.txt
for line in 'string Title = "Sales by month"' 'TitleDispAttr.TextSize=-14' 'TitleDispAttr.FaceName="Arial"' \
    'Category.Label="Months"' 'Values.MajorGridLine=dot!'; do
    grep -qxF "$line" saved.txt || { echo "missing after the save: $line"; cat saved.txt; exit 1; }
done
echo "graph settings session: ok"
