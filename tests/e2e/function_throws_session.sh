#!/bin/sh
# A global function's Throws is stored with it: the entry's declaration names the thrown class,
# and the function reopens with it in the prototype pane.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > throws.qxs <<'SESSION'
library f.qxl
new function
choose return "integer"
field name "f_t"
field throws "throwable"
field script
key ctrl+a
type "return 1"
saveas f_t
close
open function f_t
dump prototype
dump entry f_t.srf
close
SESSION
run_session throws.qxs throws.out
grep -qxF '  throws "throwable" enabled' throws.out || { cat throws.out; exit 1; }
grep -qxF 'global function integer f_t () throws throwable;return 1' throws.out || { cat throws.out; exit 1; }
