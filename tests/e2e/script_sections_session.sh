#!/bin/sh
# The external functions sections through `qxhost run`, picked in the declaration view's
# selector of a window painter: the local ones are the window's, the global ones the current
# application's, each applied as the person leaves it (the window painter's function list
# follows without harm). After save, close and reopen each section shows its own text, and the
# window's entry holds only its local functions. Without an application the window keeps
# its global variables. Two runs print the same bytes.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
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
"$host" run sections.qxs --module "$module" > first.out || { cat first.out; exit 1; }
rm s.qxl
"$host" run sections.qxs --module "$module" > second.out
cmp first.out second.out
"$host" library export s.qxl w_s.srw | tr -d '\r' > w_s.srw
grep -qx 'function long GetTick() library "k.dll"' w_s.srw || { cat w_s.srw; exit 1; }
if grep -q 'Zap' w_s.srw; then cat w_s.srw; exit 1; fi

# No application: the window keeps its global variables in its own source.
printf 'library t.qxl\nnew window\ncommand "View>Script"\nscript declare global\ntype "long gl_c"\nsaveas w_g\nclose\nopen window w_g\nscript declare global\nexpect script "long gl_c"\n' > none.qxs
"$host" run none.qxs --module "$module" > none.out || { cat none.out; exit 1; }
"$host" library export t.qxl w_g.srw | tr -d '\r' | grep -qx 'long gl_c'
