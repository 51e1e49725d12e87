#!/bin/sh
# A window source written with line feeds alone, as editors here write it: the import stores
# every line end as CR LF, the script view shows each body whole (its last character too), and
# a body edited, saved, closed and reopened keeps every character of what was typed and of
# what was there.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
printf '%s\n' \
  'global type w_lf from window' 'end type' \
  'type cb_1 from commandbutton within w_lf' 'end type' \
  'global type w_lf from window' 'integer Width = 1200' 'integer Height = 800' 'cb_1 cb_1' 'end type' \
  'global w_lf w_lf' \
  'type variables' 'integer ii_total' 'end variables' \
  'public function integer of_twice (integer ai_x);return ai_x * 2' 'end function' \
  'event open;integer li_x' 'li_x = 12' 'end event' \
  'on w_lf.create' 'this.cb_1=create cb_1' 'this.Control[]={this.cb_1}' 'end on' \
  'on w_lf.destroy' 'destroy(this.cb_1)' 'end on' \
  'type cb_1 from commandbutton within w_lf' 'integer X = 40' 'integer Y = 40' 'string Text = "Go"' 'end type' \
  'event cb_1::clicked;ii_total = of_twice(21)' 'end event' \
  > w_lf.srw
"$host" library create s.qxl > import.out
"$host" library import s.qxl w_lf.srw w_lf.srw >> import.out 2>&1 || { cat import.out; exit 1; }
# Stored CR LF throughout: no line feed without its carriage return.
"$host" library export s.qxl w_lf.srw > stored.srw
test "$(tr -cd '\n' < stored.srw | wc -c)" = "$(tr -cd '\r' < stored.srw | wc -c)" || { od -c stored.srw | head; exit 1; }
grep -c "$(printf '\r$')" stored.srw > /dev/null
cat > lf.qxs <<'SESSION'
library s.qxl
open window w_lf
script @w_lf open
expect script "integer li_x\nli_x = 12"
key ctrl+end
key enter
type "li_x = li_x + 1"
script @cb_1 clicked
expect script "ii_total = of_twice(21)"
script function of_twice
expect script "return ai_x * 2"
script declare instance
expect script "integer ii_total"
save
close
open window w_lf
script @w_lf open
expect script "integer li_x\nli_x = 12\nli_x = li_x + 1"
script @cb_1 clicked
expect script "ii_total = of_twice(21)"
script function of_twice
expect script "return ai_x * 2"
script declare instance
expect script "integer ii_total"
close
SESSION
run_session lf.qxs lf.out
"$host" library export s.qxl w_lf.srw | tr -d '\r' > saved.srw
grep -qx 'li_x = 12' saved.srw || { cat saved.srw; exit 1; }
grep -qx 'li_x = li_x + 1' saved.srw || { cat saved.srw; exit 1; }
grep -qx 'event cb_1::clicked;ii_total = of_twice(21)' saved.srw || { cat saved.srw; exit 1; }
echo "lf source session: ok"
