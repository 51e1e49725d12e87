#!/bin/sh
# The host writes a picture of its frame as a PNG file, and fails when it cannot write one.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
out=$("$host" load --module "$module" --ini "$dir/qx.ini" --keys "$dir/keys.ini" --snapshot "$dir/frame.png")
echo "$out"
echo "$out" | grep -q "snapshot: $dir/frame.png (1024 x 768)"
test -s "$dir/frame.png"
signature=$(od -An -tx1 -N8 "$dir/frame.png" | tr -d ' \n')
test "$signature" = "89504e470d0a1a0a"
if "$host" load --module "$module" --ini "$dir/qx.ini" --keys "$dir/keys.ini" --snapshot /nonexistent-folder/frame.png >/dev/null 2>&1; then
    echo "a snapshot into a missing folder succeeded" >&2
    exit 1
fi
