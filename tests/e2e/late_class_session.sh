#!/bin/sh
# A window's controls whose classes nothing asks for after the open: a reopened window is moved,
# renamed, undone, renamed again and saved while some of its controls have not been looked at.
# Two runs, one that first clicks every control (so that each class is asked for at once) and
# one that does not, print the same bytes from the first step on and store the same source.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
session() {
    cat <<'SESSION'
library l.qxl
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
click 300 300
command "Insert>Control>CommandButton"
click 40 100
click 300 300
command "Insert>Control>SingleLineEdit"
click 40 160
saveas w_late "three controls"
close
open window w_late
SESSION
    if [ "$1" = early ]; then
        printf 'click @cb_1\nclick @cb_2\nclick @sle_1\nclick 300 300\n'
    fi
    cat <<'SESSION'
drag @cb_2 20 0
click @cb_1
property Name "cb_ok"
expect undo "Property Change"
command "Edit>Undo"
click @cb_2
property Name "cb_two"
click @sle_1
dump properties
save
close
open window w_late
expect controls @sle_1 @cb_two @cb_1
click @cb_1
dump properties
dump entry w_late
close
SESSION
}
for run in early late; do
    rm -f l.qxl
    session $run > $run.qxs
    run_session $run.qxs $run.out
    "$host" library export l.qxl w_late.srw > $run.srw
    sed -n '/^> drag @cb_2 20 0$/,$p' $run.out > $run.steps
done
cmp early.steps late.steps || { diff early.steps late.steps; exit 1; }
cmp early.srw late.srw
grep -q 'type cb_two from commandbutton within w_late' late.srw
grep -q 'type cb_1 from commandbutton within w_late' late.srw
