#!/bin/sh
# New and duplicated routines through `qxhost run`: the function list's Add begins a function in
# the script view brought forward, whose pane declares it; the pane's Duplicate and the list's
# Duplicate each begin an untitled function that keeps the shown script, declared under a name
# of its own, and leave the function they copied as it was. Saved, closed and reopened, the
# three functions are there with their bodies. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > duplicate.qxs <<'SESSION'
library d.qxl
new window
command "View>Function List"
answer popup "Add"
rclick 10 10 in WSFL
field name "of_count"
field script
type "return 1"
answer popup "Duplicate"
rclick field name
dump script in WSS
field name "of_twice"
field script
view WSFL
answer popup "Duplicate"
item "of_count" rclick in WSFL
dump script in WSS
field name "of_thrice"
field script
saveas w_dup
close
open window w_dup
command "View>Function List"
expect list WSFL "of_count() returns integer" "of_thrice() returns integer" "of_twice() returns integer"
script function of_count
expect script "return 1"
script function of_twice
expect script "return 1"
script function of_thrice
expect script "return 1"
close
SESSION

run_session duplicate.qxs first.out
rm d.qxl
"$host" run duplicate.qxs --module "$module" > second.out
cmp first.out second.out
# Each duplicate begins untitled, its text kept and modified.
test "$(grep -c '^caption "(Untitled)"$' first.out)" = 2 || { cat first.out; exit 1; }
test "$(grep -c '^editor enabled writable modified$' first.out)" = 2 || { cat first.out; exit 1; }
