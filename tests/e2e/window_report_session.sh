#!/bin/sh
# The window and source reports through `qxhost run` and `qxhost library report`: w_orders (a
# title bar with its title and menu, a control menu, a vertical scroll bar, two buttons, a static
# text with a border, a tab of two pages, declarations, a function, a structure and an open
# script), imported into a library and opened in the window painter, prints from the painter's
# Print its picture (the buttons' texts inside the frame) and its report, read whole from the text
# file; a title changed in the painter, saved, closed and reopened prints the new title; a query
# entry prints from the library's entries; a painted user object, saved and reopened, prints from
# its painter; and the command line prints the window, the query and a function each from page 1.
set -eu
sources=$(cd "$(dirname "$0")/../reports/sources" && pwd)
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cp "$sources/w_orders.srw" .
printf 'SELECT orders.id, orders.customer, orders.total FROM orders WHERE orders.total > 100 AND orders.customer <> 'none' ORDER BY orders.id' > q_orders.srq
"$host" library create demo.qxl > /dev/null
"$host" library import demo.qxl w_orders.srw w_orders.srw > /dev/null
"$host" library import demo.qxl q_orders.srq q_orders.srq > /dev/null
printf 'global type f_total from function_object\r\nend type\r\nglobal function integer f_total (integer a, ref string b);return a\r\nend function\r\n' > f_total.srf
"$host" library import demo.qxl f_total.srf f_total.srf > /dev/null

cat > print.qxs <<'SESSION'
library demo.qxl
open window w_orders
print w_orders.pdf
expect printed w_orders.pdf text "Window: w_orders"
expect printed w_orders.pdf text "Script for: open  event"
print options WindowPicture=0
print plain.pdf
close
print entries demo.qxl sources.pdf q_orders.srq w_orders.srw
expect printed sources.pdf pages 3
SESSION
run_session print.qxs print.out
cat > expected-plain.txt <<'TEXT'
Window: w_orders                                                       Page:  1
Library: demo.qxl
Date: 06/16/2026    Time: 09:30:00



Window: w_orders
X = 0               Y = 0               Width = 2000        Height = 1400
Visible = true      Enabled = true      TitleBar = true     Title = "Orders"
MenuName = "m_main" ControlMenu = true  MinBox = true       MaxBox = true
VScrollBar = true   Resizable = true    WindowType = main!
WindowState = normal!                   BackColor = 12632256
Icon = "AppIcon!"   Pointer = "Arrow!"

Shared Variables
integer si_count

End of Shared Variables


Instance Variables
string is_customer

End of Instance Variables


Type Prototypes
function long GetTickCount () library "kernel32.dll"

End of Type Prototypes


Script for: open  event
si_count = si_count + 1
is_customer = "none"

End of Script



public function integer wf_total ()
return si_count
end function



Structure  s_line
   long  item
   string  label
End of Structure


CommandButton: cb_ok
X = 100             Y = 1000            Width = 400         Height = 100
TabOrder = 0        Visible = true      Enabled = true      Text = "OK"
Pointer = "Arrow!"  TextSize = 10       Weight = 400        FontCharset = ansi!
FontPitch = variable!                   FontFamily = swiss! FaceName = "Arial"
Window: w_orders                                                       Page:  2
Library: demo.qxl
Date: 06/16/2026    Time: 09:30:00



CommandButton: cb_cancel
X = 600             Y = 1000            Width = 400         Height = 100
TabOrder = 0        Visible = true      Enabled = true      Text = "Cancel"
Pointer = "Arrow!"  TextSize = 10       Weight = 400        FontCharset = ansi!
FontPitch = variable!                   FontFamily = swiss! FaceName = "Arial"


StaticText: st_note
X = 100             Y = 40              Width = 800         Height = 80
TabOrder = 0        Visible = true      Enabled = true
Text = "Open orders"                    Pointer = "Arrow!"  TextColor = 0
BackColor = 12632256                    Border = true       BorderColor = 0
BorderStyle = flat! Alignment = left!   TextSize = 10       Weight = 400
FontCharset = ansi! FontPitch = variable!                   FontFamily = swiss!
FaceName = "Arial"  FillPattern = solid!


