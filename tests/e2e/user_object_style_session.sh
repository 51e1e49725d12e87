#!/bin/sh
# The style dialog through `qxhost run`, as the environment's Design > Style... offers it for a
# visual user object's painter: a new external user object asks for its DLL at once, the dialog
# is filled from the file chosen (the class named after the file, style 0) and OK gives the
# object that DLL, class and text; a custom visual one takes its border and scrolling values.
# Both survive saving, closing and reopening.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
: > Gauge.DLL
cat > style.qxs <<SESSION
library s.qxl
new userobject ev
answer file "$dir/Gauge.DLL"
answer dialog "User Object Style" set "Text:" "Speed" press ok
command "Design>Style..."
expect modified yes
saveas u_ext
close
new userobject cv
answer dialog "User Object Style" check "Border" on set "Units Per Line:" "7" press ok
command "Design>Style..."
saveas u_cv
close
SESSION
run_session style.qxs style.out
"$host" library export s.qxl u_ext.sru | tr -d '\r' > u_ext.sru
grep -qF "$(printf '%s/gauge.dll' "$dir" | tr 'A-Z' 'a-z')" u_ext.sru || { cat style.out u_ext.sru; exit 1; }
grep -q 'ClassName = "gauge"' u_ext.sru || { cat u_ext.sru; exit 1; }
grep -q 'Text = "Speed"' u_ext.sru || { cat u_ext.sru; exit 1; }
"$host" library export s.qxl u_cv.sru | tr -d '\r' > u_cv.sru
grep -q 'UnitsPerLine = 7' u_cv.sru || { cat style.out u_cv.sru; exit 1; }
grep -q 'Border = true' u_cv.sru || { cat u_cv.sru; exit 1; }

# Reopened, the dialog shows what was saved; Cancel changes nothing.
cat > reopen.qxs <<'SESSION'
library s.qxl
open userobject u_ext
answer dialog "User Object Style" press cancel
command "Design>Style..."
expect modified no
close
SESSION
run_session reopen.qxs reopen.out
echo "user object style session: ok"
