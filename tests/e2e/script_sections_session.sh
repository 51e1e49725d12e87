#!/bin/sh
# The external functions sections through `qxhost run`, picked in the declaration view's
# selector of a window painter: the local ones are the window's, the global ones the current
# application's, each applied as the person leaves it (the window painter's function list
# follows without harm). After save, close and reopen each section shows its own text, the
# window's entry holds only its local functions and the application's its global ones, which a
# new run shows again (the global variables too). Without an application the window keeps
# its global variables. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > sections.qxs <<'SESSION'
library s.qxl
application a_s s.qxl
new window
command "View>Script"
script declare local externals
type "function long GetTick() library \"k.dll\""
script declare global externals
expect script in WSV ""
type "subroutine Zap() library \"k.dll\""
script declare global
type "long gl_a"
script declare instance
expect messages
saveas w_s
close
open window w_s
script declare local externals
expect script in WSV "function long GetTick() library \"k.dll\""
script declare global externals
expect script in WSV "subroutine Zap() library \"k.dll\""
dump script in WSV
close
SESSION
run_session sections.qxs first.out
rm s.qxl
run_session sections.qxs second.out
cmp first.out second.out
"$host" library export s.qxl w_s.srw | tr -d '\r' > w_s.srw
grep -qx 'function long GetTick() library "k.dll"' w_s.srw || { cat w_s.srw; exit 1; }
if grep -q 'Zap' w_s.srw; then cat w_s.srw; exit 1; fi
# The global ones were written to the application's entry with the window's save, once, and a
# new run finds them there.
"$host" library export s.qxl a_s.sra | tr -d '\r' > a_s.sra
[ "$(grep -cx 'subroutine Zap() library "k.dll"' a_s.sra)" = 1 ] || { cat a_s.sra; exit 1; }
[ "$(grep -cx 'long gl_a' a_s.sra)" = 1 ] || { cat a_s.sra; exit 1; }
printf 'library s.qxl\napplication a_s s.qxl\nopen window w_s\ncommand "View>Script"\nscript declare global externals\nexpect script in WSV "subroutine Zap() library \\"k.dll\\""\nclose\n' > reopen.qxs
run_session reopen.qxs reopen.out

# No application: the window keeps its global variables in its own source.
printf 'library t.qxl\nnew window\ncommand "View>Script"\nscript declare global\ntype "long gl_c"\nsaveas w_g\nclose\nopen window w_g\nscript declare global\nexpect script "long gl_c"\n' > none.qxs
run_session none.qxs none.out
"$host" library export t.qxl w_g.srw | tr -d '\r' | grep -qx 'long gl_c'
