#!/bin/sh
# The structure view's grid with more members than it shows: typing member after member scrolls
# the rows along with the current cell, a click on a row scrolled out of sight scrolls back to it,
# a header boundary dragged widens a column and the cells are still aimed right, and members
# declared as bounded arrays keep their bounds: the window's stored text holds them and the
# window reopens. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
{
    echo 'library s.qxl'
    echo 'new window'
    echo 'command "Insert>Structure"'
    echo 'type "s_many"'
    echo 'key tab'
    echo 'type "long"'
    echo 'key tab'
    echo 'type "days[7]"'
    echo 'key tab'
    echo 'type "string"'
    echo 'key tab'
    echo 'type "names[1 to 5]"'
    echo 'key tab'
    n=1
    while [ $n -le 24 ]; do
        echo 'key tab'
        echo "type \"m$n\""
        echo 'key tab'
        n=$((n + 1))
    done
    echo 'dump grid'
    echo 'cell 1 name'
    echo 'type "week[7]"'
    echo 'key enter'
    echo 'drag header type 40'
    echo 'cell 2 type'
    echo 'type "char"'
    echo 'key tab'
    echo 'cell 26 name'
    echo 'type "last"'
    echo 'key enter'
    members='"long week[7]" "character names[1 to 5]"'
    n=1
    while [ $n -le 23 ]; do
        members="$members \"string m$n\""
        n=$((n + 1))
    done
    echo "expect members $members \"string last\""
    echo 'click 250 5 in WSX'
    echo 'saveas w_many "A window with a long structure"'
    echo 'close'
    echo 'dump entry w_many.srw'
    echo 'open window w_many'
    echo 'close'
} > grid.qxs

run_session grid.qxs first.out
rm s.qxl
"$host" run grid.qxs --module "$module" > second.out
cmp first.out second.out
tr -d '\r' < first.out > plain.out
# Every member was reached: the new-member row is the 27th.
grep -qx '27 string - >' plain.out || { cat first.out; exit 1; }
grep -qx 'current: 27 type' plain.out || { cat first.out; exit 1; }
for line in '\tlong\t\tweek[7]\n' '\tcharacter\t\tnames[1 to 5]\n' '\tstring\t\tlast\n'; do
    printf "$line" > line.txt
    grep -qF "$(cat line.txt)" plain.out || { cat first.out; exit 1; }
done
