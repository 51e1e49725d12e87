#!/bin/sh
# Run shows a form's values as its columns display them: a number column with the format
# #,##0.00 shows 12.50 and 1,234.50, a date column with yyyy/mm/dd shows 2024/01/05, and the city
# column edited as a check box (on "Y", off "N") is drawn as check boxes beside its text: in the
# run window's picture the first row's box holds its mark and the second row's is empty. The
# saved form, closed and opened again, runs the same.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(1), total REAL, joined DATE);
INSERT INTO customers VALUES (1, 'Ada', 'Y', 12.5, '2024-01-05'), (2, 'Alan', 'N', 1234.5, NULL);
SQL
steps='command 1428
dump run
dump run shown'
cat > make.qxs <<SESSION
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" "total" "joined" press ok
new form
click @city
property EditStyle "CheckBox"
property Checkbox.text "Local"
property Checkbox.on "Y"
property Checkbox.off "N"
click @total
property Format "#,##0.00"
click @joined
property Format "yyyy/mm/dd"
$steps
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<SESSION
database shop.db
library shop.qxl
open form w_cust
$steps
snapshot run.png run
SESSION
cat > expected.txt <<'TEXT'
    cust_id | cust_name | city | total | joined
    1 | Ada | Y | 12.50 | 2024/01/05
    2 | Alan | N | 1,234.50 | 
> dump run shown
4 lines shown
    rs_freeform
    cust_id  cust_name  city  total  joined
    1  Ada  Local  12.50  2024/01/05
    2  Alan  Local  1,234.50  
TEXT
run_session make.qxs make.out
run_session reopen.qxs reopen.out
for step in make reopen; do
    { sed -n '/^> dump run$/,/^> dump run shown/p' $step.out | grep '^    '; awk '/^> dump run shown/ { on = 1; print; next } /^> / { on = 0 } on' $step.out; } > got.txt
    cmp expected.txt got.txt || { echo "$step: the run does not show the values formatted"; diff expected.txt got.txt; cat $step.out; exit 1; }
done
# The check boxes: squares of 12 by 12 pixels, the first (Y) with ink inside, the second (N)
# without (the picture of the client area, below the caption).
"$host" picture run.png 4 24 320 140 > boxes.txt
awk '
    { line[NR] = $0 }
    END {
        for (y = 1; y + 11 <= NR; ++y) {
            at = index(line[y], "############")
            if (!at || substr(line[y + 11], at, 12) != "############") continue
            if (substr(line[y], at + 12, 1) == "#" || (at > 1 && substr(line[y], at - 1, 1) == "#")) continue
            sides = 1
            for (row = y + 1; row < y + 11; ++row)
                if (substr(line[row], at, 1) != "#" || substr(line[row], at + 11, 1) != "#") sides = 0
            if (!sides) continue
            ink = 0
            for (row = y + 1; row < y + 11; ++row) ink += index(substr(line[row], at + 1, 10), "#") > 0
            marks[++boxes] = ink > 0 ? "checked" : "empty"
            y += 11
        }
        if (boxes != 2 || marks[1] != "checked" || marks[2] != "empty") {
            printf "the check boxes drawn: %d (%s %s), not a checked one and an empty one\n", boxes, marks[1], marks[2]; exit 1
        }
    }' boxes.txt || { cat boxes.txt; exit 1; }
echo "form run display session: ok"
