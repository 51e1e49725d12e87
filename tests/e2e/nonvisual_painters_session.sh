#!/bin/sh
# The non-visual object list in the painters of a non-visual user object and of the application,
# through `qxhost run`: the list ends with the painted object itself; Insert > Object adds a data
# store and a transaction, the data store is renamed through the property list's Name, the
# transaction deleted from its popup menu, brought back with Edit > Undo ("Control Delete") and
# deleted again. Saved, closed and reopened, each object holds the renamed data store alone, and
# the painted object is still listed last. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
settings="--ini $dir/qx.ini --keys $dir/keys.ini"
# The steps on the list of an open painter, then saved (as NAME when one is given) and closed.
edit_list() {
    cat <<STEPS
command "View>Non-Visual Object List"
command "Insert>Object>DataStore"
command "Insert>Object>Transaction"
dump list WSNC
item "datastore_1" in WSNC
property Name "ds_orders"
view WSNC
answer popup "Delete"
item "transaction_1" rclick in WSNC
expect undo "Control Delete"
command "Edit>Undo"
dump list WSNC
answer popup "Delete"
item "transaction_1" rclick in WSNC
dump list WSNC
STEPS
    if [ -n "${1:-}" ]; then echo "saveas $1"; else echo save; fi
    echo close
}
{
    echo 'application a_nv nv.qxl'
    echo 'new userobject cnv'
    edit_list n_nv
    echo 'open userobject n_nv'
    echo 'command "View>Non-Visual Object List"'
    echo 'dump list WSNC'
    echo 'close'
    echo 'open application'
    edit_list
    echo 'open application'
    echo 'command "View>Non-Visual Object List"'
    echo 'dump list WSNC'
    echo 'close'
} > nv.qxs
run_session nv.qxs first.out $settings
rm -f nv.qxl qx.ini keys.ini
"$host" run nv.qxs --module "$module" $settings > second.out
cmp first.out second.out
# Reopened, each object lists the renamed data store, then itself, selected.
reopened() { sed -n "/^> open $1/,/^> close/p" first.out | grep -v '^>' | grep -v '^painter:'; }
test "$(reopened 'userobject n_nv')" = "$(printf '23   ds_orders\tdatastore\n23 * n_nv\tnonvisualobject')" || { cat first.out; exit 1; }
test "$(reopened application | tail -2)" = "$(printf '23   ds_orders\tdatastore\n- * a_nv\tapplication')" || { cat first.out; exit 1; }
echo "non-visual painters session: ok"
