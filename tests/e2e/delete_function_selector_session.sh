#!/bin/sh
# After Delete Function the view shows an untitled empty script and its selector names no
# function, so picking the other function shows it; the window saved then has only that one.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > delete.qxs <<'SESSION'
library o.qxl
new window
command "View>Script"
command "Insert>Function"
field name "of_a"
field script
type "return 1"
command "Insert>Function"
field name "of_b"
field script
type "return 2"
saveas w_del
answer popup "Delete Function"
rclick script
dump script
script function of_a
expect script "return 1"
save
close
open window w_del
dump entry w_del.srw
close
SESSION
run_session delete.qxs delete.out
# The selector's scripts list names no function once the one shown is deleted.
grep -A2 -F '> dump script' delete.out | grep -q '^selector "[^"]*" "" ' || { cat delete.out; exit 1; }
grep -F 'function' delete.out | grep -v '^>' | grep -qF 'of_b' && { cat delete.out; exit 1; }
exit 0
