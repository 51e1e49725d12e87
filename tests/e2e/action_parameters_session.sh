#!/bin/sh
# A form whose window inherits from a window with a function taking arguments: the button's
# Select Action offers the function, Parameters... asks its arguments under their labels, and OK
# writes the call with the values as the clicked script. Saved, closed and opened again, the
# script is kept and Parameters... shows the stored values, which OK writes again as edited. A
# value typed with a comment holding a parenthesis is kept, and read back without the comment.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));
SQL
cat > make.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
new window
command "View>Script"
command "Insert>Function"
field name "of_filter"
field type 1 "string"
field argname 1 "as_text"
key tab
field type 2 "long"
field argname 2 "al_row"
expect prototype "public integer of_filter (value string as_text, value long al_row)"
field script
type "return al_row"
saveas w_base
close
inherit window w_base
saveas w_shop
close
open form w_shop
command "Insert>CommandButton"
click 500 400
answer dialog "Select Action" select "Actions:" "Of_Filter" click "Parameters..." press ok
answer dialog "Specify Action Parameters" expect "As Text:" "" set "As Text:" "abc" set "Al Row:" "5" press ok
command 1414
dump event @cb_1 clicked
save
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_shop
dump event @cb_1 clicked
click 510 410
answer dialog "Select Action" click "Parameters..." press ok
answer dialog "Specify Action Parameters" expect "As Text:" "\"abc\"" expect "Al Row:" "5" set "Al Row:" "7" press ok
command 1414
dump event @cb_1 clicked
SESSION
# A value typed with a comment holding a parenthesis: the call holding it compiles and is kept;
# opened again, the value is read back without the comment.
cat > comment.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_shop
click 510 410
answer dialog "Select Action" click "Parameters..." press ok
answer dialog "Specify Action Parameters" set "Al Row:" "9 /* ) */" press ok
command 1414
dump event @cb_1 clicked
save
close
SESSION
cat > comment_reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_shop
dump event @cb_1 clicked
click 510 410
answer dialog "Select Action" click "Parameters..." press cancel
answer dialog "Specify Action Parameters" expect "As Text:" "\"abc\"" expect "Al Row:" "9" press cancel
command 1414
SESSION
run_session make.qxs make.out
if grep -q '^modal:' make.out; then echo "a dialog went unanswered"; cat make.out; exit 1; fi
run_session reopen.qxs reopen.out
printf '%s\n' 'Of_Filter( "abc", 5 )' > made.txt
grep -A1 '^> dump event' make.out | grep -v '^> \|^--' > shown.txt
cmp made.txt shown.txt || { cat make.out; diff made.txt shown.txt; exit 1; }
printf '%s\n' 'Of_Filter( "abc", 5 )' 'Of_Filter( "abc", 7 )' > kept.txt
grep -A1 '^> dump event' reopen.out | grep -v '^> \|^--' > shown.txt
cmp kept.txt shown.txt || { cat reopen.out; diff kept.txt shown.txt; exit 1; }
run_session comment.qxs comment.out
run_session comment_reopen.qxs comment_reopen.out
if grep -q '^modal:' comment.out comment_reopen.out; then echo "a dialog went unanswered"; cat comment.out comment_reopen.out; exit 1; fi
printf '%s\n' 'Of_Filter( "abc", 9 /* ) */ )' > commented.txt
for out in comment.out comment_reopen.out; do
    grep -A1 '^> dump event' $out | grep -v '^> \|^--' > shown.txt
    cmp commented.txt shown.txt || { cat $out; diff commented.txt shown.txt; exit 1; }
done
echo "action parameters session: ok"
