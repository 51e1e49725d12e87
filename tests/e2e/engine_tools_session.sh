#!/bin/sh
# The Insert > Control tools of the rowsheet and the graph, once refused, place their controls
# beside the others, and the window saves them with their type blocks.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > pending.qxs <<'SESSION'
library p.qxl
new window
command "Insert>Control>RowSheet"
click 10 10
command "Insert>Control>Graph"
click 10 150
command "Insert>Control>CommandButton"
click 200 10
expect controls @cb_1 @gr_1 @rs_1
saveas w_p "p"
SESSION
run_session pending.qxs pending.out
"$host" library export p.qxl w_p.srw | tr -d '\r' | grep '^type ' > types.txt
printf 'type %s\n' 'cb_1 from commandbutton within w_p' 'gr_1 from graph within w_p' 'rs_1 from rowsheet within w_p' \
    'cb_1 from commandbutton within w_p' 'gr_1 from graph within w_p' 'rs_1 from rowsheet within w_p' | expect_same types.txt
echo "engine tools session: ok"
