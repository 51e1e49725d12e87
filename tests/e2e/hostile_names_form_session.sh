#!/bin/sh
# A form over a table whose name and column names hold blanks, quotes and a leading digit:
# Quick Select and Free Form give each column an object name the rowsheet can hold
# (first_name, q_c, c_1st, and first_name_2 beside a column already called first_name), the
# real names kept quoted in the columns' dbname; the form runs and shows the rows, is saved,
# closed and opened again as it was. A rowsheet text holding a value that names no attribute is
# refused with the place of the fault.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > odd.sql <<'SQL'
CREATE TABLE "odd table" (id INTEGER PRIMARY KEY, "first name" VARCHAR(20), "q""c" VARCHAR(10), first_name VARCHAR(10), "1st" INTEGER);
INSERT INTO "odd table" VALUES (1, 'Ada', 'x"y', 'A.', 7);
SQL
cat > make.qxs <<'SESSION'
database odd.db from odd.sql
library odd.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "odd table" pick "Columns:" "id" "first name" "q\"c" "first_name" "1st" press ok
new form
dump rowsheet @rs_freeform
command 1428
dump run
saveas w_odd "Odd"
close
SESSION
cat > reopen.qxs <<'SESSION'
database odd.db
library odd.qxl
open form w_odd
dump rowsheet @rs_freeform
command 1428
dump run
SESSION
run_session make.qxs make.out
if grep -q 'Syntax Generation Error' make.out; then cat make.out; exit 1; fi
sed -n '/^> dump rowsheet/,/^> command/p' make.out | sed '1d;$d' > before.txt
for wanted in 'column=(type=long name=id dbname="odd table.id"' 'name=first_name dbname="odd table.first name"' \
    'name=q_c dbname="odd table.q~"c"' 'name=first_name_2 dbname="odd table.first_name"' 'name=c_1st dbname="odd table.1st"' \
    'column(name=first_name band=detail' 'text(name=q_c_t band=detail' 'text="First Name 2:"'; do
    grep -qF "$wanted" before.txt || { echo "missing: $wanted"; cat before.txt; exit 1; }
done
cat > rows.txt <<'TEXT'
    id | first name | q"c | first_name | 1st
    1 | Ada | x"y | A. | 7
TEXT
sed -n '/^> dump run/,/^> saveas/p' make.out | sed '1,3d;$d' > made.txt
cmp rows.txt made.txt || { cat make.out; diff rows.txt made.txt; exit 1; }
run_session reopen.qxs reopen.out
sed -n '/^> dump rowsheet/,/^> command/p' reopen.out | sed '1d;$d' > after.txt
cmp before.txt after.txt || { diff before.txt after.txt; exit 1; }
sed -n '/^> dump run/,$p' reopen.out | sed '1,3d' > reopened.txt
cmp rows.txt reopened.txt || { cat reopen.out; diff rows.txt reopened.txt; exit 1; }

# A column written with its name as a bare word holding a quote leaves values the rowsheet has
# no place for: the text is refused, not read with its columns dropped.
printf 'release 1;\r\nrowsheet(units=0)\r\ntable(column=(type=char(10) name=q"c" dbname="t.c"))\r\n' > bad.srr
if "$host" library import odd.qxl w_bad@1.srr bad.srr 2> bad.err; then echo "a rowsheet text with stray values was stored"; exit 1; fi
cat bad.err
echo "hostile names form session: ok"
