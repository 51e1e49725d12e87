#!/bin/sh
# The ordinary properties of a window, a command button, two buttons at once and a menu item,
# set in the property list through `qxhost run` as a person sets them: the control follows at
# once (its live window shows the text), each change is one undoable "Property Change", a check
# box takes "1"/"0" or "true"/"false" alike, and everything set is in the saved source and
# shows again after reopen.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

cat > window.qxs <<'SESSION'
library p.qxl
new window
property Title "Orders"
property WindowType "popup!"
property MaxBox "0"
command "Insert>Control>CommandButton"
click 40 40
property Text "OK"
property X "200"
property Width "500"
property Enabled "false"
expect undo "Property Change"
command "Edit>Undo"
expect property Enabled "true"
command "Edit>Redo"
expect property Enabled "false"
dump windows
property Visible "false"
saveas w_orders "Orders"
close
open window w_orders
expect property Title "Orders"
expect property WindowType "popup!"
expect property MaxBox "false"
dump controls
dump entry w_orders
SESSION
run_session window.qxs window.out
rm p.qxl
"$host" run window.qxs --module "$module" > again.out
cmp window.out again.out
# The live button took the text as it was typed.
grep -q '^ *"Button" id=[0-9]* text="OK"' window.out || { cat window.out; exit 1; }
sed -n '/^> dump controls$/,/^> dump entry/p' window.out | sed '1d;$d' > controls.txt
printf 'cb_1 commandbutton 198 128 500 112 10 no w_orders\n' | expect_same controls.txt
for line in 'string Title = "Orders"' 'windowtype WindowType = popup!' 'boolean MaxBox = false' 'boolean Visible = false' \
    'integer X = 200' 'integer Width = 500' 'boolean Enabled = false' 'string Text = "OK"'; do
    grep -qxF "$line" window.out || { echo "not saved: $line"; cat window.out; exit 1; }
done

# Two buttons selected: the list shows what they share, with the value they both hold (blank
# where they differ); a text typed and a check box clicked go to both.
cat > several.qxs <<'SESSION'
library s.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
command "Insert>Control>CommandButton"
click 40 120
click @cb_1
click @cb_2 ctrl
expect selection @cb_2 @cb_1
expect property Text "none"
click @cb_1
property Text "One"
click @cb_2 ctrl
expect property Text ""
expect property Width "450"
property Text "Both"
expect property Text "Both"
property Enabled "false"
expect property Enabled "false"
saveas w_two "two buttons"
dump entry w_two
SESSION
run_session several.qxs several.out
[ "$(grep -cxF 'string Text = "Both"' several.out)" -eq 2 ] || { cat several.out; exit 1; }
[ "$(grep -cxF 'boolean Enabled = false' several.out)" -eq 2 ] || { cat several.out; exit 1; }

cat > menu.qxs <<'SESSION'
library m.qxl
new menu
key ctrl+shift+s
type "&File"
key enter
property name "m_file"
key ctrl+shift+s
type "&Open"
key enter
property name "m_open"
property Visible "false"
property Enabled "0"
property Checked "true"
property MicroHelp "Opens a file"
property ToolbarItemText "Open"
property ToolbarItemName "Open!"
property ToolbarItemOrder "3"
property ToolbarItemVisible "0"
property MergeOption "editmenu!"
property MenuItemType "menuitemtypeabout!"
saveas m_main "the main menu"
close
open menu m_main
click 40 40 in WSTM
key right
key down
expect property name "m_open"
expect property Visible "false"
expect property Enabled "false"
expect property Checked "true"
expect property MicroHelp "Opens a file"
expect property ToolbarItemText "Open"
expect property ToolbarItemName "Open!"
expect property ToolbarItemOrder "3"
expect property ToolbarItemVisible "false"
expect property MergeOption "editmenu!"
expect property MenuItemType "menuitemtypeabout!"
dump entry m_main
SESSION
run_session menu.qxs menu.out
for line in 'this.Visible = false' 'this.Enabled = false' 'this.Checked = true' 'this.MicroHelp = "Opens a file"' \
    'this.ToolbarItemText = "Open"' 'this.ToolbarItemName = "Open!"' 'this.ToolbarItemOrder = 3' 'this.ToolbarItemVisible = false' \
    'this.MergeOption = editmenu!' 'this.MenuItemType = menuitemtypeabout!'; do
    grep -qxF "$line" menu.out || { echo "not saved: $line"; cat menu.out; exit 1; }
done
echo "property members session: ok"
