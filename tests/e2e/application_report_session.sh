#!/bin/sh
# The application report through `qxhost run` and `qxhost library report`: a library holding
# a_demo (global variables, a prototype, a subroutine, a structure and an open script that opens
# w_orders and w_missing and calls f_total), w_orders (naming its menu m_main) and m_main and
# f_total. a_demo made current and opened in the application painter gets a new Tag, is saved
# (its source written anew by the painter), closed and opened again; its painter's Print prints
# its sections and its references, read whole from the text file. The command line prints the
# same entry from page 1 without the references, since a_demo is not current there.
set -eu
sources=$(cd "$(dirname "$0")/../reports/sources" && pwd)
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cp "$sources/a_demo.sra" .
cat > w_orders.srw <<'SOURCE'
global type w_orders from window
end type
global type w_orders from window
integer Width = 2000
integer Height = 1400
boolean TitleBar = true
string Title = "Orders"
string MenuName = "m_main"
end type
global w_orders w_orders
event open;this.Title = "Open orders"
end event
SOURCE
cat > m_main.srm <<'SOURCE'
global type m_main from menu
end type
global type m_main from menu
end type
global m_main m_main
SOURCE
printf 'global type f_total from function_object\r\nend type\r\nglobal function integer f_total (integer a, ref string b);return a\r\nend function\r\n' > f_total.srf
"$host" library create demo.qxl > /dev/null
for entry in a_demo.sra w_orders.srw m_main.srm f_total.srf; do
    "$host" library import demo.qxl "$entry" "$entry" > /dev/null
done

cat > edit.qxs <<'SESSION'
application a_demo demo.qxl
open application
property Tag "printed"
save
close
SESSION
run_session edit.qxs edit.out

cat > print.qxs <<'SESSION'
application a_demo demo.qxl
open application
print a_demo.pdf
expect printed a_demo.pdf text "Application: a_demo"
expect printed a_demo.pdf text "Script for: open  event"
expect printed a_demo.pdf text "Application References"
close
SESSION
run_session print.qxs print.out
cat > expected-references.txt <<'TEXT'
Application References

Window                w_orders
                      demo.qxl
      Menu                  m_main
                            demo.qxl

** Undeclared **      w_missing

Function              f_total
                      demo.qxl

End of Application References
TEXT
sed -n '/^Application References$/,$p' a_demo.txt > references.txt
cmp expected-references.txt references.txt || { diff expected-references.txt references.txt; exit 1; }
grep -qx 'Global Variables' a_demo.txt
grep -qx 'Type Prototypes' a_demo.txt
grep -qx 'public subroutine of_start ()' a_demo.txt
grep -qx 'Structure  s_pair' a_demo.txt
grep -qx 'open(w_missing)' a_demo.txt
pdftotext a_demo.pdf - | grep -qx 'Application References'

# The command line: the same sections from page 1, no references (no application is current).
"$host" library report demo.qxl all.pdf a_demo.sra f_total.srf --module "$module" > /dev/null
test "$(grep -c 'Page:  1$' all.txt)" = 2
grep -qx 'Script for: open  event' all.txt
if grep -q 'Application References' all.txt; then exit 1; fi
if grep -q '^modal:' edit.out print.out; then exit 1; fi
echo "application report session: ok"
