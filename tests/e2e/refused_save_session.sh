#!/bin/sh
# A save that stores nothing fails the session with exit 1, naming why: a function whose body
# does not compile is refused without a message box (the message pane says why), and `save`
# and `saveas` then stop the run with that reason while the library keeps what it held. A good
# save goes through and the entry is there.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"


cat > good.qxs <<'SESSION'
library f.qxl
new function
field name "f_one"
field script
key ctrl+a
type "return 1"
saveas f_one "one"
close
SESSION
try_session good.qxs
expect_exit 0 ''

# A body that does not compile: Save As stores no new entry.
cat > refused_new.qxs <<'SESSION'
library f.qxl
new function
field name "f_bad"
field script
key ctrl+a
type "if 1 > 0 then"
saveas f_bad "bad"
SESSION
try_session refused_new.qxs
expect_exit 1 'refused_new.qxs:7: saveas: nothing was stored'
grep -F 'saveas: nothing was stored' err | grep -qi "if" || { cat err; exit 1; }

# The same body typed into a stored function: Save stores nothing and says so.
cat > refused_save.qxs <<'SESSION'
library f.qxl
open function f_one
field script
key ctrl+a
type "if 1 > 0 then"
save
SESSION
try_session refused_save.qxs
expect_exit 1 'refused_save.qxs:6: save: nothing was stored'

# What the library holds is what the good save stored.
printf 'library f.qxl\ndump entry f_one.srf\ndump entry f_bad.srf\n' > entries.qxs
try_session entries.qxs
expect_exit 1 'entries.qxs:3: dump entry: library f.qxl has no entry f_bad.srf'
grep -q 'return 1' out || { cat out; exit 1; }
if grep -q 'if 1 > 0 then' out; then cat out; exit 1; fi
echo "refused saves: ok"
