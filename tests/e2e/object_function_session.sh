#!/bin/sh
# An object function declared in the prototype pane through `qxhost run`: in a window painter,
# Insert > Function starts an untitled function in the script view with its pane shown; the
# access, return type, name and one argument are given field by field, each applied as the
# person leaves it, and the body typed. The window saves, closes and reopens: the stored entry
# holds the function with its access, argument and body, and the reopened pane shows it. A
# name that is a reserved word is refused with its warning on the status line. Two runs print
# the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > function.qxs <<'SESSION'
library o.qxl
new window
command "View>Script"
command "Insert>Function"
dump prototype
field access "private"
field name "for"
expect status "Function name is a reserved word."
field name "of_count"
expect prototype "private integer of_count (value integer )"
field type 1 "string"
field argname 1 "as_name"
expect prototype "private integer of_count (value string as_name)"
field script
type "return len(as_name)"
saveas w_main
close
open window w_main
command "View>Script"
script function of_count
dump prototype
expect prototype "private integer of_count (value string as_name)"
expect script "return len(as_name)"
dump entry w_main.srw
close
SESSION

run_session function.qxs first.out
rm o.qxl
"$host" run function.qxs --module "$module" > second.out
cmp first.out second.out
grep -qF 'private function integer of_count (string as_name);return len(as_name)' first.out || { cat first.out; exit 1; }
grep -qF 'end function' first.out
