#!/bin/sh
# A rowsheet control showing an imported rowsheet object and a pie graph titled "Sales" are
# placed on a window, saved, and found again in a run of their own (a new class table): the
# rowsheet shows the object's syntax as the engine writes it, the graph keeps its type and
# title, and the snapshot draws both.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf 'release 5;\r\ntable(column=(type=char(10) name=id dbname="cust.id") retrieve="SELECT id FROM cust")\r\n' > d_cust.srr
printf 'text(band=header name=id_t text='"'"'Id'"'"' x=4 y=2 width=60 height=16)\r\n' >> d_cust.srr
printf 'rectangle(band=header name=r_1 x=70 y=2 width=30 height=14 brush.color=255)\r\n' >> d_cust.srr
"$host" library create s.qxl > /dev/null
"$host" library import s.qxl d_cust.srr d_cust.srr > /dev/null
cat > place.qxs <<'SESSION'
library s.qxl
new window
command "Insert>Control>RowSheet"
click 40 40
property DataObject "d_cust"
command "Insert>Control>Graph"
click 300 40
property GraphType "piegraph!"
property Title "Sales"
saveas w_rg "rows and graph"
close
SESSION
cat > reopen.qxs <<'SESSION'
library s.qxl
open window w_rg
dump rowsheet @rs_1
click @gr_1
dump properties
snapshot frame.png
SESSION
run_session place.qxs place.out
run_session reopen.qxs reopen.out
printf '%s\r\n' 'release 1;' 'rowsheet()' 'table(column=(type=char(10) name=id dbname="cust.id") retrieve="SELECT id FROM cust")' \
    'header(height=16 color="16777215")' 'detail(height=20 color="16777215")' 'summary(height=0 color="16777215")' \
    'footer(height=0 color="16777215")' 'text(name=id_t band=header x=4 y=2 width=60 height=16 text="Id")' \
    'rectangle(name=r_1 band=header x=70 y=2 width=30 height=14 brush.color=255)' > expected.txt
sed -n '/^> dump rowsheet/,/^> click/p' reopen.out | sed '1d;$d' | cmp - expected.txt || { cat reopen.out; exit 1; }
grep -qx '  GraphType (GraphType) = piegraph!' reopen.out || { cat reopen.out; exit 1; }
grep -qx '  Title (Title) = Sales' reopen.out || { cat reopen.out; exit 1; }
test -s frame.png || { echo "no snapshot"; exit 1; }
"$host" library export s.qxl d_cust.srr | cmp - d_cust.srr || { echo "the imported text changed"; exit 1; }
echo "rowsheet and graph session: ok"
