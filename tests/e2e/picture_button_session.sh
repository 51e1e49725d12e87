#!/bin/sh
# A picture button placed on a window, saved, closed and reopened through `qxhost run`: the
# surface draws it (its picture's drawing size goes to the run-time's picture object, not into
# the control's record) and it comes back at its place; the sanitized build runs this too.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cat > picture.qxs <<'SESSION'
library p.qxl
new window
command "Insert>Control>PictureButton"
click 40 40
dump controls
saveas w_picture "a picture button"
close
open window w_picture
dump controls
click @pb_1
snapshot reopened.png
close
SESSION
"$host" run picture.qxs --module "$module" > picture.out 2> picture.err || { cat picture.out picture.err; exit 1; }
grep '^pb_1 picturebutton ' picture.out > placed
[ "$(wc -l < placed)" -eq 2 ] || { cat picture.out; exit 1; }
placedAt=$(sed -n 1p placed | sed 's/ [^ ]*$//')
reopenedAt=$(sed -n 2p placed | sed 's/ [^ ]*$//')
[ "$placedAt" = "$reopenedAt" ] || { cat placed; exit 1; }
[ -s reopened.png ]
echo "picture button session: ok"
