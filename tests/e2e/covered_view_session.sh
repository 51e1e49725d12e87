#!/bin/sh
# Steps aimed at a view that another view covers, and `view CODE`, through `qxhost run`:
# - after the property list came over the non-visual object list (they share tabs), an item of
#   that list right-clicked brings it forward as a click on its tab does, and the popup's Delete
#   deletes; saved, closed and reopened, the window holds what was left;
# - a popup answer that the command after it did not take stops the run, naming the answer;
# - `view WSL` brings the layout view back in front of the script view (View > Layout is grayed
#   then); the layout keeps it after the window is saved and reopened; a view the painter lacks
#   stops the run;
# - the structure view and the structure list, both opened as new floating frames, open apart,
#   and the list's items are reached.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"


cat > behind.qxs <<'SESSION'
library v.qxl
new window
command "View>Non-Visual Object List"
command "Insert>Object>DataStore"
command "Insert>Object>Transaction"
item "datastore_1" in WSNC
property Name "ds_orders"
answer popup "Delete"
item "transaction_1" rclick in WSNC
expect list WSNC "ds_orders"
saveas w_nv
close
open window w_nv
view WSNC
expect list WSNC "ds_orders"
SESSION
try_session behind.qxs
expect_exit 0 ''

cat > untaken.qxs <<'SESSION'
library v.qxl
open window w_nv
answer popup "Delete"
click 5 5 in WSL
answer dialog 9100 set 1 "w_other" press ok
command "File>Save As..."
SESSION
try_session untaken.qxs
expect_exit 1 'untaken.qxs:3: answer popup: no popup menu took this answer (pick "Delete"): the command after it opened none'

cat > view.qxs <<'SESSION'
library v.qxl
open window w_nv
command "View>Script"
expect command "View>Layout" grayed
dump layout
view WSL
dump layout
command "Insert>Control>CommandButton"
click 40 40
expect controls @cb_1
save
close
open window w_nv
dump layout
view WSX
SESSION
try_session view.qxs
expect_exit 1 'view.qxs:15: view: the painter shows no view WSX'
# The layout's first tabs show the script view (1), then the layout view (0), which the reopened
# window keeps.
test "$(grep -c '^QXTV{0 QXTB{1 WSL{0 }WSS{0 [^}]*}WSEL{0 }WSFL{0 }WSV{0 [^}]*}1 }' out)" -eq 1 || { cat out; exit 1; }
test "$(grep -c '^QXTV{0 QXTB{1 WSL{0 }WSS{0 [^}]*}WSEL{0 }WSFL{0 }WSV{0 [^}]*}0 }' out)" -eq 2 || { cat out; exit 1; }

cat > floating.qxs <<'SESSION'
library v.qxl
new window
command "Insert>Structure"
type "s_point"
key tab
type "long"
key tab
type "x"
key tab
click 250 5 in WSX
command "View>Structure List"
dump views
answer popup "Add"
item s_point rclick in WSSL
type "s_size"
key tab
type "long"
key tab
type "w"
key tab
click 250 5 in WSX
expect structures s_point s_size
saveas w_st
close
open window w_st
command "View>Structure List"
expect structures s_point s_size
SESSION
try_session floating.qxs
expect_exit 0 ''
grep -qx 'WSX - visible (20,20)-(420,320)' out || { cat out; exit 1; }
grep -qx 'WSSL active visible (44,44)-(444,344)' out || { cat out; exit 1; }
echo "covered views: ok"
