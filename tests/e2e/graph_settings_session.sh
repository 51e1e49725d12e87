#!/bin/sh
# A graph's own settings that its create event holds (an axis label, the title's font) open with
# the window and are saved again: they survive an open, a change of the graph and a save.
set -eu
. "$(dirname "$0")/lib/graph_window.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
graph_window_source w_g.srw 'TitleDispAttr.TextSize=-14' 'TitleDispAttr.FaceName="Arial"' 'Category.Label="Months"' 'Values.MajorGridLine=dot!'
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
run_session change.qxs change.out
"$host" library export g.qxl w_g.srw | tr -d '\r' > saved.txt
for line in 'string Title = "Sales by month"' 'TitleDispAttr.TextSize=-14' 'TitleDispAttr.FaceName="Arial"' \
    'Category.Label="Months"' 'Values.MajorGridLine=dot!'; do
    grep -qxF "$line" saved.txt || { echo "missing after the save: $line"; cat saved.txt; exit 1; }
done
echo "graph settings session: ok"
