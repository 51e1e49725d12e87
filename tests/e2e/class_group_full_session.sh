#!/bin/sh
# A window of more controls than its class group can hold is refused with one message naming the
# group and the limit, not one line for each control past it, and nothing is stored; a window
# just under the limit is stored.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
lib="$dir/app.qxl"
"$host" library create "$lib" > /dev/null
# A window of N command buttons: the window's class and one class a control.
window_source() {
    awk -v name="$1" -v n="$2" 'BEGIN {
        printf "global type %s from window\r\nend type\r\n", name
        for (i = 1; i <= n; i++) printf "type cb_%d from commandbutton within %s\r\nend type\r\n", i, name
        printf "global type %s from window\r\n", name
        for (i = 1; i <= n; i++) printf "cb_%d cb_%d\r\n", i, i
        printf "end type\r\nglobal %s %s\r\non %s.create\r\n", name, name, name
        for (i = 1; i <= n; i++) printf "this.cb_%d=create cb_%d\r\n", i, i
        printf "end on\r\n"
        for (i = 1; i <= n; i++) printf "type cb_%d from commandbutton within %s\r\ninteger X = %d\r\nend type\r\n", i, name, (i % 40) * 100
    }'
}
window_source w_full 17000 > w_full.srw
if "$host" library import "$lib" w_full.srw w_full.srw > import.out 2>&1; then echo "a window past the limit was stored"; exit 1; fi
cat import.out
[ "$(grep -c 'is full' import.out)" -eq 1 ] || exit 1
grep -q "The class group w_full is full: a group holds at most 16384 classes, and cb_16384 would be one more." import.out
[ "$(grep -c 'w_full.srw(' import.out)" -eq 1 ] || { echo "more than one fault"; exit 1; }
if "$host" library export "$lib" w_full.srw > /dev/null 2>&1; then echo "the refused window was stored"; exit 1; fi
window_source w_most 16383 > w_most.srw
"$host" library import "$lib" w_most.srw w_most.srw | grep -q '^stored w_most.srw'
echo "class group full session: ok"