Tab: tab_1
X = 100             Y = 200             Width = 1200        Height = 700
TabOrder = 0        Visible = true      Enabled = true      Pointer = "Arrow!"
BackColor = 12632256                    TextSize = 10       Weight = 400
FontCharset = ansi! FontPitch = variable!                   FontFamily = swiss!
FaceName = "Arial"  Alignment = left!   RaggedRight = true  ShowPicture = true
ShowText = true     SelectedTab = 1     TabPosition = tabsontop!


UserObject: tabpage_a
X = 20              Y = 100             Width = 1160        Height = 580
TabOrder = 0        Visible = true      Enabled = true      Text = "Items"
Pointer = "Arrow!"  BackColor = 12632256
ObjectType = customvisual!


CommandButton: cb_add
X = 40              Y = 40              Width = 300         Height = 100
TabOrder = 0        Visible = true      Enabled = true      Text = "Add"
Pointer = "Arrow!"  TextSize = 10       Weight = 400        FontCharset = ansi!
FontPitch = variable!                   FontFamily = swiss! FaceName = "Arial"


UserObject: tabpage_b
X = 20              Y = 100             Width = 1160        Height = 580
TabOrder = 0        Visible = true      Enabled = true      Text = "Notes"
Pointer = "Arrow!"  BackColor = 12632256
ObjectType = customvisual!
TEXT
cmp expected-plain.txt plain.txt || { diff expected-plain.txt plain.txt; exit 1; }
# With its picture: the frame's bands show the title and the menu's name, the buttons their
# texts on the rows of the frame, and the report's text goes on below it.
pdftotext -layout w_orders.pdf - | sed -n '1,30p' > picture.txt
grep -q '^ *Orders$' picture.txt
grep -q '^ *m_main$' picture.txt
grep -q '^ *OK  *Cancel$' picture.txt
test "$(grep -n '^Window: w_orders$' w_orders.txt | cut -d: -f1)" -gt "$(grep -n 'OK  *Cancel' w_orders.txt | cut -d: -f1)"
grep -v '^ *\(Orders\|m_main\|Open orders\|Add\|OK  *Cancel\)$' w_orders.txt | sed '/^$/d' > w_orders.body
sed '/^$/d' expected-plain.txt | sed -n '1,3p' > expected.head
sed -n '1,3p' w_orders.body | cmp - expected.head
grep -qx 'Query:  q_orders                                                       Page:  1' sources.txt
grep -qx 'BY orders.id' sources.txt

# The title changed in the painter, saved, closed and reopened prints as the new title.
cat > edit.qxs <<'SESSION'
library demo.qxl
open window w_orders
property Title "All orders"
save
close
open window w_orders
print edited.pdf
expect printed edited.pdf text "Script for: open  event"
close
SESSION
run_session edit.qxs edit.out
grep -q 'Title = "All orders"' edited.txt
grep -q '^ *All orders$' edited.txt

# A user object painted, saved, closed and reopened prints from its painter's Print: its
# picture with the button's text, its heading and its controls.
cat > panel.qxs <<'SESSION'
library demo.qxl
new userobject cv
command "Insert>Control>CommandButton"
click 40 40
saveas u_panel
close
open userobject u_panel
print u_panel.pdf
expect printed u_panel.pdf text "User Object: u_panel"
expect printed u_panel.pdf text "CommandButton: cb_1"
close
SESSION
run_session panel.qxs panel.out
grep -q '^ *none$' u_panel.txt
pdftotext u_panel.pdf - | grep -qx 'none'

# The command line prints the window and the query each from page 1.
"$host" library report demo.qxl all.pdf w_orders.srw q_orders.srq f_total.srf --module "$module" > /dev/null
test "$(grep -c 'Page:  1$' all.txt)" = 3
grep -qx 'Function    :  f_total' all.txt
grep -qx '     ref            string              b' all.txt
if grep -q '^modal:' print.out edit.out panel.out; then exit 1; fi
echo "window report session: ok"
