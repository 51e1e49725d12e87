#!/bin/sh
# Opening a library reads its header and schema, not every page: a library whose large entry
# lost a page of its data still exports its other entries and opens its window in a session, while
# reading the damaged entry fails saying the file is damaged, and `qxhost library check` says
# whether the file is sound, before and after.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
lib="$dir/app.qxl"
printf 'global type w_main from window\r\nend type\r\nglobal type w_main from window\r\nstring Title = "Main"\r\nend type\r\nglobal w_main w_main\r\n' > w_main.srw
"$host" library create "$lib" > /dev/null
"$host" library import "$lib" w_main.srw w_main.srw > /dev/null
"$host" library check "$lib" | grep -qx "$lib: sound"
# A window of about 200 KB of script stored after it, in pages of their own, then one of its
# last pages overwritten.
{
    printf 'global type w_big from window\r\nend type\r\nglobal type w_big from window\r\nend type\r\nglobal w_big w_big\r\non w_big.create\r\n'
    i=0
    while [ $i -lt 3000 ]; do
        printf '// line %d of a long comment that fills the pages of the entry\r\n' $i
        i=$((i + 1))
    done
    printf 'end on\r\n'
} > w_big.srw
"$host" library import "$lib" w_big.srw w_big.srw > /dev/null
"$host" library check "$lib" | grep -qx "$lib: sound"
pages=$(($(wc -c < "$lib") / 4096))
dd if=/dev/zero of="$lib" bs=4096 seek=$((pages - 10)) count=1 conv=notrunc 2> /dev/null
if "$host" library check "$lib" > check.out 2>&1; then echo "a damaged library was called sound"; cat check.out; exit 1; fi
grep -q "^qxhost library: $lib is damaged: " check.out || { cat check.out; exit 1; }
if "$host" library export "$lib" w_big.win > /dev/null 2> export.out; then echo "a damaged entry was read"; exit 1; fi
grep -q "the file is damaged" export.out || { cat export.out; exit 1; }
"$host" library export "$lib" w_main.srw | cmp - w_main.srw
cat > open.qxs <<SESSION
library $lib
open window w_main
dump windows
close
SESSION
run_session open.qxs open.out
grep -q "w_main" open.out || { cat open.out; exit 1; }
echo "library check session: ok"
