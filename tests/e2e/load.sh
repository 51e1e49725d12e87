#!/bin/sh
# The host starts its frame, loads the module, reports what its start-up set up and the window
# tree, closes, frees the module and sees the class go.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
out=$("$host" load --module "$module" --ini "$dir/a.ini" --keys "$dir/b.ini")
echo "$out"
echo "$out" | grep -q 'window class "qxwssurface90": registered (double clicks on, background colour 5)'
echo "$out" | grep -q 'multi-byte code page: no (code page 1252)'
echo "$out" | grep -q 'selection handles: 13 x 13'
echo "$out" | grep -q 'window class "qxwssurface90": unregistered'
echo "$out" | grep -q "settings: initialization file $dir/a.ini, key store $dir/b.ini"
echo "$out" | grep -q '^"qxhostframe" .* visible'
echo "$out" | grep -q '^  "qxmdiclient" '
echo "$out" | grep -q '^  "qxstatusline" '
echo "$out" | grep -q '^current library: none$'
out=$("$host" load --module "$module" --ini "$dir/a.ini" --keys "$dir/b.ini" --library "$dir/orders.qxl")
echo "$out" | grep -q "^current library: $dir/orders.qxl\$"
out=$(QX_CODEPAGE=932 "$host" load --module "$module" --ini "$dir/a.ini" --keys "$dir/b.ini")
echo "$out" | grep -q 'multi-byte code page: yes (code page 932)'
if "$host" load --module /nonexistent/libnothing.so 2>/dev/null; then
    echo "loading a missing module succeeded" >&2
    exit 1
fi
"$host" --version | grep -q '^qxhost '
"$host" --help | grep -q 'usage: qxhost'
