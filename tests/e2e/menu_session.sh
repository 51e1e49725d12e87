#!/bin/sh
# A menu made in the menu painter through `qxhost run` as a person makes one: the first bar item
# by Insert Submenu Item (its text typed into the editor that opens), an item under it the same
# way, names and a shortcut given in the property list, an item opened by Tab and dropped by
# Escape, one inserted before the current item; saved as, closed and reopened. The reopened items
# and the stored source are the texts written here by hand, and two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > menu.qxs <<'SESSION'
library m.qxl
new menu
expect caption "(Untitled) inherited from menu - Menu"
expect modified no
key ctrl+shift+s
type "&File"
key enter
expect modified yes
property name "m_file"
key ctrl+shift+s
type "&Open"
key tab
type "&Exit"
key escape
expect property textlabel "&Open"
property name "m_open"
property shortcutkey "O"
property shortcutctrl "1"
expect undo "Property Change"
key insert
type "&New"
key enter
property name "m_new"
saveas m_main "the main menu"
expect caption "m_main inherited from menu - Menu"
expect modified no
close
open menu m_main
expect property name "m_file"
expect property textlabel "&File"
dump controls
expect controls @m_file @m_new @m_open
dump entry m_main
close
SESSION

run_session menu.qxs first.out
rm m.qxl
"$host" run menu.qxs --module "$module" > second.out
cmp first.out second.out
"$host" library list m.qxl | cut -f1,2,5 > list.txt
printf 'm_main.men\tmen\tthe main menu\nm_main.srm\tsrm\tthe main menu\n' | expect_same list.txt

sed -n '/^> dump controls$/,/^> expect controls/p' first.out | sed '1d;$d' > items.txt
printf '%s\n' 'm_file MENU "&File" 0x0000' '  m_new MENU "&New" 0x0000' '  m_open MENU "&Open\tCtrl+O" 0x014F' |
    cmp - items.txt || { cat items.txt; exit 1; }

sed -n '/^> dump entry m_main$/,/^> close$/p' first.out | sed '1d;$d' > dumped.txt
cat > expected.txt <<'TEXT'
global type m_main from menu
end type
type m_file from menu within m_main
end type
type m_new from menu within m_file
end type
type m_open from menu within m_file
end type
type m_file from menu within m_main
m_new m_new
m_open m_open
end type
global type m_main from menu
m_file m_file
end type
global type m_main from menu
m_file m_file
end type
global m_main m_main
on m_main.create
m_main=this
call super::create
this.m_file=create m_file
this.Item[UpperBound(this.Item)+1]=this.m_file
end on
on m_main.destroy
call super::destroy
destroy(this.m_file)
end on
type m_file from menu within m_main
m_new m_new
m_open m_open
end type
on m_file.create
call super::create
this.Text = "&File"
this.m_new=create m_new
this.m_open=create m_open
this.Item[UpperBound(this.Item)+1]=this.m_new
this.Item[UpperBound(this.Item)+1]=this.m_open
end on
on m_file.destroy
call super::destroy
destroy(this.m_new)
destroy(this.m_open)
end on
type m_new from menu within m_file
end type
on m_new.create
call super::create
this.Text = "&New"
end on
on m_new.destroy
call super::destroy
end on
type m_open from menu within m_file
end type
on m_open.create
call super::create
this.Text = "&Open~tCtrl+O"
this.Shortcut = 335
end on
on m_open.destroy
call super::destroy
end on
TEXT
cmp expected.txt dumped.txt || { diff expected.txt dumped.txt; exit 1; }
echo "menu session: ok"
