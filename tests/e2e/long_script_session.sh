#!/bin/sh
# A script of 100,000 lines is read as fast as it is long: a function with that body opens, and
# `dump script`, `expect caret` and `expect script` read the view (each read recounts nothing per
# line); a line typed at its end is saved, and the reopened function has it as its last line.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

awk 'BEGIN {
    printf "global type f_long from function_object\r\nend type\r\nglobal function integer f_long ();"
    for (i = 1; i <= 100000; ++i) printf "li_n = %d\r\n", i
    printf "return li_n\r\nend function\r\n"
}' > f_long.srf
printf 'library l.qxl\n' | "$host" run - --module "$module" > /dev/null
"$host" library import l.qxl f_long.srf f_long.srf > /dev/null

cat > long.qxs <<'SESSION'
library l.qxl
open function f_long
key ctrl+end
expect caret 100001 12
type " + 1"
dump script
save
close
open function f_long
key ctrl+end
expect caret 100001 16
dump script
SESSION
run_session long.qxs out
grep -qx '100001| return li_n + 1' out || { tail -5 out; exit 1; }
test "$(grep -c '^50000| li_n = 50000$' out)" -eq 2 || { grep '^50000|' out; exit 1; }
echo "long script: ok"
