#!/bin/sh
# A painted window's report keeps the page margin on every side (its first word starts within
# the margin in the PDF, `pdftotext -bbox`), lists the font group of a control with a size set,
# its points shown positive, and keeps a blank between the entries of a row in the text file.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > print.qxs <<'SESSION'
library p.qxl
new window
property BackColor "67108864"
command "Insert>Control>CommandButton"
click 40 40
saveas w_print
close
open window w_print
print options WindowPicture=0
print w_print.pdf
close
SESSION
run_session print.qxs print.out
# 300 thousandths of an inch are 21.6 points: the first word lies within the margin on the left
# and at the top, the last one on the right and at the bottom of a letter page (612 x 792).
pdftotext -bbox w_print.pdf words.html
grep '<word ' words.html | sed 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)".*/\1 \2 \3 \4/' > boxes.txt
awk 'BEGIN { bad = 0 } { if ($1 < 21.5 || $2 < 21.5 || $3 > 612 - 21.5 || $4 > 792 - 21.5) bad = 1 } END { exit bad }' boxes.txt \
    || { head -3 boxes.txt; echo "a word lies in the margin"; exit 1; }
grep -q 'TextSize = [1-9][0-9]*' w_print.txt || { cat w_print.txt; exit 1; }
grep -q 'TextSize = -' w_print.txt && { cat w_print.txt; exit 1; }
grep -q 'FaceName = "' w_print.txt || { cat w_print.txt; exit 1; }
grep -q '67108864[^ ]' w_print.txt && { cat w_print.txt; exit 1; }
grep -q 'BackColor = 67108864' w_print.txt || { cat w_print.txt; exit 1; }
echo "report margins session: ok"
