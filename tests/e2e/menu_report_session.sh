#!/bin/sh
# The menu report through `qxhost run` and `qxhost library report`: the demo's menu m_demo, made in
# the menu painter and reopened, prints from the painter's Print its items, their texts and their
# shortcuts; a menu whose source holds declarations, a function, a structure, a script and tool
# bar items, imported into the library, prints all of them as an entry, and the same from the
# command line; the options leave out the attributes and scripts; an item changed in the
# painter, saved, closed and reopened prints its new MicroHelp with the declarations and script
# kept; a cancel on page 1 leaves no file.
set -eu
host=$1
module=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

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
"$host" run demo.qxs --module "$module" > demo.out || { cat demo.out; exit 1; }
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

cat > m_main.srm <<'SOURCE'
global type m_main from menu
end type
type m_file from menu within m_main
end type
type m_open from menu within m_file
end type
type m_edit from menu within m_main
end type
type m_copy from menu within m_edit
end type
type s_point from structure within m_main
long x
long y
end type
global type m_main from menu
m_file m_file
m_edit m_edit
end type
global m_main m_main

shared variables
integer si_count
end variables

type variables
string is_last
end variables

public function integer mf_count ();return si_count
end function

on m_main.create
m_main=this
call super::create
this.m_file=create m_file
this.m_edit=create m_edit
this.Item[UpperBound(this.Item)+1]=this.m_file
this.Item[UpperBound(this.Item)+1]=this.m_edit
end on
on m_main.destroy
call super::destroy
destroy(this.m_file)
destroy(this.m_edit)
end on
type m_file from menu within m_main
m_open m_open
end type
on m_file.create
call super::create
this.Text = "&File"
this.m_open=create m_open
this.Item[UpperBound(this.Item)+1]=this.m_open
end on
on m_file.destroy
call super::destroy
destroy(this.m_open)
end on
type m_open from menu within m_file
end type
on m_open.create
call super::create
this.Text = "&Open~tCtrl+O"
this.Shortcut = 335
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
type m_edit from menu within m_main
m_copy m_copy
end type
on m_edit.create
call super::create
this.Text = "&Edit"
this.m_copy=create m_copy
this.Item[UpperBound(this.Item)+1]=this.m_copy
end on
on m_edit.destroy
call super::destroy
destroy(this.m_copy)
end on
type m_copy from menu within m_edit
end type
on m_copy.create
call super::create
this.Text = "&Copy"
this.Checked = true
this.Tag = "copy"
end on
on m_copy.destroy
call super::destroy
end on
SOURCE
"$host" library import demo.qxl m_main.srm m_main.srm > /dev/null

cat > entries.qxs <<'SESSION'
print entries demo.qxl m_main.pdf m_main.srm
expect printed m_main.pdf pages 1
print options MenuAttributes=0 MenuScripts=0
print entries demo.qxl plain.pdf m_main.srm
SESSION
"$host" run entries.qxs --module "$module" > entries.out || { cat entries.out; exit 1; }
cat > expected-main.txt <<'TEXT'
Menu: m_main                                                           Page:  1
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


Menu = m_main
MenuItem = m_file    "&File"
Visible = true     Enabled = true

MenuItem = m_edit    "&Edit"
Visible = true     Enabled = true

MenuItems for m_file
MenuItem = m_open    "&Open    Ctrl+O"
Visible = true     Enabled = true
MicroHelp = "Opens a file"
ToolBarItemName = "Open!"    ToolBarItemVisible = true     ToolBarItemOrder = 2
    Shortcut = 335

Script for: clicked  event
si_count = si_count + 1
is_last = "open"

End of Script



MenuItems for m_edit
MenuItem = m_copy    "&Copy"
Visible = true     Enabled = true     Checked = true
Tag = "copy"
TEXT
cmp expected-main.txt m_main.txt || { diff expected-main.txt m_main.txt; exit 1; }
pdftotext -layout m_main.pdf - | grep -q '^Script for: clicked  *event'
pdftotext m_main.pdf - | grep -q 'End of Shared Variables'
cat > expected-plain.txt <<'TEXT'
Menu: m_main                                                           Page:  1
Library: demo.qxl
Date: 06/16/2026    Time: 09:30:00



Menu = m_main
MenuItem = m_file

MenuItem = m_edit

MenuItems for m_file
MenuItem = m_open

MenuItems for m_edit
MenuItem = m_copy
TEXT
cmp expected-plain.txt plain.txt || { diff expected-plain.txt plain.txt; exit 1; }

# The command line prints the entry the same, with today's date.
"$host" library report demo.qxl cli.pdf m_main.srm --module "$module" > /dev/null
grep -v '^Date:' cli.txt > cli.body
grep -v '^Date:' expected-main.txt | cmp - cli.body

# Changed in the painter, saved, closed, reopened: printed from the painter with its new MicroHelp,
# its declarations and its script; a cancel on the first page writes nothing.
cat > edit.qxs <<'SESSION'
library demo.qxl
open menu m_main
property MicroHelp "The file commands"
save
close
open menu m_main
print edited.pdf
expect printed edited.pdf text "MicroHelp = \"The file commands\""
expect printed edited.pdf text "MicroHelp = \"Opens a file\""
expect printed edited.pdf text "string is_last"
expect printed edited.pdf text "is_last = \"open\""
print cancelled.pdf cancel at 1
close
SESSION
"$host" run edit.qxs --module "$module" > edit.out || { cat edit.out; exit 1; }
test ! -e cancelled.pdf
test ! -e cancelled.txt
if grep -q '^modal:' demo.out entries.out edit.out; then exit 1; fi
echo "menu report session: ok"
