#!/bin/sh
# The application as a person edits it: made current (its library and entry made when missing),
# opened, its Additional Properties given a bold DejaVu Sans text font and a custom class for
# sqlca (an unknown class for sqlda is refused first and nothing is stored), saved, closed and
# opened again: the environment's record and the saved source keep them, and a new window's
# style bar shows the new default font. The entry the host makes is the text the painter saves.
# The icon page's Browse picks the application's icon file.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
settings="--ini $dir/qx.ini --keys $dir/keys.ini"
cat > new.qxs <<'SESSION'
application a_demo a.qxl
SESSION
run_session new.qxs new.out $settings
grep -qx 'application: a_demo in a.qxl (created)' new.out || { cat new.out; exit 1; }
"$host" library export a.qxl a_demo.sra > made.sra

cat > save.qxs <<'SESSION'
application a_demo a.qxl
open application
property Tag "x"
property Tag ""
save
close
SESSION
run_session save.qxs save.out $settings
"$host" library export a.qxl a_demo.sra | cmp - made.sra || { echo "the painter saved another text"; cat save.out; exit 1; }

cat > edit.qxs <<'SESSION'
application a_demo a.qxl
library a.qxl
answer dialog select "Types:" "transaction" press ok
new userobject snv
saveas n_tr
close
open application
answer sheet "Application" page "Variable Types" set "SQLDA:" "foo" set "SQLCA:" "n_tr" press ok
property AppAddlProps press
answer sheet "Application" page "Text Font" set "Face name:" "DejaVu Sans" check "Bold" on page "Variable Types" set "SQLCA:" "n_tr" press ok
property AppAddlProps press
expect modified yes
save
close
SESSION
run_session edit.qxs edit.out $settings
grep -qxF "modal: \"Application\": \"Illegal type specification for 'sqlda'. 'foo' must be defined and must also be a descendant of type 'dynamicdescriptionarea'.\" -> ok" edit.out \
    || { cat edit.out; exit 1; }

cat > reopen.qxs <<'SESSION'
application a_demo a.qxl
open application
close
dump application
new window
dump windows
SESSION
run_session reopen.qxs reopen.out $settings
sed -n '/^> dump application$/,/^> new window$/p' reopen.out | sed '1d;$d' > record.txt
cat > expected.txt <<'RECORD'
name "a_demo"
library "a.qxl"
icon ""
text font "-12,700,0,0,0,34,DejaVu Sans"
column font "-12,400,0,0,0,34,Arial"
header font "-12,400,0,0,0,34,Arial"
label font "-12,400,0,0,0,34,Arial"
text color 33554432
back color 1073741824
global sqlca n_tr
global sqlda dynamicdescriptionarea
global sqlsa dynamicstagingarea
global error error
global message message
RECORD
diff expected.txt record.txt || { cat reopen.out; exit 1; }
grep -A1 '"ComboBox" id=610' reopen.out | tail -1 | grep -q 'text="DejaVu Sans"' || { cat reopen.out; exit 1; }
"$host" library export a.qxl a_demo.sra | tr -d '\r' > saved.sra
for line in 'global n_tr sqlca' 'sqlca=create n_tr' 'appname="a_demo"' 'destroy(sqlca)'; do
    grep -qxF "$line" saved.sra || { echo "no line: $line"; cat saved.sra; exit 1; }
done

# The icon page's Browse takes the file chosen in the open-file dialog; saved, the record keeps it.
: > app.ico
cat > icon.qxs <<SESSION
application a_demo a.qxl
open application
answer sheet "Application" page "Icon" click "Browse..." press ok
answer file "$dir/app.ico"
property AppAddlProps press
save
close
dump application
SESSION
run_session icon.qxs icon.out $settings
grep -qxF "icon \"$dir/app.ico\"" icon.out || { cat icon.out; exit 1; }
echo "application session: ok"
