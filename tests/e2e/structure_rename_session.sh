#!/bin/sh
# A structure renamed in the structure view: Enter in the name field declares the rename (Undo
# names it at once); undone and redone, the save does not ask to replace the structure with
# itself, and the window is stored with the structure under its new name only, which it lists
# when reopened.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > rename.qxs <<'SESSION'
library s.qxl
new window
command "Insert>Structure"
type "s_a"
key tab
type "long"
key tab
type "x"
key tab
saveas w_s
click 100 12 in WSX
key end backspace backspace backspace
type "s_b"
key enter
expect undo "Structure Name Change"
command "Edit>Undo"
command "Edit>Redo"
save
dump log
dump entry w_s.srw
close
open window w_s
command "View>Structure List"
expect structures s_b
close
SESSION
run_session rename.qxs rename.out
grep -qF 'Replace existing' rename.out && { cat rename.out; exit 1; }
grep -qxF 'type s_b from structure within w_s' rename.out || { cat rename.out; exit 1; }
grep -qF 's_a from structure' rename.out && { cat rename.out; exit 1; }
exit 0
