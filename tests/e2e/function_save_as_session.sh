#!/bin/sh
# A new global function through `qxhost run`: declared field by field, its body written, saved
# as f_add; its body changed and saved as f_sub, which renames the function in its declaration
# pane and stores it under the new name while f_add keeps its own entry. Closed and reopened,
# both functions show their own body and declaration, and the stored entries hold them. Two runs
# print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > functions.qxs <<'SESSION'
library f.qxl
new function
choose return "long"
field name "f_add"
field argname 1 "ai_a"
key tab
field argname 2 "ai_b"
field script
key ctrl+a
type "return ai_a + ai_b"
saveas f_add "Adds two numbers"
expect caption "f_add(integer ai_a, integer ai_b) returns long - Function"
field script
key ctrl+a
type "return ai_a - ai_b"
saveas f_sub "Subtracts"
expect caption "f_sub(integer ai_a, integer ai_b) returns long - Function"
dump prototype
close
open function f_add
expect script "return ai_a + ai_b"
expect caption "f_add(integer ai_a, integer ai_b) returns long - Function"
close
open function f_sub
expect script "return ai_a - ai_b"
dump prototype
dump entry f_sub.srf
dump entry f_add.srf
close
SESSION

run_session functions.qxs first.out
rm f.qxl
"$host" run functions.qxs --module "$module" > second.out
cmp first.out second.out
grep -qF 'global function long f_sub (integer ai_a, integer ai_b);return ai_a - ai_b' first.out || { cat first.out; exit 1; }
grep -qF 'global function long f_add (integer ai_a, integer ai_b);return ai_a + ai_b' first.out || { cat first.out; exit 1; }
