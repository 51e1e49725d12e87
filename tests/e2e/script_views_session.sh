#!/bin/sh
# Two script views on one object through `qxhost run`: in a window the declaration view shows
# the instance variables; picking there the button the script view shows is refused and brings
# the script view forward ("Script already opened in another script view."). The prototype
# pane's New Event first applies the shown script: one with a fault keeps it shown with its
# message. In a menu's script view Go To Shared Variables and Go To Instance Variables show
# those sections, the script left applied first.
# What was typed in each view survives save, close and reopen. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
. "$(dirname "$0")/lib/inherited_window.sh"
session_start "$@"
{
    echo 'library s.qxl'
    button_window_steps
    cat <<'SESSION'
script declare instance
type "integer ii_count"
script object @cb_1
expect status "Script already opened in another script view."
dump script in WSV
script @cb_1 clicked
key end
key enter
type "if ii_count > 0 then"
click 670 10 in WSS
answer popup "New Event"
rclick field name
expect messages "2: 'if' without 'end if'."
expect script "beep(1)\nif ii_count > 0 then"
key end
key enter
type "end if"
saveas w_views
close
open window w_views
script @cb_1 clicked
expect script "beep(1)\nif ii_count > 0 then\nend if"
script declare instance
expect script "integer ii_count"
dump entry w_views.srw
close
new menu
key ctrl+shift+s
type "&File"
key enter
property name "m_file"
script @m_file clicked
type "beep(1)"
command "Edit>Go To>Shared Variables"
dump script
type "integer si_total"
command "Edit>Go To>Instance Variables"
type "integer ii_menu"
saveas m_views
close
open menu m_views
script @m_file clicked
expect script "beep(1)"
command "Edit>Go To>Shared Variables"
expect script "integer si_total"
command "Edit>Go To>Instance Variables"
expect script "integer ii_menu"
close
SESSION
} > views.qxs

"$host" run views.qxs --module "$module" > first.out 2>&1 || { cat first.out; exit 1; }
rm s.qxl
"$host" run views.qxs --module "$module" > second.out 2>&1
cmp first.out second.out
tr -d '\r' < first.out > plain.out
grep -qx 'event cb_1::clicked;beep(1)' plain.out || { cat plain.out; exit 1; }
grep -qx 'if ii_count > 0 then' plain.out
grep -qx 'integer ii_count' plain.out
grep -q 'caption "Declare Shared Variables"' plain.out
