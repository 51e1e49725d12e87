#!/bin/sh
# The menu report through `qxhost run` and `qxhost library report`: the demo's menu m_demo, made in
# the menu painter and reopened, prints from the painter's Print its items, their texts and their
# shortcuts; a menu inherited from it whose source holds declarations, a function, a structure, a
# script and a tool bar item, imported into the library, prints all of them as an entry, its
# items named after m_demo, and the same from the command line; the options leave out the
# attributes and scripts; an item changed in the painter, saved, closed and reopened prints its
# new MicroHelp with the declarations, the structure and the script kept; a cancel on page 1
# leaves no file.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

cat > demo.qxs <<'SESSION'
library demo.qxl
new menu
key ctrl+shift+s
type "&File"
key enter
property name "m_file"
key ctrl+shift+s
type "&Open"
key tab
type "&Close"
key enter
property name "m_close"
click 30 25 in WSBM
property name "m_open"
property shortcutkey "O"
property shortcutctrl "1"
saveas m_demo "The demo menu"
close
open menu m_demo
print m_demo.pdf
expect printed m_demo.pdf pages 1
close
SESSION
run_session demo.qxs demo.out
cat > expected-demo.txt <<'TEXT'
Menu: m_demo                                                           Page:  1
Library: demo.qxl
Date: 06/16/2026    Time: 09:30:00



Menu = m_demo
MenuItem = m_file    "&File"
Visible = true     Enabled = true

MenuItems for m_file
MenuItem = m_open    "&Open    Ctrl+O"
Visible = true     Enabled = true     Shortcut = 335

MenuItem = m_close    "&Close"
Visible = true     Enabled = true
TEXT
cmp expected-demo.txt m_demo.txt || { diff expected-demo.txt m_demo.txt; exit 1; }
pdftotext m_demo.pdf - | grep -q 'MenuItems for m_file'
pdftotext -layout m_demo.pdf - | grep -q 'MenuItem = m_open *"&Open *Ctrl+O"'

cat > m_child.srm <<'SOURCE'
global type m_child from m_demo
end type
type m_file from m_demo`m_file within m_child
end type
type m_open from m_demo`m_open within m_file
end type
type s_point from structure within m_child
long x
long y
end type
global type m_child from m_demo
end type
global m_child m_child

shared variables
integer si_count
end variables

type variables
string is_last
end variables

public function integer mf_count ();return si_count
end function

on m_child.create
m_child=this
call super::create
end on
on m_child.destroy
call super::destroy
end on
type m_open from m_demo`m_open within m_file
end type
on m_open.create
call super::create
this.MicroHelp = "Opens a file"
this.ToolbarItemName = "Open!"
this.ToolbarItemOrder = 2
end on
on m_open.destroy
call super::destroy
end on
event m_open::clicked;si_count = si_count + 1
is_last = "open"
end event
SOURCE
"$host" library import demo.qxl m_child.srm m_child.srm > /dev/null

cat > entries.qxs <<'SESSION'
print entries demo.qxl m_child.pdf m_child.srm
expect printed m_child.pdf pages 1
print options MenuAttributes=0 MenuScripts=0
print entries demo.qxl plain.pdf m_child.srm
SESSION
run_session entries.qxs entries.out
cat > expected-child.txt <<'TEXT'
Menu: m_child                                                          Page:  1
Library: demo.qxl
Date: 06/16/2026    Time: 09:30:00



Shared Variables
integer si_count

End of Shared Variables


Instance Variables
string is_last

End of Instance Variables


public function integer mf_count ()
return si_count
end function



Structure  s_point
   long  x
   long  y
End of Structure


Menu = m_child inherited from m_demo
MenuItem = m_demo::m_file    "&File"
Visible = true     Enabled = true

MenuItems for m_demo::m_file
MenuItem = m_demo::m_open    "&Open    Ctrl+O"
Visible = true     Enabled = true
MicroHelp = "Opens a file"
ToolBarItemName = "Open!"    ToolBarItemVisible = true     ToolBarItemOrder = 2
    Shortcut = 335

Script for: clicked  event
si_count = si_count + 1
is_last = "open"

End of Script



MenuItem = m_demo::m_close    "&Close"
Visible = true     Enabled = true
TEXT
cmp expected-child.txt m_child.txt || { diff expected-child.txt m_child.txt; exit 1; }
pdftotext -layout m_child.pdf - | grep -q '^Script for: clicked  *event'
pdftotext m_child.pdf - | grep -q 'End of Shared Variables'
cat > expected-plain.txt <<'TEXT'
Menu: m_child                                                          Page:  1
Library: demo.qxl
Date: 06/16/2026    Time: 09:30:00



Menu = m_child inherited from m_demo
MenuItem = m_demo::m_file

MenuItems for m_demo::m_file
MenuItem = m_demo::m_open

MenuItem = m_demo::m_close
TEXT
cmp expected-plain.txt plain.txt || { diff expected-plain.txt plain.txt; exit 1; }

# The command line prints the entry the same, with today's date.
"$host" library report demo.qxl cli.pdf m_child.srm --module "$module" > /dev/null
grep -v '^Date:' cli.txt > cli.body
grep -v '^Date:' expected-child.txt | cmp - cli.body

# Changed in the painter, saved, closed, reopened: printed from the painter with its new MicroHelp,
# its declarations, its structure and its script; a cancel on the first page writes nothing.
cat > edit.qxs <<'SESSION'
library demo.qxl
open menu m_child
property MicroHelp "The file commands"
save
close
open menu m_child
print edited.pdf
expect printed edited.pdf text "MicroHelp = \"The file commands\""
expect printed edited.pdf text "MicroHelp = \"Opens a file\""
expect printed edited.pdf text "string is_last"
expect printed edited.pdf text "is_last = \"open\""
expect printed edited.pdf text "Structure  s_point"
expect printed edited.pdf text "   long  y"
print cancelled.pdf cancel at 1
close
SESSION
run_session edit.qxs edit.out
test ! -e cancelled.pdf
test ! -e cancelled.txt
if grep -q '^modal:' demo.out entries.out edit.out; then exit 1; fi
echo "menu report session: ok"
