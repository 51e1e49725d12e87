#!/bin/sh
# Buttons placed on a window of 90 numbered buttons (rows and columns of them, some sharing a
# place or a number, some hidden, some out of the tab order) take the number after the control
# they follow; the numbers are saved, and the window reopened and saved again gives the same
# text.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
count=90
# Button i of the window: its place on a grid of nine columns (every 17th shares the place of
# the one before it), its number (every 11th repeats the one before it's, every 7th is 0) and,
# for every 13th, Visible false. They are listed in another order than their numbers.
{
    echo "global type w_tabs from window"
    echo "end type"
    i=1
    while [ $i -le $count ]; do printf 'type cb_%d from commandbutton within w_tabs\nend type\n' $i; i=$((i + 1)); done
    printf 'global type w_tabs from window\ninteger Width = 2400\ninteger Height = 1400\n'
    i=1
    while [ $i -le $count ]; do echo "cb_$i cb_$i"; i=$((i + 1)); done
    printf 'end type\nglobal w_tabs w_tabs\non w_tabs.create\n'
    i=1
    while [ $i -le $count ]; do echo "this.cb_$i=create cb_$i"; i=$((i + 1)); done
    list="" k=0
    while [ $k -lt $count ]; do list="$list${list:+,}this.cb_$((k * 7 % count + 1))"; k=$((k + 1)); done
    printf 'this.Control[]={%s}\nend on\non w_tabs.destroy\n' "$list"
    i=1
    while [ $i -le $count ]; do echo "destroy(this.cb_$i)"; i=$((i + 1)); done
    echo "end on"
    i=1
    while [ $i -le $count ]; do
        at=$((i - 1))
        [ $((i % 17)) -eq 8 ] && at=$((i - 2))
        number=$(((i * 37 % 90 + 1) * 10))
        [ $((i % 11)) -eq 5 ] && number=$((((i - 1) * 37 % 90 + 1) * 10))
        [ $((i % 7)) -eq 3 ] && number=0
        printf 'type cb_%d from commandbutton within w_tabs\ninteger X = %d\ninteger Y = %d\n' $i $((40 + at % 9 * 240)) $((40 + at / 9 * 120))
        printf 'integer Width = 160\ninteger Height = 64\ninteger TabOrder = %d\n' $number
        [ $((i % 13)) -eq 6 ] && echo "boolean Visible = false"
        printf 'string Text = "b%d"\nend type\n' $i
        i=$((i + 1))
    done
} > w_tabs.srw
"$host" library create t.qxl > /dev/null
"$host" library import t.qxl w_tabs.srw w_tabs.srw > /dev/null
{
    echo "library t.qxl"
    echo "open window w_tabs"
    k=1
    # Points beside the window's surface (525 by 326 pixels) are not clicked: a click there
    # places nothing and stops the run.
    while [ $k -le 16 ]; do
        x=$((k * 53 % 560 + 12)) y=$((k * 31 % 330 + 12))
        k=$((k + 1))
        [ $x -lt 525 ] && [ $y -lt 326 ] || continue
        echo 'command "Insert>Control>CommandButton"'
        echo "click $x $y"
    done
    printf 'save\nclose\nopen window w_tabs\nsaveas w_again "saved again"\nclose\n'
} > tabs.qxs
run_session tabs.qxs tabs.out
"$host" library export t.qxl w_tabs.srw > saved.srw
# The placed buttons (cb_91 on) and their numbers, as saved.
awk '/^type cb_(9[1-9]|1[0-9][0-9]) from/ { name = $2 } /^integer TabOrder/ && name != "" { print name, $4; name = "" } /^end type/ { name = "" }' saved.srw | tr -d '\r' > placed
printf '%s\n' "cb_105 890" "cb_104 630" "cb_103 320" "cb_102 60" "cb_101 170" "cb_100 390" "cb_99 20" \
    "cb_98 730" "cb_97 720" "cb_96 250" "cb_95 520" "cb_94 320" "cb_93 60" "cb_92 170" "cb_91 390" | expect_same placed
"$host" library export t.qxl w_again.srw | sed 's/w_again/w_tabs/g' > again.srw
cmp saved.srw again.srw
echo "tab order placing session: ok"
