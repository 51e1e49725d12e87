#!/bin/sh
# A list box and a drop-down list box as a newcomer uses them: each has a selectionchanged
# event, whose script is written, saved and there again after close and reopen (in the script
# view and in the stored entry). The pictures show what the controls hold: the list box's items
# (its rectangle holds dark pixels), the drop-down list box's chosen entry, a button's "New"
# with every letter inked on the text's bottom row (no thin stroke lost at the small font), and
# a tab in a script line drawn as blank space up to the tab stop, the text after it as it is
# drawn without the tab.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf '%s\r\n' \
  'global type w_loans from window' 'end type' \
  'type cb_new from commandbutton within w_loans' 'end type' \
  'type lb_1 from listbox within w_loans' 'end type' \
  'type ddlb_1 from dropdownlistbox within w_loans' 'end type' \
  'global type w_loans from window' 'integer Width = 1600' 'integer Height = 1000' \
  'cb_new cb_new' 'lb_1 lb_1' 'ddlb_1 ddlb_1' 'end type' \
  'global w_loans w_loans' \
  'on w_loans.create' 'this.cb_new=create cb_new' 'this.lb_1=create lb_1' 'this.ddlb_1=create ddlb_1' \
  'this.Control[]={this.cb_new,this.lb_1,this.ddlb_1}' 'end on' \
  'on w_loans.destroy' 'destroy(this.cb_new)' 'destroy(this.lb_1)' 'destroy(this.ddlb_1)' 'end on' \
  'type cb_new from commandbutton within w_loans' 'integer X = 40' 'integer Y = 40' 'integer Width = 300' \
  'integer Height = 100' 'string Text = "New"' 'end type' \
  'type lb_1 from listbox within w_loans' 'integer X = 500' 'integer Y = 40' 'integer Width = 400' \
  'integer Height = 400' 'string Item[] = {"Loans","Books","Members"}' 'end type' \
  'type ddlb_1 from dropdownlistbox within w_loans' 'integer X = 1000' 'integer Y = 40' 'integer Width = 400' \
  'integer Height = 400' 'string Text = "Books"' 'string Item[] = {"Loans","Books","Members"}' 'end type' \
  > w_loans.srw
"$host" library create l.qxl > /dev/null
"$host" library import l.qxl w_loans.srw w_loans.srw > /dev/null
cat > pictures.qxs <<'SESSION'
library l.qxl
open window w_loans
snapshot layout.png WSL
dump windows
script @w_loans open
type "\tb = 1"
key enter
type "b = 1"
key enter
snapshot script.png WSS
SESSION
cat > lists.qxs <<'SESSION'
library l.qxl
open window w_loans
script @lb_1
expect script ""
type "integer li_row"
key enter
type "li_row = index"
script @ddlb_1 selectionchanged
type "beep(1)"
save
close
open window w_loans
script @lb_1 selectionchanged
expect script "integer li_row\nli_row = index"
script @ddlb_1 selectionchanged
expect script "beep(1)"
close
SESSION
run_session pictures.qxs pictures.out
run_session lists.qxs lists.out
"$host" library export l.qxl w_loans.srw | tr -d '\r' > saved.srw
grep -qx 'event lb_1::selectionchanged;integer li_row' saved.srw || { cat saved.srw; exit 1; }
grep -qx 'event ddlb_1::selectionchanged;beep(1)' saved.srw || { cat saved.srw; exit 1; }

# place TEXT: "X Y W H" in the layout view's picture of the first window under the layout
# surface whose line of `dump windows` holds TEXT (its place on the surface, which lies at the
# surface's place in the view).
place() {
    awk -v want="$1" '
        function corners(line) { sub(/.*rect=\(/, "", line); gsub(/[()-]/, " ", line); sub(/,/, " ", line); sub(/,/, " ", line); return line }
        /"qxwssurface90"/ { split(corners($0), s, " "); under = 1; next }
        under && index($0, want) { split(corners($0), r, " "); print s[1] + r[1], s[2] + r[2], r[3] - r[1], r[4] - r[2]; exit }
    ' pictures.out
}
# The list box's items: dark pixels inside its border.
set -- $(place '"ListBox" id=')
"$host" picture layout.png $(($1 + 3)) $(($2 + 3)) $(($3 - 20)) $(($4 - 6)) > list.txt
grep -q '#' list.txt || { cat list.txt; exit 1; }
# The drop-down list box's chosen entry is drawn left of its button.
set -- $(place '"ComboBox" id=')
"$host" picture layout.png $(($1 + 3)) $(($2 + 2)) $(($3 - 24)) $(($4 - 4)) > combo.txt
grep -q '#' combo.txt || { cat combo.txt; exit 1; }
# The button's "New": the text's bottom inked row (the lowest row holding ink) has ink in each
# third of the text's width, one third a letter in the fixed-cell font.
set -- $(place 'text="New"')
"$host" picture layout.png $(($1 + 3)) $(($2 + 3)) $(($3 - 6)) $(($4 - 6)) > button.txt
awk '
    { for (x = 1; x <= length($0); ++x) if (substr($0, x, 1) == "#") { ink[NR, x] = 1; if (!first || x < first) first = x; if (x > last) last = x; bottom = NR } }
    END {
        if (!first) { print "no ink in the button"; exit 1 }
        third = (last - first + 1) / 3
        for (letter = 0; letter < 3; ++letter) {
            found = 0
            for (x = int(first + letter * third); x < first + (letter + 1) * third; ++x) if (ink[bottom, x]) found = 1
            if (!found) { print "letter " letter + 1 " of New has no ink on the bottom row"; exit 1 }
        }
    }' button.txt || { cat button.txt; exit 1; }
# The script: the editor's first line ("<tab>b = 1") is its second ("b = 1") moved right, with
# nothing drawn where the tab is (the caret waits on the third line).
"$host" picture script.png 20 22 200 40 > lines.txt
awk '
    { lines[NR] = $0 }
    END {
        bands = 0; inside = 0
        for (y = 1; y <= NR; ++y) {
            has = index(lines[y], "#") > 0
            if (has && !inside) top[++bands] = y
            if (has) bottom[bands] = y
            inside = has
        }
        if (bands < 2 || bottom[1] - top[1] != bottom[2] - top[2]) { print "the two lines are not drawn alike"; exit 1 }
        first1 = 1000; first2 = 1000
        for (y = 0; y <= bottom[2] - top[2]; ++y) {
            a = index(lines[top[1] + y], "#"); b = index(lines[top[2] + y], "#")
            if (a && a < first1) first1 = a
            if (b && b < first2) first2 = b
        }
        shift = first1 - first2
        if (shift <= 0) { print "the tab moved nothing"; exit 1 }
        for (y = 0; y <= bottom[2] - top[2]; ++y) {
            one = lines[top[1] + y]; two = lines[top[2] + y]
            if (index(substr(one, 1, shift), "#")) { print "ink where the tab is"; exit 1 }
            if (substr(one, shift + 1) != substr(two, 1, length(two) - shift)) { print "the text after the tab is not the text without it"; exit 1 }
        }
    }' lines.txt || { cat lines.txt; exit 1; }
echo "list box drawing session: ok"
