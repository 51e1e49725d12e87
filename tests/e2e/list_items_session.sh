#!/bin/sh
# List items through `qxhost run`: a window imported with a picture list box, a drop-down
# picture list box, a list view, a list box and a drop-down list box, each with items (one of
# them holding a comma, a quote and a tilde), picture indexes and tab stops, opens with every
# item in the Items grids; an item added in the grid is saved with the others, the window
# reopens with them all, and a second save after a move that is undone stores the same text
# byte for byte.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

controls='plb_1 picturelistbox
ddplb_1 dropdownpicturelistbox
lv_1 listview
lb_1 listbox
ddlb_1 dropdownlistbox'
{
    printf 'global type w_items from window\r\nend type\r\n'
    echo "$controls" | while read -r name class; do printf 'type %s from %s within w_items\r\nend type\r\n' "$name" "$class"; done
    printf 'global type w_items from window\r\ninteger Width = 2400\r\ninteger Height = 1400\r\n'
    echo "$controls" | while read -r name class; do printf '%s %s\r\n' "$name" "$name"; done
    printf 'end type\r\nglobal w_items w_items\r\non w_items.create\r\n'
    echo "$controls" | while read -r name class; do printf 'this.%s=create %s\r\n' "$name" "$name"; done
    printf 'this.Control[]={this.plb_1,&\r\nthis.ddplb_1,&\r\nthis.lv_1,&\r\nthis.lb_1,&\r\nthis.ddlb_1}\r\nend on\r\n'
    printf 'on w_items.destroy\r\n'
    echo "$controls" | while read -r name class; do printf 'destroy(this.%s)\r\n' "$name"; done
    printf 'end on\r\n'
    x=10
    echo "$controls" | while read -r name class; do
        printf 'type %s from %s within w_items\r\ninteger X = %s\r\ninteger Y = 10\r\ninteger Width = 400\r\ninteger Height = 300\r\n' \
            "$name" "$class" "$x"
        case $name in
        lb_1) printf 'integer TabStop[] = {5,9}\r\nstring Item[] = {"al,pha","be~"ta~~"}\r\n' ;;
        ddlb_1) printf 'string Item[] = {"one","two"}\r\n' ;;
        *) printf 'string Item[] = {"alpha","beta"}\r\ninteger ItemPictureIndex[] = {2,1}\r\n' ;;
        esac
        printf 'end type\r\n'
        x=$((x + 440))
    done
} > w_items.srw
"$host" library create i.qxl > /dev/null
"$host" library import i.qxl w_items.srw w_items.srw > /dev/null

cat > items.qxs <<'SESSION'
library i.qxl
open window w_items
click @plb_1
dump properties
click @ddplb_1
dump properties
click @lv_1
dump properties
click @plb_1
property Items "alpha|2|beta|1|gamma|3"
save
close
open window w_items
click @plb_1
dump properties
click @ddplb_1
dump properties
click @lv_1
dump properties
drag @lb_1 20 0
command "Edit>Undo"
save
close
SESSION
run_session items.qxs session.out
"$host" library export i.qxl w_items.srw > second.srw

# The grids as opened, then as reopened with the item added.
grep '^  Items (Items) = ' session.out > grids.txt
printf '  Items (Items) = %s\n' 'alpha|2|beta|1' 'alpha|2|beta|1' 'alpha|2|beta|1' \
    'alpha|2|beta|1|gamma|3' 'alpha|2|beta|1' 'alpha|2|beta|1' | expect_same grids.txt
# Every list as saved: the added item with its index, and each other control's lists as imported.
tr -d '\r' < second.srw | grep -E '^(type .* within w_items|.*\[\] = .*)$' | sed -n '/ = /p' > lists.txt
cat > expected.txt <<'TEXT'
string Item[] = {"alpha","beta","gamma"}
integer ItemPictureIndex[] = {2,1,3}
string Item[] = {"alpha","beta"}
integer ItemPictureIndex[] = {2,1}
string Item[] = {"alpha","beta"}
integer ItemPictureIndex[] = {2,1}
integer TabStop[] = {5,9}
string Item[] = {"al,pha","be~"ta~~"}
string Item[] = {"one","two"}
TEXT
cmp expected.txt lists.txt || { cat lists.txt; exit 1; }

# The text of the first save, made alone, is the text of the second.
"$host" library create j.qxl > /dev/null
"$host" library import j.qxl w_items.srw w_items.srw > /dev/null
sed -n '1,/^close$/p' items.qxs | sed 's/^library i.qxl$/library j.qxl/' > first.qxs
run_session first.qxs first.out
"$host" library export j.qxl w_items.srw > first.srw
cmp first.srw second.srw
echo "list items session: ok"
