#!/bin/sh
# Ctrl+B, Ctrl+I and Ctrl+U turn bold, italic and underline of the selected control on and off,
# as the style bar's toggles do: the toggle starts from the selected control's own font, the
# change is one undoable step, the other font attributes stay, and the window saves the font
# and reopens with it.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > fonts.qxs <<'SESSION'
library f.qxl
new window
command "Insert>Control>StaticText"
click 40 40
command "Insert>Control>CommandButton"
click 40 120
command "Insert>Control>SingleLineEdit"
click 40 200
click @st_1
key ctrl+b
click @cb_1
key ctrl+b
key ctrl+b
key ctrl+i
click @sle_1
key ctrl+u
expect undo "Property Change"
command "Edit>Undo"
saveas w_f "fonts"
close
open window w_f
click @cb_1
key ctrl+b
click @st_1
key ctrl+b
key ctrl+b
save
close
SESSION
run_session fonts.qxs fonts.out
"$host" library export f.qxl w_f.srw | tr -d '\r' > w_f.srw
block() { sed -n "/^type $1 from /,/^end type\$/p" w_f.srw | grep -E 'TextSize|Weight|Italic|UnderLine|FontCharSet|FontPitch|FontFamily|FaceName'; }
{ block st_1; block cb_1; block sle_1; } > fonts.txt
printf '%s\n' 'integer TextSize = -12' 'integer Weight = 700' \
    'integer TextSize = -12' 'integer Weight = 700' 'boolean Italic = true' \
    'integer TextSize = -12' | cmp - fonts.txt || { cat w_f.srw; exit 1; }
echo "font keys session: ok"
