#!/bin/sh
# An OLE control through `qxhost run`: Insert > Control > OLE... with the first class of the
# Insert Object dialog (the gauge) places a custom control; its OLE Control Properties entry
# runs the gauge's own dialog; the save stores the gauge's data in "w_main.bin" under the
# control's BinaryKey, and the reopened window loads them back into the control's object. A
# second save of the reopened window writes the same bytes. An OLE container's Insert puts a new
# object of the class chosen in it.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > place.qxs <<'SESSION'
library o.qxl
new window
click 300 300
answer dialog press ok
command "Insert>Control>OLE..."
click 40 40
answer dialog set "Caption:" "Speed" set "Value:" "40" press ok
property OLEControlProperties press
expect modified yes
saveas w_main
close
SESSION
cat > reopen.qxs <<'SESSION'
library o.qxl
open window w_main o.qxl
dump ole @ole_1
property Tag "again"
save
close
SESSION
run_session place.qxs place.out
"$host" library export o.qxl w_main.bin > first.bin
"$host" library export o.qxl w_main.srw | tr -d '\r' | grep -qx 'string BinaryKey = "w_main.win"'
run_session reopen.qxs reopen.out
sed -n '/^> dump ole/,/^> property/p' reopen.out | sed '1d;$d' > ole.dump
cat > ole.expected <<'DUMP'
ole_1: QX Gauge Control contents=yes display=icon
  Caption="Speed"
  Value="40"
  BarColor="32768"
  AutoSize="false"
DUMP
cmp ole.expected ole.dump || { cat reopen.out; exit 1; }
"$host" library export o.qxl w_main.bin > second.bin
cmp first.bin second.bin
# One record: a 32-bit length, then the storage block of that many bytes.
size=$(wc -c < first.bin)
length=$(od -An -tu4 -N4 first.bin | tr -d ' ')
[ "$length" -eq $((size - 4)) ] || { echo "record length $length of $size bytes"; exit 1; }

# The gauge deleted and the window saved: no OLE data are left, and the entry goes.
printf 'library o.qxl\nopen window w_main o.qxl\nclick @ole_1\nkey delete\nsave\nclose\n' > remove.qxs
run_session remove.qxs remove.out
if "$host" library list o.qxl | grep -q '^w_main.bin'; then echo "w_main.bin is left"; exit 1; fi

# Two gauges with contents in one window: one key, the indexes 0 and 1 in the writer's order,
# two records in the entry.
cat > two.qxs <<'SESSION'
library t.qxl
new window
click 300 300
answer dialog press ok
command "Insert>Control>OLE..."
click 20 20
click 300 300
answer dialog press ok
command "Insert>Control>OLE..."
click 20 120
saveas w_two
SESSION
run_session two.qxs two.out
"$host" library export t.qxl w_two.srw | tr -d '\r' | grep -c 'string BinaryKey = "w_two.win"' | grep -qx 2
"$host" library export t.qxl w_two.srw | tr -d '\r' | grep -qx 'integer BinaryIndex = 1'
"$host" library export t.qxl w_two.bin > two.bin
first=$(od -An -tu4 -N4 two.bin | tr -d ' ')
second=$(od -An -tu4 -j$((first + 4)) -N4 two.bin | tr -d ' ')
[ $((first + second + 8)) -eq "$(wc -c < two.bin)" ] || { echo "records $first and $second of $(wc -c < two.bin) bytes"; exit 1; }

# An OLE container: Insert Object cancelled places an empty container, whose Insert dialog then
# puts a new note in it; the note's own dialog takes its text. Saved and reopened, the note is
# there with its text.
cat > insert.qxs <<'SESSION'
library n.qxl
new window
click 300 300
answer dialog "Insert Object" press cancel
command "Insert>Control>OLE..."
answer dialog "Insert" select "Object Type:" "QX Note" press ok
answer dialog "Note" set "Text:" "Call back" press ok
click 40 40
expect modified yes
saveas w_note
close
open window w_note n.qxl
dump ole @ole_1
close
SESSION
run_session insert.qxs insert.out
sed -n '/^> dump ole/,/^> close/p' insert.out | sed '1d;$d' > note.dump
printf 'ole_1: QX Note contents=yes display=content\n  Text="Call back"\n' > note.expected
cmp note.expected note.dump || { cat insert.out; exit 1; }
echo "ole control session: ok"
