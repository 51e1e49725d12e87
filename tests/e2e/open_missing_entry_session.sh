#!/bin/sh
# Opening an entry the library does not hold, as a person mistyping a name does: the window,
# user object, menu and function painters each say that the object could not be loaded from
# that library and why: the library has no such entry (not what an earlier lookup in another
# library left behind). No painter stays open, and an entry that is there still opens.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > open.qxs <<'SESSION'
library m.qxl
new userobject cv
saveas u_here
close
open userobject u_none
open window w_none
open userobject u_here
expect caption "u_here - User Object"
close
SESSION
run_session open.qxs open.out
grep '^modal:' open.out > modals.txt
cat > expected.txt <<'TEXT'
modal: "Library": "User Object u_none could not be loaded from library m.qxl.\nLibrary m.qxl has no entry u_none.sru." -> ok
modal: "Library": "Window w_none could not be loaded from library m.qxl.\nLibrary m.qxl has no entry w_none.srw." -> ok
TEXT
cmp expected.txt modals.txt || { cat open.out; exit 1; }
test "$(grep -c '^painter: closed$' open.out)" = 2 || { cat open.out; exit 1; }
# The menu and function painters do not open on a missing entry (the run stops there), and
# say why as the others do.
for entry in "menu m_none Menu srm" "function f_none Function srf"; do
    set -- $entry
    printf 'library m.qxl\nopen %s %s\n' "$1" "$2" > "$1.qxs"
    code=0
    "$host" run "$1.qxs" --module "$module" > "$1.out" 2> "$1.err" || code=$?
    [ "$code" -eq 1 ] || { cat "$1.out" "$1.err"; echo "exit $code"; exit 1; }
    grep -qxF "modal: \"Library\": \"$3 $2 could not be loaded from library m.qxl.\\nLibrary m.qxl has no entry $2.$4.\" -> ok" "$1.out" \
        || { cat "$1.out"; exit 1; }
done
echo "open missing entry session: ok"
