#!/bin/sh
# Scripts of an inherited window through `qxhost run`: the button's clicked script of the
# descendant turns Extend Ancestor Script off from the script context menu; Go To>
# Ancestor Script shows the ancestor's script with the button, its events and its ancestors (by
# class name) in the selector; picking another event there leaves the display for the
# descendant's own, writable script. Typed, saved, closed and reopened: the descendant's scripts
# are as typed (clicked without the ancestor's call, constructor, which no ancestor scripts,
# without one) and the ancestor's is unchanged. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
. "$(dirname "$0")/lib/inherited_window.sh"
session_start "$@"
{
    echo 'library a.qxl'
    inherited_window_steps
    cat <<'SESSION'
type "x = 1"
answer popup "Extend Ancestor Script"
rclick script
dump script
saveas w_desc
answer popup "Go To>Ancestor Script"
rclick script
dump script
key ctrl+2
pick dropdown "constructor"
dump script
type "y = 2"
save
close
open window w_desc
script @cb_1 clicked
dump script
expect script "x = 1"
script @cb_1 constructor
expect script "y = 2"
close
open window w_base
script @cb_1 clicked
expect script "beep(1)"
dump entry w_desc.srw
SESSION
} > ancestor.qxs
run_session ancestor.qxs first.out
rm a.qxl
run_session ancestor.qxs second.out
cmp first.out second.out
check() { grep -q "$1" first.out || { echo "missing: $1"; cat first.out; exit 1; }; }
# The ancestor's script stands for the descendant's button, its events and ancestors listed.
check '^caption "Script - clicked for cb_1 returns (None) (Ancestor Script - Read Only)"$'
check '^selector "cb_1" "clicked\*" "w_base`cb_1"$'
# The pick of constructor leaves the display: the descendant's own script, writable.
check '^selector "cb_1" "constructor" "w_base`cb_1"$'
check '^editor enabled writable'
# Extend Ancestor Script turned off: the clicked script no longer calls the ancestor's.
tr -d '\r' < first.out > plain.out
grep -qx 'event cb_1::clicked;x = 1' plain.out || { echo "missing: clicked without the ancestor's call"; cat first.out; exit 1; }
# No ancestor scripts constructor: its script calls no ancestor's.
grep -qx 'event cb_1::constructor;y = 2' plain.out || { echo "missing: constructor without an ancestor call"; cat first.out; exit 1; }
