#!/bin/sh
# The host loads the module, reports what its start-up set up, frees it and sees the class go.
set -eu
host=$1
module=$2
out=$("$host" load --module "$module")
echo "$out"
echo "$out" | grep -q 'window class "qxwssurface90": registered (double clicks on, background colour 5)'
echo "$out" | grep -q 'multi-byte code page: no (code page 1252)'
echo "$out" | grep -q 'selection handles: 13 x 13'
echo "$out" | grep -q 'window class "qxwssurface90": unregistered'
out=$(QX_CODEPAGE=932 "$host" load --module "$module")
echo "$out" | grep -q 'multi-byte code page: yes (code page 932)'
if "$host" load --module /nonexistent/libnothing.so 2>/dev/null; then
    echo "loading a missing module succeeded" >&2
    exit 1
fi
"$host" load --module "$module" --dump | grep -q '^window tree:'
"$host" --version | grep -q '^qxhost '
"$host" --help | grep -q 'usage: qxhost'
