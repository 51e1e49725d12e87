#!/bin/sh
# The script view's context menu through `qxhost run`: Paste Special>Statement>If Then pastes
# the template with its first placeholder selected and F4 walks to the next; Insert Breakpoint
# puts a filled circle in the margin, Disable Breakpoint turns it into a ring, and the
# breakpoint is still there after the script is saved, closed and opened again in the same
# session. In a window inherited from one whose button has a clicked script, Go To>Ancestor
# Script shows the ancestor's script read-only with its caption suffix, typing changes nothing,
# and Go To>Descendant Script returns to the object's own, writable script. Two runs print the
# same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > breakpoints.qxs <<'SESSION'
library b.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
answer popup "Paste Special>Statement>If Then"
rclick script
expect script "if /*condition*/ then\n\t/*action*/\nend if\n"
key f4
dump script
key ctrl+home
answer popup "Insert Breakpoint"
rclick script
dump script
answer popup "Disable Breakpoint"
rclick script
dump script
saveas w_base
close
open window w_base
script @cb_1 clicked
dump script
answer popup "Clear Breakpoint"
rclick script
dump script
close
inherit window w_base
script @cb_1 clicked
type "x = 1"
saveas w_desc
answer popup "Go To>Ancestor Script"
rclick script
dump script
type "y"
expect script "if /*condition*/ then\n\t/*action*/\nend if\n"
answer popup "Go To>Descendant Script"
rclick script
dump script
expect script "x = 1"
SESSION
run_session breakpoints.qxs first.out
rm b.qxl
"$host" run breakpoints.qxs --module "$module" > second.out
cmp first.out second.out
check() { grep -q "$1" first.out || { echo "missing: $1"; cat first.out; exit 1; }; }
# F4 selects "/*action*/" (bytes 24 to 34 with CR LF line ends).
check '^caret 2:12 selection 24-34$'
# The circle, then the ring, and the ring again after the window was closed and opened again.
check '^B  1| if /\*condition\*/ then$'
test "$(grep -c '^b  1| if' first.out)" -eq 2 || { cat first.out; exit 1; }
check '^caption "Script - clicked for cb_1 returns (None) (Ancestor Script - Read Only)"$'
check '^editor enabled read-only unmodified$'
