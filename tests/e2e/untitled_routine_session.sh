#!/bin/sh
# A new function's body typed before the function has a name is not dropped without a word:
# Save (and Close answering Yes to "Save changes?") says a prototype is needed and asks "Discard
# changes and close?"; No refuses the save and keeps the body, Yes empties the editor and saves.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > untitled.qxs <<'SESSION'
library f.qxl
new window
saveas w_a
command "View>Script"
command "Insert>Function"
field script
type "return 5"
expect messagebox "Discard changes and close?"
answer messagebox no
save
expect status "A prototype is needed for this script."
expect script "return 5"
expect modified yes
answer messagebox yes
answer messagebox no
close
expect script "return 5"
dump log
expect messagebox "Discard changes and close?"
answer messagebox yes
save
expect script ""
SESSION
run_session untitled.qxs untitled.out
# Close asked to save, and the save asked about the untitled body, which No kept.
grep -A2 -F 'message box "Window": "Save changes to' untitled.out | grep -qF 'message box "Script": "Discard changes and close?" -> no' ||
    { cat untitled.out; exit 1; }
