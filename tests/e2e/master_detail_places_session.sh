#!/bin/sh
# The two rowsheets of a master/detail form stand apart on the surface, each drawn whole, before
# the save and after the form is opened again: the many-to-one detail (a free form under its
# grid master) shows every column with its frame, none cut off at the bottom of its rowsheet nor
# left under the master; the one-to-many master (a free form) ends where its detail begins, so
# that the detail's headings show whole whichever of the two is drawn over the other. Pictures of
# the layout are read at each object's rectangle (`dump drawn`, `qxhost picture`).
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));
CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total REAL, placed DATE, note VARCHAR(60));
SQL
# new STYLE NAME: the session that makes the form NAME in STYLE over customers and orders, takes
# its picture and the places of the detail's objects, and saves it; then the one that opens it
# again and does the same.
new() {
    cat <<SESSION
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "$1" press ok
answer dialog "Select Master Table" pick "Tables:" "customers" pick "Columns:" "cust_id" "cust_name" "city" press ok
answer dialog "Select Detail Table" pick "Tables:" "orders" pick "Columns:" "order_id" "cust_id" "total" "placed" "note" press ok
answer dialog "Select Master/Detail Relationship" select "Primary/Foreign Keys:" "customers -> orders" press ok
new form
SESSION
    places "$2.new"
    printf 'saveas %s\nclose\n' "$2"
}
reopen() {
    printf 'database shop.db\nlibrary shop.qxl\nopen form %s\n' "$1"
    places "$1.reopened"
}
places() {
    echo "snapshot $1.png WSL"
    for object in $objects; do echo "dump drawn @$object"; done
}
# drawn OUT NAME: "X Y W H" of the object in the output of a session.
drawn() { sed -n "s/^drawn $2 at \([0-9-]*\) \([0-9-]*\) size \([0-9]*\) \([0-9]*\):.*/\1 \2 \3 \4/p" "$1"; }
# framed PNG X Y W H: the rectangle's left edge and bottom edge are drawn dark, as a column's frame.
framed() {
    edges=$("$host" picture "$1" "$2" "$3" 1 "$5"; "$host" picture "$1" "$2" $(($3 + $5 - 1)) "$4" 1)
    [ -n "$edges" ] && [ -z "$(printf '%s' "$edges" | tr -d '#\n')" ]
}

objects="order_id total placed note"
new "Master/Detail Many-To-One" w_many > many.qxs
reopen w_many > many_reopen.qxs
run_session many.qxs many.out
run_session many_reopen.qxs many_reopen.out
for step in new reopened; do
    out=many.out
    [ $step = new ] || out=many_reopen.out
    for object in $objects; do
        place=$(drawn $out $object)
        [ -n "$place" ] || { echo "$step: $object has no place"; cat $out; exit 1; }
        # shellcheck disable=SC2086
        framed w_many.$step.png $place || {
            echo "$step: the detail's column $object is not drawn whole at $place"; cat $out; exit 1; }
    done
done

objects="order_id_t total_t placed_t note_t"
new "Master/Detail One-To-Many" w_one > one.qxs
reopen w_one > one_reopen.qxs
run_session one.qxs one.out
run_session one_reopen.qxs one_reopen.out
for object in $objects; do
    place=$(drawn one.out $object)
    [ -n "$place" ] && [ "$place" = "$(drawn one_reopen.out $object)" ] || { echo "$object moved"; cat one.out one_reopen.out; exit 1; }
    # shellcheck disable=SC2086
    "$host" picture w_one.new.png $place > made.txt
    # shellcheck disable=SC2086
    "$host" picture w_one.reopened.png $place > reopened.txt
    grep -q '#' made.txt || { echo "the detail's heading $object is not drawn"; cat made.txt; exit 1; }
    cmp -s made.txt reopened.txt || { echo "the detail's heading $object is covered once reopened"; diff made.txt reopened.txt; exit 1; }
done
echo "master detail places session: ok"
