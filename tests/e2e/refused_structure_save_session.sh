#!/bin/sh
# A structure with two members of one name is refused at the moment of saving: the status line
# keeps the reason, nothing is stored, and once the name is mended the save stores it.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > duplicate.qxs <<'SESSION'
library s.qxl
new structure
cell 1 type
type "long"
key tab
type "x"
key tab
type "long"
key tab
type "x"
key tab
saveas s_dup refused "Duplicate variable name."
expect status "Duplicate variable name."
expect modified yes
cell 2 name
type "y"
key tab
saveas s_dup
close
open structure s_dup
expect members "long x" "long y"
SESSION
run_session duplicate.qxs duplicate.out
