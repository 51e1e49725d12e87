#!/bin/sh
# Code assist through `qxhost run`: with Quickfill, the automatic popup and the statement
# templates switched on in the initialization file, a pause after typing "if" lists the four
# "if" templates; the one picked goes in whole with its first placeholder selected. A member
# typed after "this." is offered from the button's type, and picking it completes the word. In a
# menu item's script Edit>Activate Quickfill asks at once. The scripts survive save, close and
# reopen. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > assist.qxs <<'SESSION'
library s.qxl
setting Window Quickfill 34655
setting Window QuickfillType 59335
setting qx StatementTemplates 1
setting qx AutoPopup 1
setting qx QuickfillDelay 300
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
type "if"
expect completions none
wait 400
expect completions "if then" "if then else" "if then elseif" "if then elseif then"
pick completion "if then"
expect completions none
expect script "if /*condition*/ then\n\t/*action*/\nend if\n"
dump script
key ctrl+end
type "this.Te"
wait 400
expect completions include "Text"
pick completion "Text"
expect script "if /*condition*/ then\n\t/*action*/\nend if\nthis.Text"
saveas w_one
close
open window w_one
script @cb_1 clicked
expect script "if /*condition*/ then\n\t/*action*/\nend if\nthis.Text"
close
setting qx AutoPopup 0
new menu
key ctrl+shift+s
type "&File"
key enter
property name "m_file"
script @m_file clicked
type "do w"
command "Edit>Activate Quickfill"
expect completions none
expect script "do while /*condition*/\n\t/*statementblock*/\nloop\n"
saveas m_one
close
open menu m_one
script @m_file clicked
expect script "do while /*condition*/\n\t/*statementblock*/\nloop\n"
SESSION
run_session assist.qxs first.out
rm s.qxl
"$host" run assist.qxs --module "$module" > second.out
cmp first.out second.out
# The template's first placeholder is selected: "if " is 3 bytes, "/*condition*/" 13.
grep -qx 'caret 1:17 selection 3-16' first.out || { cat first.out; exit 1; }
# Without Quickfill switched on the command opens nothing.
printf 'library t.qxl\nnew window\ncommand "View>Script"\ntype "if"\nwait 2000\nexpect completions none\n' > off.qxs
run_session off.qxs off.out

# In a new global function f_add(integer ai_a, integer ai_b), Edit>Activate Quickfill after
# "return ai" lists both arguments, and a local declared above completes from "li_" at once (one
# candidate); the body survives save, close and reopen. Two runs print the same bytes.
cat > function.qxs <<'SESSION'
library f.qxl
setting Window Quickfill 34655
setting Window QuickfillType 59335
new function
choose return "long"
field name "f_add"
field argname 1 "ai_a"
key tab
field argname 2 "ai_b"
field script
key ctrl+a
type "integer li_count"
key enter
type "return ai"
command "Edit>Activate Quickfill"
expect completions "ai_a" "ai_b"
pick completion "ai_a"
type " + li_"
command "Edit>Activate Quickfill"
expect completions none
expect script "integer li_count\nreturn ai_a + li_count"
saveas f_add "Adds"
close
open function f_add
expect script "integer li_count\nreturn ai_a + li_count"
SESSION
run_session function.qxs function1.out
rm f.qxl
"$host" run function.qxs --module "$module" > function2.out
cmp function1.out function2.out
