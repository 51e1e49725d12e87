#!/bin/sh
# Opening a window whose layout holds a script view through `qxhost run`: the script view,
# behind the layout's tab, is given the window's own script, and the layout keeps the focus:
# Escape ends placing a control (the next click places nothing) as before the script was
# shown. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > open.qxs <<'SESSION'
library o.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
saveas w_open
close
open window w_open
command "Insert>Control>StaticText"
key escape
click 200 150
expect controls @cb_1
dump script in WSS
close
SESSION

run_session open.qxs first.out
rm o.qxl
"$host" run open.qxs --module "$module" > second.out
cmp first.out second.out
grep -qx 'caption "Script - open for w_open returns (None)"' first.out || { cat first.out; exit 1; }
