#!/bin/sh
# A form over 20,000 rows runs in a window that paints the rows in view alone and scrolls: at
# first it shows the rowsheet's name, the column names and the first rows; End shows the last
# row at the bottom, Page Up the page above, Home the top again. The saved form, closed and
# opened again, runs and scrolls the same.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > many.sql <<'SQL'
CREATE TABLE items (item_id INTEGER PRIMARY KEY, item_name VARCHAR(40) NOT NULL);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO items SELECT i, 'item ' || i FROM n;
SQL
steps='command 1428
dump run shown
key end
dump run shown
key pageup
dump run shown
key home
dump run shown'
cat > make.qxs <<SESSION
database many.db from many.sql
library many.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "items" pick "Columns:" "item_id" "item_name" press ok
new form
$steps
saveas w_items "Items"
close
SESSION
cat > reopen.qxs <<SESSION
database many.db
library many.qxl
open form w_items
$steps
SESSION
# Each "dump run shown" of OUT in a file of its own, shown.1 … shown.4: its count line, then
# the lines shown, top to bottom. A row's line starts with its item_id.
check_scrolls() {
    rm -f shown.*
    awk '/^> dump run shown/ { file = "shown." ++dump; next } /^> / { file = "" } file != "" { print > file }' "$1"
    count() { sed -n 's/^\([0-9]*\) lines shown$/\1/p' "shown.$1"; }
    line() { sed -n "$2s/^    //p" "shown.$1"; }
    expect_line() {
        [ "$2" = "$3" ] || { echo "$1: '$2', not '$3'"; cat "$out"; exit 1; }
    }
    out=$1
    start=$(count 1) page=$(count 2)
    [ "$start" -gt 5 ] && [ "$start" -lt 40 ] || { echo "the run window paints $start lines"; cat "$1"; exit 1; }
    # At the start: the name, the column names, the first rows (the last line may show in part).
    expect_line "first line at the start" "$(line 1 2)" "rs_freeform"
    expect_line "second line at the start" "$(line 1 3)" "item_id  item_name"
    expect_line "last line at the start" "$(line 1 '$')" "$((start - 2))  item $((start - 2))"
    # At the end: a page of whole lines down to the last row.
    first=$((20000 - page + 1))
    expect_line "first line at the end" "$(line 2 2)" "$first  item $first"
    expect_line "last line at the end" "$(line 2 '$')" "20000  item 20000"
    above=$((first - page))
    expect_line "first line a page up" "$(line 3 2)" "$above  item $above"
    expect_line "first line at home" "$(line 4 2)" "rs_freeform"
    expect_line "last line at home" "$(line 4 '$')" "$((start - 2))  item $((start - 2))"
}
run_session make.qxs make.out
check_scrolls make.out
run_session reopen.qxs reopen.out
check_scrolls reopen.out
echo "form run scroll session: ok"
