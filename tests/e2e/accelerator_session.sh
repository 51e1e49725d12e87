#!/bin/sh
# Accelerator keys through `qxhost run`: one control of every class with an accelerator is
# placed and given a key in the property list's Accelerator entry; the saved text holds each key
# as the character typed, the reopened painter shows the same keys, and a second save after a
# move that is undone stores the same text byte for byte.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

# class in the Insert menu, its first control's name, the key given to it
cat > keys.txt <<'KEYS'
ListBox lb_1 R
PictureListBox plb_1 p
DropDownListBox ddlb_1 D
DropDownPictureListBox ddplb_1 q
ListView lv_1 V
TreeView tv_1 t
SingleLineEdit sle_1 S
MultiLineEdit mle_1 m
EditMask em_1 E
KEYS

{
    echo 'library k.qxl'
    echo 'new window'
    column=0
    row=0
    while read -r class name key; do
        echo "command \"Insert>Control>$class\""
        echo "click $((10 + column * 140)) $((10 + row * 120))"
        column=$((column + 1))
        if [ "$column" -eq 4 ]; then column=0; row=$((row + 1)); fi
    done < keys.txt
    while read -r class name key; do
        echo "click @$name"
        echo "property Accelerator \"$key\""
    done < keys.txt
    echo 'saveas w_keys "keys"'
    echo 'close'
    echo 'open window w_keys'
    while read -r class name key; do
        echo "click @$name"
        echo 'dump properties'
    done < keys.txt
    echo 'drag @lb_1 20 0'
    echo 'command "Edit>Undo"'
    echo 'save'
    echo 'close'
} > keys.qxs

run_session keys.qxs session.out
"$host" library export k.qxl w_keys.srw > second.srw

# The stored text holds each key as the character typed.
while read -r class name key; do printf 'character Accelerator = "%s"\r\n' "$key"; done < keys.txt | sort > expected.lines
grep -a '^character Accelerator' second.srw | sort > stored.lines
cmp expected.lines stored.lines || { cat stored.lines; exit 1; }
# Each reopened control shows its key in the Accelerator entry.
while read -r class name key; do echo "  Accelerator (Accelerator) = $key"; done < keys.txt > expected.shown
grep '^  Accelerator (Accelerator) = ' session.out > shown.txt
cmp expected.shown shown.txt || { cat shown.txt; exit 1; }

# The first save alone, then the text the second save stored must be the same bytes.
sed '/^open window w_keys$/,$d' keys.qxs > first.qxs
rm k.qxl
run_session first.qxs first.out
"$host" library export k.qxl w_keys.srw > first.srw
cmp first.srw second.srw
echo "accelerator session: ok"
