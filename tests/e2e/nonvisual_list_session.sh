#!/bin/sh
# The non-visual object list through `qxhost run`: in a window painter Insert > Object adds a
# data store and a transaction to the list, each selected as it comes; the data store is renamed
# through the property list's Name, the transaction deleted from its popup menu and brought back with Edit > Undo
# ("Control Delete"), then deleted again. Saved, closed and reopened, the window holds the renamed
# data store alone. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > nv.qxs <<'SESSION'
library nv.qxl
new window
command "View>Non-Visual Object List"
command "Insert>Object>DataStore"
command "Insert>Object>Transaction"
dump list WSNC
item "datastore_1" in WSNC
property Name "ds_orders"
view WSNC
dump list WSNC
answer popup "Delete"
item "transaction_1" rclick in WSNC
expect list WSNC "ds_orders"
expect undo "Control Delete"
command "Edit>Undo"
dump list WSNC
answer popup "Delete"
item "transaction_1" rclick in WSNC
saveas w_nv
close
open window w_nv
command "View>Non-Visual Object List"
dump list WSNC
close
SESSION
run_session nv.qxs first.out
rm nv.qxl
"$host" run nv.qxs --module "$module" > second.out
cmp first.out second.out
# Reopened, the window holds the renamed data store alone.
test "$(tail -2 first.out | head -1)" = "$(printf '23   ds_orders\tdatastore')" || { cat first.out; exit 1; }
echo "non-visual list session: ok"
