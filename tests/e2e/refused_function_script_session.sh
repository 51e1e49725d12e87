#!/bin/sh
# A global function's script that does not compile never reaches its class: Save refuses it with
# the fault in the message pane, the function stays modified, and once the change is discarded
# (No to "Save changes?") the function reopens in the same run with its last good body. A later
# change of the declaration alone then stores that good body under the new declaration, and the
# entry still opens. The fault's line is counted in the editor's text, not in the class text with
# its two declaration lines, and a double click on the message puts the caret there.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > refused.qxs <<'SESSION'
library f.qxl
new function
choose return "integer"
field name "f_sum"
field argname 1 "ai_a"
field script
key ctrl+a
type "return ai_a"
saveas f_sum
field script
key ctrl+home
type "if ai_a > 0 then\n"
save refused "'if' without 'end if'"
expect messages "1: 'if' without 'end if'."
key ctrl+end
dblclick message 1
expect caret 1 1
expect modified yes
answer messagebox no
close
open function f_sum
expect script "return ai_a"
expect modified no
choose type 1 "long"
save
close
open function f_sum
expect caption "f_sum(long ai_a) returns integer - Function"
expect script "return ai_a"
dump entry f_sum.srf
close
SESSION
run_session refused.qxs refused.out
grep -qF 'global function integer f_sum (long ai_a);return ai_a' refused.out || { cat refused.out; exit 1; }
[ "$(grep -c 'if ai_a > 0 then' refused.out)" = 1 ] || { cat refused.out; exit 1; }
