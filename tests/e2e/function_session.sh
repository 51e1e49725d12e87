#!/bin/sh
# The function painter through `qxhost run`: New Function shows an untitled function with its
# prototype pane; the return type, name and two arguments are given field by field and the body
# typed; Save As stores the function in the library, and it reopens with its body, declaration, caption
# and prototype. The stored entry is the function's class and its one function. Closing an undeclared
# new function asks first (No keeps it, with the status line saying why), a function of a
# library that does not exist opens no painter, and a painter opened with no function asks for
# one. Two runs print the same bytes.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
cat > function.qxs <<'SESSION'
library f.qxl
new function
expect caption "(Untitled) - Function"
choose return "long"
field name "f_add"
field argname 1 "ai_a"
key tab
field argname 2 "ai_b"
field script
key ctrl+a
type "return ai_a + ai_b"
dump prototype
saveas f_add "Adds two numbers"
close
open function f_add
expect caption "f_add(integer ai_a, integer ai_b) returns long - Function"
expect script "return ai_a + ai_b"
dump prototype
dump entry f_add.srf
close
SESSION

# File > Close chosen as a menu command: answered No the painter stays and says why.
cat > prompts.qxs <<'SESSION'
library f.qxl
new function
expect messagebox "Discard changes and close?"
answer messagebox no
command "File>Close"
expect status "A prototype is needed for this script."
answer messagebox yes
close
SESSION
# Answered No, the prompt keeps the painter open: the close fails, naming the prompt.
cat > stays.qxs <<'SESSION'
library f.qxl
new function
expect messagebox "Discard changes and close?"
answer messagebox no
close
SESSION

printf 'library f.qxl\nopen function f_add missing.qxl\n' > missing.qxs

# Opened with no function, the painter asks with the Open dialog: the chosen function opens;
# cancelled, the painter closes.
cat > ask.qxs <<'SESSION'
library f.qxl
answer dialog 9101 set "Name:" "f_add" press ok
open function
expect caption "f_add(integer ai_a, integer ai_b) returns long - Function"
close
answer dialog 9101 press cancel
open function
SESSION

run_session function.qxs first.out
run_session prompts.qxs prompts.out
code=0
"$host" run stays.qxs --module "$module" > stays.out 2>&1 || code=$?
[ "$code" = 1 ] || { echo "exit $code, not 1"; cat stays.out; exit 1; }
grep -qF 'stays.qxs:5: close: "(Untitled) - Function" stayed open after "Function": "Discard changes and close?"' stays.out \
    || { cat stays.out; exit 1; }
code=0
"$host" run missing.qxs --module "$module" > missing.out 2>&1 || code=$?
[ "$code" = 1 ] || { echo "exit $code, not 1"; cat missing.out; exit 1; }
grep -qF 'missing.qxs:2: open: the function painter did not open' missing.out || { cat missing.out; exit 1; }
run_session ask.qxs ask.out
grep -qxF 'painter: closed' ask.out || { cat ask.out; exit 1; }
rm f.qxl
"$host" run function.qxs --module "$module" > second.out
cmp first.out second.out
grep -qF 'global type f_add from function_object' first.out || { cat first.out; exit 1; }
grep -qF 'global function long f_add (integer ai_a, integer ai_b);return ai_a + ai_b' first.out || { cat first.out; exit 1; }
grep -qF 'Library missing.qxl does not exist.' missing.out || { cat missing.out; exit 1; }
