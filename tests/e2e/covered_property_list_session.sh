#!/bin/sh
# The control list shares its place with the property list: a control clicked in the list, the
# window saved, closed and reopened, the painter shows the property list in front (the layout
# remembers the tab a person brought forward last) and a property is set on the reopened
# control; with the control list brought forward by its View command, `property` clicks the
# property list's tab first, as a person does.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > covered.qxs <<'SESSION'
library c.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
click @cb_1
property Text "Go"
saveas w_covered "covered"
close
open window w_covered
dump layout
click @cb_1
property Text "Stop"
command "View>Control List"
property Width "500"
save
close
open window w_covered
click @cb_1
dump properties
close
SESSION
"$host" run covered.qxs --module "$module" > covered.out 2> covered.err || { cat covered.out covered.err; exit 1; }
# The side tabs reopened with the property list (their first tab) shown.
grep -qx 'QXTV{.*QXTB{1 QXPL{0 0}WSCL{0 }WSNC{0 }0 }30 }' covered.out || { cat covered.out; exit 1; }
grep -qx '  Text (Text) = Stop' covered.out || { cat covered.out; exit 1; }
grep -qx '  Width (Width) = 500' covered.out || { cat covered.out; exit 1; }
echo "covered property list session: ok"
