#!/bin/sh
# A declaration the check refuses is never stored: while the prototype pane holds an argument
# type that does not exist, Save and Save As store nothing, the status line says why at that
# moment, and the function stays modified; a new function's entry is not made, an existing one
# keeps its old declaration, and the pane's type can then be mended and saved.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > refused.qxs <<'SESSION'
library f.qxl
new function
choose return "integer"
field name "f_bad"
field type 1 "integerx"
field argname 1 "ai_n"
expect status "Argument type integerx is not defined."
field script
key ctrl+a
type "return ai_n * 2"
saveas f_bad
expect status "Argument type integerx is not defined."
expect modified yes
field type 1 "integer"
saveas f_bad
expect modified no
field type 1 "integerx"
field script
save
expect status "Argument type integerx is not defined."
expect modified yes
answer messagebox no
close
open function f_bad
expect caption "f_bad(integer ai_n) returns integer - Function"
dump entry f_bad.srf
close
SESSION
run_session refused.qxs refused.out
grep -qxF 'global function integer f_bad (integer ai_n);return ai_n * 2' refused.out || { cat refused.out; exit 1; }
