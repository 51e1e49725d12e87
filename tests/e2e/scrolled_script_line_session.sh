#!/bin/sh
# A script line longer than the view: typing past the right edge scrolls the view, and the
# margin left of the text stays clear (the line is drawn from its first column in view, at the
# margin's edge) while the text in view is drawn; the line is saved whole and is there again
# after close and reopen.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf '%s\r\n' 'global type w_wide from window' 'end type' 'global w_wide w_wide' > w_wide.srw
"$host" library create l.qxl > /dev/null
"$host" library import l.qxl w_wide.srw w_wide.srw > /dev/null
line=$(awk 'BEGIN { for (i = 0; i < 12; ++i) printf "li_%02d = 0 ", i }')
cat > wide.qxs <<SESSION
library l.qxl
open window w_wide
script @w_wide open
type "$line"
snapshot script.png WSS
save
close
open window w_wide
script @w_wide open
expect script "$line"
SESSION
run_session wide.qxs out
# The first line's band: the margin (x 0 to 19) holds no ink, the text beside it does.
"$host" picture script.png 0 22 20 16 > margin.txt
if grep -q '#' margin.txt; then cat margin.txt; exit 1; fi
"$host" picture script.png 20 22 200 16 > text.txt
grep -q '#' text.txt || { cat text.txt; exit 1; }
echo "scrolled script line session: ok"
