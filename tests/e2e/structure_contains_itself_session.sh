#!/bin/sh
# A global structure whose member is another global structure that holds it, at once or through
# a third, would contain itself: the structure painter refuses its save with a message box naming
# the member, nothing is stored, and the structure reopens as it was stored. The import refuses
# such a text with the same reason and keeps the stored entry.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > make.qxs <<'SESSION'
library s.qxl
new structure
cell 1 type
type "long"
key tab
type "x"
key tab
saveas s_a
close
new structure
cell 1 type
type "s_a"
key tab
type "inner"
key tab
saveas s_b
close
new structure
cell 1 type
type "s_b"
key tab
type "middle"
key tab
saveas s_c
close
SESSION
run_session make.qxs make.out

cat > ring.qxs <<'SESSION'
library s.qxl
open structure s_a
cell 2 type
type "s_b"
key tab
type "loop"
key tab
expect messagebox "The structure s_a contains itself through its member loop."
answer messagebox ok
save refused "The structure s_a contains itself through its member loop."
expect modified yes
cell 2 type
type "s_c"
key tab
expect messagebox "The structure s_a contains itself through its member loop."
answer messagebox ok
save refused "contains itself through its member loop"
cell 2 type
type "string"
key tab
save
close
open structure s_a
expect members "long x" "string loop"
close
SESSION
run_session ring.qxs ring.out
"$host" library export s.qxl s_a.srs | tr -d '\r' | grep -q 's_b\|s_c' && { echo "a structure that contains itself was stored"; exit 1; }

printf 'global type s_a from structure\r\ns_c back\r\nend type\r\n' > s_a.srs
if "$host" library import s.qxl s_a.srs s_a.srs > out.txt 2> err.txt; then echo "the import stored s_a holding s_c"; exit 1; fi
grep -qF "The structure s_a contains itself through its member back." err.txt || { cat err.txt; exit 1; }
"$host" library export s.qxl s_a.srs | tr -d '\r' | grep -q 'string.*loop' || { echo "the refused import changed s_a"; exit 1; }
echo "structure contains itself session: ok"
