#!/bin/sh
# The host's File menu reaches the user object and application painters: New User Object by
# kind, Open User Object... through the library's open dialog, Open Application for the current
# application; what was made there is saved and opens again.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > menu.qxs <<'SESSION'
library m.qxl
command "File>New User Object>Custom Visual"
command "Insert>Control>CommandButton"
click 40 40
saveas u_menu
close
command "File>New User Object>Custom Class"
saveas n_menu
close
answer dialog set "Name:" "u_menu" press ok
command "File>Open User Object..."
expect caption "u_menu - User Object"
expect controls @cb_1
close
answer dialog set "Name:" "n_menu" press ok
command "File>Open User Object..."
expect caption "n_menu - User Object"
close
application a_m m.qxl
command "File>Open Application"
expect caption "a_m - Application"
close
SESSION
"$host" run menu.qxs --module "$module" --ini "$dir/qx.ini" --keys "$dir/keys.ini" > menu.out || { cat menu.out; exit 1; }
"$host" library export m.qxl n_menu.sru | tr -d '\r' | head -1 | grep -qx 'global type n_menu from nonvisualobject'
echo "host file menu session: ok"
