#!/bin/sh
# Opening an entry the library does not hold, as a person mistyping a name does: the window,
# user object, menu and function painters each say that the object could not be loaded from
# that library and why: the library has no such entry (not what an earlier lookup in another
# library left behind). No painter stays open, the run stops there with exit 1 naming the
# reason, and an entry that is there still opens.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > open.qxs <<'SESSION'
library m.qxl
new userobject cv
saveas u_here
close
open userobject u_here
expect caption "u_here - User Object"
close
SESSION
run_session open.qxs open.out
for entry in "userobject|u_none|User Object|sru" "window|w_none|Window|srw" "menu|m_none|Menu|srm" "function|f_none|Function|srf"; do
    IFS='|' read -r kind name shown ext <<ENTRY
$entry
ENTRY
    printf 'library m.qxl\nopen %s %s\n' "$kind" "$name" > "$kind.qxs"
    code=0
    "$host" run "$kind.qxs" --module "$module" > "$kind.out" 2> "$kind.err" || code=$?
    [ "$code" -eq 1 ] || { cat "$kind.out" "$kind.err"; echo "exit $code"; exit 1; }
    reason="$shown $name could not be loaded from library m.qxl.\\nLibrary m.qxl has no entry $name.$ext."
    grep -qxF "modal: \"Library\": \"$reason\" -> ok" "$kind.out" || { cat "$kind.out"; exit 1; }
    grep -qF "$reason" "$kind.err" || { cat "$kind.err"; exit 1; }
done
echo "open missing entry session: ok"
