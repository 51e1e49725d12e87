#!/bin/sh
# File > Print of the function painter follows the function's script, as Ctrl+P does: grayed
# while the script is empty, enabled once it holds text (the declaration view beside it, whose
# editor is empty, does not gray it), and again after save, close and reopen, where Print
# prints the function's report with its body.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > print.qxs <<'SESSION'
library f.qxl
new function
choose return "integer"
field name "f_p"
field argname 1 "ai_n"
field script
key ctrl+a
key delete
expect command "File>Print" grayed
type "return ai_n * 2"
expect command "File>Print" enabled
saveas f_p
close
open function f_p
expect command "File>Print" enabled
print f_p.pdf
expect printed f_p.pdf pages 1
close
SESSION
run_session print.qxs print.out
grep -qxF 'Function    :  f_p' f_p.txt || { cat f_p.txt; exit 1; }
grep -qxF 'return ai_n * 2' f_p.txt || { cat f_p.txt; exit 1; }
if grep -q '^modal:' print.out; then cat print.out; exit 1; fi
echo "function print session: ok"
