#!/bin/sh
# The code assistants and the Live Edit build through `qxhost run`: COM/MTS Validation on a
# custom class with a public instance variable starts the assistant and lists it in the class;
# the save shows its complaint as compiler messages 802 and 803. With the variable private, a
# component project entry imported and the class's project set to it, the save builds the
# project through the stand-in build service, which writes the component's interface to the
# output pane's Build tab and switches Live Editing on in the entry. All of it survives closing
# and reopening.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
source_of() {  # the custom class n_orders with its instance variable declared ACCESS
    printf 'global type n_orders from nonvisualobject\nend type\nglobal n_orders n_orders\n\n'
    printf 'type variables\n%s integer ii_count\nend variables\n\n' "$1"
    printf 'type prototypes\npublic function long of_total (long al_order)\nend prototypes\n\n'
    printf 'public function long of_total (long al_order);return al_order\nend function\n\n'
    printf 'on n_orders.create\ncall super::create\nTriggerEvent( this, "constructor" )\nend on\n\n'
    printf 'on n_orders.destroy\nTriggerEvent( this, "destructor" )\ncall super::destroy\nend on\n'
}
printf 'library a.qxl\n' > make.qxs
"$host" run make.qxs --module "$module" > /dev/null
source_of public > public.sru
"$host" library import a.qxl n_orders.sru public.sru > /dev/null

cat > validate.qxs <<'SESSION'
library a.qxl
open userobject n_orders
command "Design>COM/MTS Validation"
expect modified yes
save
dump messagelist
close
SESSION
run_session validate.qxs validate.out
sed -n '/^> dump messagelist/,/^> close/p' validate.out | sed '1d;$d' > messages.dump
cat > messages.expected <<'DUMP'
The code assistants found problems in the object:
COM/MTS: The instance variable ii_count is public: a component exposes no instance variables.
DUMP
cmp messages.expected messages.dump || { cat validate.out; exit 1; }
"$host" library export a.qxl n_orders.sru | tr -d '\r' |
    grep -q 'descriptor "QX_ObjectCodeAssistants" = "{7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B01}"'

# The variable made private (the assistant stays listed), the project entry imported: its
# libraries are the application's library list (the form styles library that ends the session's
# search list is the environment's, none of the application's).
"$host" library export a.qxl n_orders.sru | tr -d '\r' | sed 's/^public integer ii_count$/private integer ii_count/' > private.sru
grep -qx 'private integer ii_count' private.sru
"$host" library import a.qxl n_orders.sru private.sru > /dev/null
printf 'componentproject\ngenerator={DF93F2A2-E504-11D1-B30A-006008925BD4}\nliveedit=FALSE\nlibraries=a.qxl\nobjects=n_orders\n' > p_orders.srt
"$host" library import a.qxl p_orders.srt p_orders.srt > /dev/null

cat > build.qxs <<'SESSION'
library a.qxl
open userobject n_orders
property TorvanProject "p_orders"
dump output
save
dump messagelist
dump output Build
close
SESSION
run_session build.qxs build.out
grep -qF 'modal: "User Object": "The project \"p_orders\" does not have \"Live Editing\" enabled.' build.out || { cat build.out; exit 1; }
sed -n '/^> dump output Build/,/^> close/p' build.out | sed '1d;$d' > build.dump
cat > build.expected <<'DUMP'
Project p_orders (a.qxl), Live Editing on: n_orders
  interface n_orders.long of_total(long al_order)
Build of p_orders done: 1 function(s) in the component's interface; nothing is generated or deployed here.
Project p_orders (a.qxl), Live Editing on: n_orders
  interface n_orders.long of_total(long al_order)
Build of p_orders done: 1 function(s) in the component's interface; nothing is generated or deployed here.
DUMP
cmp build.expected build.dump || { cat build.out; exit 1; }
sed -n '/^> dump messagelist/,/^> dump output Build/p' build.out | sed '1d;$d' | grep -q . && { cat build.out; exit 1; }
"$host" library export a.qxl p_orders.srt | grep -qx 'liveedit=TRUE'
"$host" library export a.qxl n_orders.sru | tr -d '\r' | grep -q 'descriptor "QL_TorvanProject" = "p_orders"'

# The environment's Code Assistants menu: Add lists the category's assistants and starts the one
# chosen, which the class then lists; its item goes on top of the menu. Reopened, Remove takes
# the one chosen out of the list again.
cat > add.qxs <<'SESSION'
library a.qxl
open userobject n_orders
answer dialog "Add" select 7533 "Torvan" press ok
command "Code Assistants>Add..."
expect modified yes
save
close
SESSION
run_session add.qxs add.out
"$host" library export a.qxl n_orders.sru | tr -d '\r' |
    grep -q 'descriptor "QX_ObjectCodeAssistants" = "{7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B01},{7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B02}"' ||
    { cat add.out; exit 1; }
cat > remove.qxs <<'SESSION'
library a.qxl
open userobject n_orders
answer dialog "Remove" select 7535 "COM/MTS" press ok
command "Code Assistants>Remove..."
save
close
SESSION
run_session remove.qxs remove.out
"$host" library export a.qxl n_orders.sru | tr -d '\r' |
    grep -q 'descriptor "QX_ObjectCodeAssistants" = "{7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B02}"' || { cat remove.out; exit 1; }
echo "code assistant session: ok"
