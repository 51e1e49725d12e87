#!/bin/sh
# The Options sheet through `qxhost run`: in the window painter a new command button prefix, a
# grid of 20 by 8 (a size that is no number stores 8) and the statement templates are set and
# pressed OK; a new button is named from the prefix and placed on the grid, and after closing
# and opening a window painter again the prefix, the grid and the templates still hold. A delay
# out of its range keeps the sheet open. The menu painter's prefix names the next items, in the
# next menu painter too; the function painter's sheet has the script editor's message page and
# the Quickfill page, whose Automatic Popup then opens the list by itself. The form painter's
# Generation page gives the next text placed its border and colour. Two runs print the same
# bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > options.qxs <<'SESSION'
library o.qxl
new window
answer sheet "Options" page "Prefixes 1" set "CommandButton" "btn_" page "General" set "X:" "20" set "Y:" "abc" page "Quickfill" check 7543 on press ok
command "Design>Options..."
click 300 300
command "Insert>Control>CommandButton"
click 45 45
expect controls @btn_1
saveas w_one
close
new window
click 300 300
command "Insert>Control>CommandButton"
click 45 45
expect controls @btn_1
dump windows
script @btn_1 clicked
type "if"
command "Edit>Activate Quickfill"
expect completions "if then" "if then else" "if then elseif" "if then elseif then"
answer sheet "Options" page "Quickfill" set 51595 "1501" press ok
expect messagebox "Delay must be between 1 to 1500"
answer messagebox ok
command "Design>Options..."
answer messagebox no
close
new menu
answer sheet "Options" set "Default Menu Item Prefix:" "mi_" press ok
command "Design>Options..."
key ctrl+shift+s
type "&File"
key enter
expect property name "mi_1"
answer messagebox no
close
new menu
key ctrl+shift+s
type "&Edit"
key enter
expect property name "mi_1"
answer messagebox no
close
new function
answer sheet "Properties for Editor" page "Messages" check "Show Obsolete Messages" off page "Quickfill" check "Automatic Popup" on set 51595 "300" press ok
command "Design>Options..."
choose return "long"
field name "f_one"
field script
type "if"
wait 400
expect completions "if then" "if then else" "if then elseif" "if then elseif then"
SESSION
cat > shop.sql <<'SQL'
CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL);
SQL
cat > form.qxs <<'SESSION'
database shop.db from shop.sql
library shop.qxl
answer dialog "New Form" click "Quick Select" click "Free Form" press ok
answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:" "cust_id" press ok
new form
answer sheet "Options" page "Generation" select "Text Border:" "Box" set "Text Color:" "255" press ok
command "Design>Options..."
command "Insert>StaticText"
click 240 16
dump rowsheet @rs_freeform
SESSION
"$host" run form.qxs --module "$module" --ini form.ini > form.out || { cat form.out; exit 1; }
grep -q '^text(name=st_1 .* border="2" color="255"' form.out || { cat form.out; exit 1; }
"$host" run options.qxs --module "$module" --ini options.ini > first.out || { cat first.out; exit 1; }
rm o.qxl options.ini
"$host" run options.qxs --module "$module" --ini options.ini > second.out
cmp first.out second.out
grep -qxF 'modal: sheet "Options" stayed open after ok -> cancel' first.out || { cat first.out; exit 1; }
for line in CommandButton=btn_ GridX=20 GridY=8 Quickfill=34655 QuickfillType=59335 StatementTemplates=1 Prefix=mi_ \
    ObsoleteMessages=0 AutoPopup=1 QuickfillDelay=300; do
    grep -qxF "$line" options.ini || { echo "no $line in the settings"; cat options.ini; exit 1; }
done
