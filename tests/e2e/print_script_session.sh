#!/bin/sh
# Print Script prints the shown script's lines under the script view's title, through the print
# job the reports use (a PDF and the text file beside it): a function typed, saved, closed and
# reopened prints its body from File > Print Script into the file the session names, and the
# command chosen on its own writes Script.pdf in the working folder; a window event's script
# prints under its own title.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > function.qxs <<'SESSION'
library f.qxl
new function
choose return "integer"
field name "f_sum"
field argname 1 "ai_a"
field script
key ctrl+a
type "integer li_total"
key enter
type "li_total = ai_a * 2"
key enter
type "return li_total"
saveas f_sum
close
open function f_sum
print script sum.pdf
expect printed sum.pdf pages 1
command "File>Print Script"
close
SESSION
run_session function.qxs function.out
cat > expected-sum.txt <<'TEXT'
Script - f_sum(integer ai_a) returns integer
Page 1

integer li_total
li_total = ai_a * 2
return li_total
TEXT
cmp expected-sum.txt sum.txt || { diff expected-sum.txt sum.txt; exit 1; }
pdftotext sum.pdf - | grep -qxF 'li_total = ai_a * 2'
cmp sum.txt Script.txt
pdftotext Script.pdf - | grep -qxF 'return li_total'

cat > window.qxs <<'SESSION'
library f.qxl
new window
command "View>Script"
type "open(w_other)"
print script open.pdf
expect printed open.pdf text "open(w_other)"
answer messagebox no
close
SESSION
run_session window.qxs window.out
printf 'Script - open for (Untitled) returns (None)\nPage 1\n\nopen(w_other)\n' | expect_same open.txt
if grep -q '^modal:' function.out window.out; then cat function.out window.out; exit 1; fi
echo "print script session: ok"
