#!/bin/sh
# Printing through `qxhost run` and `qxhost library report`: a library made with a window and a
# menu (each saved with a comment) prints its directory into a PDF and a text file beside it;
# the text, read whole, shows the groups in their order with the entries' dates, times, sizes
# and comments under the directory's page header, and pdftotext reads the same from the PDF.
# The library is closed and reopened by a second run, which prints the same text; the window
# painter's Print writes the window's report on one page, the menu painter's Print
# prints the menu report, the print of a menu and a window entry gives each a page, and no box shows; the
# command line prints the same directory and exits 0, and a missing library gives one empty page.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > make.qxs <<'SESSION'
library demo.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
saveas w_main "the main window"
close
new menu
key ctrl+shift+s
type "&File"
key enter
saveas m_main "the main menu"
close
print options Paper=letter MenuScripts=0
print library demo.qxl demo-dir.pdf
expect printed demo-dir.pdf pages 1
expect printed demo-dir.pdf text "Window entries."
dump printed demo-dir.pdf
SESSION
run_session make.qxs make.out
sed -n '/^> dump printed/,$p' make.out | tail -n +2 > dump.txt
cat > expected.txt <<'TEXT'
Directory Report.                                                      Page:  1
Library: demo.qxl
Date:  06/16/2026    Time:  09:30:00



*----------------------------------*
Menu entries.
*----------------------------------*
Name                                    Date      Time      Size
m_main                                  06/16/26  09:30:00  (567)
    Comments: the main menu


*----------------------------------*
Window entries.
*----------------------------------*
Name                                    Date      Time      Size
w_main                                  06/16/26  09:30:00  (571)
    Comments: the main window
TEXT
cmp expected.txt demo-dir.txt || { diff expected.txt demo-dir.txt; exit 1; }
cmp expected.txt dump.txt || { diff expected.txt dump.txt; exit 1; }
test "$(pdfinfo demo-dir.pdf | sed -n 's/^Pages: *//p')" = 1
pdftotext demo-dir.pdf - | grep -qx 'Directory Report.'
pdftotext -layout demo-dir.pdf - | grep -q 'w_main .*06/16/26 *09:30:00 *(571)'
pdftotext demo-dir.pdf - | grep -qx '    Comments: the main window\|Comments: the main window'

# Reopened by a run of its own: the same directory, and the window painter's Print.
cat > reopen.qxs <<'SESSION'
library demo.qxl
open window w_main
print w.pdf
expect printed w.pdf pages 1
close
open menu m_main
print m.pdf
expect printed m.pdf pages 1
close
print library demo.qxl again.pdf
print entries demo.qxl entries.pdf m_main.srm w_main.srw
expect printed entries.pdf pages 2
SESSION
run_session reopen.qxs reopen.out
cmp demo-dir.txt again.txt
grep -qx 'CommandButton: cb_1' w.txt
grep -qx 'MenuItem = m_1    "&File"' m.txt
if grep -q '^modal:' reopen.out; then cat reopen.out; exit 1; fi

# The command line: the directory into out.pdf and out.txt (today's date), a missing library
# into one empty page, a destination that cannot be made refused with exit 1.
"$host" library report demo.qxl out.pdf --module "$module" > report.out
test -s out.pdf
grep -v '^Date:' out.txt > out.body
grep -v '^Date:' expected.txt | sed 's|06/16/26  09:30:00|DATE|' > expected.body
sed -E 's|[0-9]{2}/[0-9]{2}/[0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}|DATE|' out.body > out.shown
cmp expected.body out.shown || { diff expected.body out.shown; exit 1; }
"$host" library report missing.qxl empty.pdf --module "$module" > /dev/null
test "$(pdfinfo empty.pdf | sed -n 's/^Pages: *//p')" = 1
test ! -s empty.txt
if "$host" library report demo.qxl no-such-folder/x.pdf --module "$module" 2> refused.err; then exit 1; fi
grep -q 'was not written' refused.err

# A cancel on the window report's first page leaves no file; one asked for a page the report
# never reaches fails the run and says so.
cat > cancel.qxs <<'SESSION'
library demo.qxl
open window w_main
print c.pdf cancel at 1
print d.pdf cancel at 3
SESSION
if "$host" run cancel.qxs --module "$module" > cancel.out 2> cancel.err; then exit 1; fi
test ! -e c.pdf
grep -q 'print: the report ended before page 3' cancel.err

# A setting given on the command line: the paper.
"$host" library report demo.qxl a4.pdf --option Paper=a4 --module "$module" > /dev/null
pdfinfo a4.pdf | grep -q '^Page size:.*(A4)'
if "$host" library report demo.qxl x.pdf --option Paper=legal --module "$module" 2> legal.err; then exit 1; fi
grep -q "Paper takes letter or a4, not 'legal'" legal.err
