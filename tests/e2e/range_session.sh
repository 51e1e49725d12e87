#!/bin/sh
# A value out of the range of its member's type is refused by the compile step with its line
# and the value, on import and when a painter saves; the library is left as it was.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > make.qxs <<'SESSION'
library r.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
saveas w_range
close
SESSION
run_session make.qxs make.out
"$host" library export r.qxl w_range.srw > w_range.srw
grep -q 'integer TabOrder = 10' w_range.srw
line=$(tr -d '\r' < w_range.srw | grep -n 'integer TabOrder = 10' | cut -d: -f1)
sed 's/integer TabOrder = 10/integer TabOrder = 99980/' w_range.srw > w_far.srw
"$host" library import r.qxl w_range.srw w_far.srw > import.out 2>&1 && { cat import.out; exit 1; }
grep -qF "w_far.srw($line): The value 99980 of TabOrder is out of the range of integer (from -32768 to 32767)." import.out \
    || { cat import.out; exit 1; }
"$host" library export r.qxl w_range.srw | cmp - w_range.srw
echo "range session: ok"
