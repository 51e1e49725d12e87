#!/bin/sh
# With nothing selected, a free form's property list shows the form's properties: the window's
# Title, the rowsheet's colour and pointer and the rowsheet control's scrolling and tab order.
# A Title and a rowsheet colour typed there are saved, and opened again the form shows them.
set -eu
. "$(dirname "$0")/lib/new_form.sh"
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
new_form_session make.qxs "Free Form" cust_id cust_name city
cat >> make.qxs <<'SESSION'
dump properties
property Title "Our Customers"
property color "65535"
saveas w_cust "Customers"
close
SESSION
cat > reopen.qxs <<'SESSION'
database shop.db
library shop.qxl
open form w_cust
dump properties
dump rowsheet @rs_freeform
SESSION
run_session make.qxs make.out
run_session reopen.qxs reopen.out
names() { sed -n '/^> dump properties/,/^> /p' "$1" | sed -n 's/^  [^(]*(\([^)]*\)) = .*/\1/p' | tr '\n' ' '; }
[ "$(names make.out)" = "Title color Pointer HScrollBar VScrollBar HSplitScroll LiveScroll TabOrder " ] ||
    { echo "the form's properties: $(names make.out)"; cat make.out; exit 1; }
grep -q '^  Title (Title) = Our Customers$' reopen.out || { cat reopen.out; exit 1; }
grep -q '^  color (color) = 65535$' reopen.out || { cat reopen.out; exit 1; }
grep -q '^rowsheet(.*color=65535' reopen.out || { cat reopen.out; exit 1; }
echo "form properties session: ok"
