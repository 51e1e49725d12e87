#!/bin/sh
# The application's own properties in the property list: DisplayName and the other application
# properties shown and set, kept by save and reopen, AppName shown read-only; a standard class
# user object derived from transaction shows the transaction's properties.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
settings="--ini $dir/qx.ini --keys $dir/keys.ini"
cat > app.qxs <<'SESSION'
application a_demo a.qxl
open application
expect property MicroHelpDefault "Ready"
property DisplayName "The demo"
property ToolbarText "true"
save
close
open application
expect property DisplayName "The demo"
expect property ToolbarText "true"
dump properties
close
library a.qxl
answer dialog select "Types:" "transaction" press ok
new userobject snv
property DBMS "ODBC"
property AutoCommit "true"
saveas n_tr
close
open userobject n_tr
expect property DBMS "ODBC"
expect property AutoCommit "true"
close
SESSION
run_session app.qxs app.out $settings
grep -q '^ *AppName (AppName) = ' app.out || { cat app.out; exit 1; }

cat > name.qxs <<'SESSION'
application a_demo a.qxl
open application
property AppName "other"
SESSION
"$host" run name.qxs --module "$module" $settings > name.out 2>&1 && { cat name.out; exit 1; }
grep -q 'AppName is read-only' name.out || { cat name.out; exit 1; }
echo "application properties session: ok"
