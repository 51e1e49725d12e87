#!/bin/sh
# A picture button placed on a window, given a picture, saved, closed and reopened through
# `qxhost run`: the surface draws it (its picture's drawing size goes to the run-time's picture
# object, not into the control's record), it comes back at its place, and the layout view shows
# its picture as tests/e2e/expected/picture_button_layout.png does; the sanitized build runs
# this too.
set -eu
expected=$(cd "$(dirname "$0")/expected" && pwd)/picture_button_layout.png
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
# A 16 x 16 red bitmap, 24 bits a pixel, bottom-up rows of 48 bytes.
{
    printf 'BM\060\003\000\000\000\000\000\000\066\000\000\000'
    printf '\050\000\000\000\020\000\000\000\020\000\000\000\001\000\030\000'
    printf '\000\000\000\000\000\003\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000'
    pixels=0
    while [ "$pixels" -lt 256 ]; do
        printf '\000\000\377'
        pixels=$((pixels + 1))
    done
} > red.bmp
cat > picture.qxs <<'SESSION'
library p.qxl
new window
command "Insert>Control>PictureButton"
click 40 40
property PictureName "red.bmp"
dump controls
saveas w_picture "a picture button"
close
open window w_picture
dump controls
snapshot layout.png WSL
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
cmp layout.png "$expected" || { echo "the layout view differs from $expected"; exit 1; }
echo "picture button session: ok"
