#!/bin/sh
# The host's library commands: make a library, import a hand-written window source (compiled
# first), list it, export it byte for byte, refuse a source that does not compile (the stored
# entry stays), refuse files that are not libraries by name, delete the entry.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
lib="$dir/app.qxl"
printf 'global type w_main from window\r\nend type\r\ntype cb_ok from commandbutton within w_main\r\nend type\r\nglobal type w_main from window\r\nstring Title = "Orders ~"2024~""\r\ncb_ok cb_ok\r\nend type\r\nglobal w_main w_main\r\non w_main.create\r\nthis.cb_ok=create cb_ok\r\nthis.Control[]={this.cb_ok}\r\nend on\r\non w_main.destroy\r\ndestroy(this.cb_ok)\r\nend on\r\ntype cb_ok from commandbutton within w_main\r\ninteger X = 40\r\nstring Text = "OK"\r\nend type\r\nevent cb_ok::clicked;if x then\r\nclose(parent)\r\nend if\r\nend event\r\n' > "$dir/w_main.srw"
printf 'global type w_main from window\r\nend type\r\nglobal type w_main from window\r\ninteger Width = "wide"\r\nend type\r\nglobal w_main w_main\r\n' > "$dir/bad.srw"

"$host" library create "$lib" | grep -q "^created $lib\$"
if "$host" library create "$lib" 2>/dev/null; then echo "a library was made over a file" >&2; exit 1; fi
"$host" library import "$lib" w_main.srw "$dir/w_main.srw" | grep -q '^stored w_main.srw'
"$host" library export "$lib" w_main.srw > "$dir/exported.srw"
cmp "$dir/w_main.srw" "$dir/exported.srw"
list=$("$host" library list "$lib")
echo "$list"
echo "$list" | head -1 | grep -q "^w_main.srw	srw	$(wc -c < "$dir/w_main.srw" | tr -d ' ')	20[0-9-]* [0-9:]*	\$"
echo "$list" | sed -n 2p | grep -q '^w_main.win	win	'
[ "$(echo "$list" | wc -l)" -eq 2 ]

if "$host" library import "$lib" w_main.srw "$dir/bad.srw" 2> "$dir/errors"; then echo "a faulty source was stored" >&2; exit 1; fi
cat "$dir/errors"
grep -q "bad.srw(4): The value of Width must be integer." "$dir/errors"
"$host" library export "$lib" w_main.srw | cmp - "$dir/w_main.srw"

printf 'not a library\r\n' > "$dir/notes.qxl"
if "$host" library list "$dir/notes.qxl" 2> "$dir/errors"; then echo "a text file was listed" >&2; exit 1; fi
grep -q "$dir/notes.qxl is not a library file" "$dir/errors"
if "$host" library list "$dir/missing.qxl" 2> "$dir/errors"; then exit 1; fi
grep -q "$dir/missing.qxl does not exist" "$dir/errors"

"$host" library delete "$lib" w_main.srw | grep -q '^deleted w_main.srw'
[ -z "$("$host" library list "$lib")" ]
if "$host" library export "$lib" w_main.srw 2>/dev/null; then exit 1; fi
if "$host" library frobnicate "$lib" 2>/dev/null; then exit 1; fi
echo "library commands: ok"
