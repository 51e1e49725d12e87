#!/bin/sh
# Non-visual objects through `qxhost run`: a window imported with a transaction and a data
# store declared as its non-visual objects (each its forward type, member line, create and
# destroy statements and type block with scripts, as a save writes them) is opened, has a
# control moved and is saved: the stored text is the imported one with the new place. Reopened,
# the painter holds the objects again, and a save after a move that is undone stores the same
# text byte for byte. A descendant's own non-visual object is kept once through save and reopen.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

nonvisual() {  # name, class, property lines
    printf 'type %s from %s within w_nv descriptor "qx_nvo" = "true" \r\n%bend type\r\n' "$1" "$2" "$3"
    printf 'on %s.create\r\ncall super::create\r\nTriggerEvent( this, "constructor" )\r\nend on\r\n' "$1"
    printf 'on %s.destroy\r\nTriggerEvent( this, "destructor" )\r\ncall super::destroy\r\nend on\r\n' "$1"
}
window() {  # the command button's X
    printf 'global type w_nv from window\r\nend type\r\ntype cb_1 from commandbutton within w_nv\r\nend type\r\n'
    printf 'type n_tr from transaction within w_nv\r\nend type\r\ntype ds_main from datastore within w_nv\r\nend type\r\n'
    printf 'global type w_nv from window\r\ninteger Width = 2000\r\ninteger Height = 1400\r\ncb_1 cb_1\r\nn_tr n_tr\r\n'
    printf 'ds_main ds_main\r\nend type\r\nglobal w_nv w_nv\r\non w_nv.create\r\nthis.cb_1=create cb_1\r\n'
    printf 'this.n_tr=create n_tr\r\nthis.ds_main=create ds_main\r\nthis.Control[]={this.cb_1}\r\nend on\r\n'
    printf 'on w_nv.destroy\r\ndestroy(this.cb_1)\r\ndestroy(this.n_tr)\r\ndestroy(this.ds_main)\r\nend on\r\n'
    printf 'type cb_1 from commandbutton within w_nv\r\ninteger X = %s\r\ninteger Y = 32\r\n' "$1"
    printf 'integer Width = 402\r\ninteger Height = 100\r\nstring Text = "OK"\r\nend type\r\n'
    nonvisual n_tr transaction ''
    nonvisual ds_main datastore 'string DataObject = "d_orders"\r\n'
}
window 37 > w_nv.srw
window 108 > moved.srw
"$host" library create n.qxl > /dev/null
"$host" library import n.qxl w_nv.srw w_nv.srw > /dev/null

printf 'library n.qxl\nopen window w_nv\ndrag @cb_1 20 0\nsave\nclose\n' > move.qxs
run_session move.qxs move.out
"$host" library export n.qxl w_nv.srw > first.srw
cmp moved.srw first.srw || { diff moved.srw first.srw; exit 1; }

printf 'library n.qxl\nopen window w_nv\ndrag @cb_1 20 0\ncommand "Edit>Undo"\nsave\nclose\n' > again.qxs
run_session again.qxs again.out
"$host" library export n.qxl w_nv.srw > second.srw
cmp first.srw second.srw

# A descendant of the window adds a data store of its own: reopened, it lists that object once
# (never in place of an inherited one), and a save after a move stores it once, with no
# statement for the inherited objects.
cat > descendant.qxs <<'SESSION'
library n.qxl
inherit window w_nv
command "Insert>Object>DataStore"
saveas w_nvd "descendant"
close
open window w_nvd
dump list WSNC
drag @cb_1 20 0
save
close
open window w_nvd
dump list WSNC
close
SESSION
"$host" run descendant.qxs --module "$module" > descendant.out || { cat descendant.out; exit 1; }
if grep '^modal:' descendant.out; then exit 1; fi
[ "$(grep -cx '23   datastore_1.datastore' descendant.out)" -eq 2 ] || { cat descendant.out; exit 1; }
"$host" library export n.qxl w_nvd.srw | tr -d '\r' > descendant.srw
for line in 'datastore_1 datastore_1' 'this.datastore_1=create datastore_1' 'destroy(this.datastore_1)'; do
    [ "$(grep -cxF "$line" descendant.srw)" -eq 1 ] || { echo "not once: $line"; cat descendant.srw; exit 1; }
done
[ "$(grep -cxF 'type datastore_1 from datastore within w_nvd' descendant.srw)" -eq 1 ] || { cat descendant.srw; exit 1; }
if grep -E '(n_tr|ds_main)( n_tr| ds_main|=create|\))' descendant.srw; then exit 1; fi
echo "non-visual session: ok"
