#!/bin/sh
# `qxhost library import` stores only a text that is its entry: an empty text, a window's source
# under a menu's, structure's, function's or user object's name, and a text declaring another
# type than the entry's are refused with the reason and leave the library as it was. A library
# that is a directory is said to be one. A global structure whose member is another global
# structure of the library is stored and opens in the structure painter; one that contains
# itself, at once or through another, is refused.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
"$host" library create l.qxl > /dev/null
printf 'global type w_a from window\r\nend type\r\nglobal w_a w_a\r\n' > w_a.srw
: > empty.srw
refused() {  # ENTRY SOURCE REASON
    if "$host" library import l.qxl "$1" "$2" > out.txt 2> err.txt; then echo "$2 was stored as $1"; exit 1; fi
    grep -qF "$3" err.txt || { echo "$1:"; cat err.txt; exit 1; }
}
refused w_e.srw empty.srw "w_e.srw was not stored: the text declares no type w_e."
for kind in srm srs srf sru; do
    refused "w_a.$kind" w_a.srw "w_a.$kind was not stored: the type w_a is not of the kind of a .$kind entry."
done
refused w_b.srw w_a.srw "w_b.srw was not stored: the text declares no type w_b."
"$host" library list l.qxl > list.txt
if grep -q 'w_' list.txt; then echo "a refused text was stored"; cat list.txt; exit 1; fi
"$host" library import l.qxl w_a.srw w_a.srw > /dev/null

mkdir folder.qxl
if "$host" library list folder.qxl > out.txt 2> err.txt; then echo "a directory was listed as a library"; exit 1; fi
grep -qF "Library folder.qxl is a directory." err.txt || { cat err.txt; exit 1; }

printf 'global type s_inner from structure\r\nlong a\r\nend type\r\n' > s_inner.srs
printf 'global type s_outer from structure\r\ns_inner inner\r\nlong b\r\nend type\r\n' > s_outer.srs
printf 'global type s_self from structure\r\ns_self again\r\nend type\r\n' > s_self.srs
printf 'global type s_ring from structure\r\ns_back back\r\nend type\r\n' > s_ring.srs
printf 'global type s_back from structure\r\ns_ring ring\r\nend type\r\n' > s_back.srs
"$host" library import l.qxl s_inner.srs s_inner.srs > /dev/null
"$host" library import l.qxl s_outer.srs s_outer.srs > /dev/null
refused s_self.srs s_self.srs "The structure s_self contains itself through its member again."
refused s_back.srs s_back.srs "The type s_ring is not known."
cat > open.qxs <<'SESSION'
library l.qxl
open structure s_outer
expect caption "s_outer - Structure"
close
SESSION
run_session open.qxs open.out
echo "import refusals session: ok"
