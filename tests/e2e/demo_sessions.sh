#!/bin/sh
# The demo sessions of ./qx demo run through in their order (the window, the window inherited
# from it, the menu, the scripted window, the user objects and the application, the form and its
# run, the master/detail form and its run, the script written with code assist, the global
# structure, the global function and its printed script) into one library, and leave the
# pictures and texts they promise (the window's and the menu's reports among them).
set -eu
demo=$(cd "$(dirname "$0")/../../tools/qxhost/demo" && pwd)
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
mkdir demo-out
for session in window inherit menu script; do
    run_session "$demo/$session.qxs" "$session.out"
done
"$host" run "$demo/userobject.qxs" --module "$module" --ini "$dir/qx.ini" --keys "$dir/keys.ini" > userobject.out \
    || { cat userobject.out; exit 1; }
grep -qx 'text font "-12,700,0,0,0,34,DejaVu Sans"' userobject.out || { cat userobject.out; exit 1; }
grep -qx 'global sqlca n_tr' userobject.out || { cat userobject.out; exit 1; }
sed "s|tools/qxhost/demo/shop.sql|$demo/shop.sql|" "$demo/form.qxs" > form.qxs
run_session form.qxs form.out
grep -qx 'rowsheet rs_freeform style 1 dataobject w_cust@1 modified 0 0 update customers' form.out || { cat form.out; exit 1; }
grep -qx '  rs_freeform w_cust@1 3 rows' form.out || { cat form.out; exit 1; }
run_session "$demo/master_detail.qxs" master_detail.out
grep -qF 'rs_detail_12many.Retrieve(&' master_detail.out || { cat master_detail.out; exit 1; }
grep -qF 'where(EXP1 =~"cust_id~" OP =~"=~" EXP2 =~":cust_id~" )' master_detail.out || { cat master_detail.out; exit 1; }
if grep -q '^modal:' master_detail.out; then cat master_detail.out; exit 1; fi
awk '/^> dump run shown/ { shown = 1; next } /^> / { shown = 0 } shown' master_detail.out |
    cmp "$demo/master_detail_shown.txt" - || { cat master_detail.out; exit 1; }
run_session "$demo/assist.qxs" assist.out
"$host" library export demo-out/demo.qxl w_assist.srw | tr -d '\r' | grep -qx 'this.Text' || { cat assist.out; exit 1; }
run_session "$demo/structure.qxs" structure.out
"$host" library export demo-out/demo.qxl s_order_line.srs | tr -d '\r' | grep -qx 'global type s_order_line from structure'
run_session "$demo/function.qxs" function.out
"$host" library export demo-out/demo.qxl f_line_total.srf | tr -d '\r' |
    grep -qx 'global function decimal f_line_total (decimal ad_price, integer ai_quantity);decimal ld_total'
printf 'Script - f_line_total(decimal ad_price, integer ai_quantity) returns decimal\nPage 1\n\ndecimal ld_total\nld_total = ad_price * ai_quantity\nreturn ld_total\n' |
    expect_same demo-out/f_line_total.txt
for picture in w_demo w_demo_child m_demo w_panel w_cust w_custorders_run s_order_line; do
    [ -s "demo-out/$picture.png" ] || { echo "no demo-out/$picture.png"; exit 1; }
done
grep -qx 'CommandButton: cb_ok' demo-out/w_demo.txt || { cat demo-out/w_demo.txt; exit 1; }
grep -qx 'MenuItem = m_open    "&Open    Ctrl+O"' demo-out/m_demo.txt || { cat demo-out/m_demo.txt; exit 1; }
"$host" library export demo-out/demo.qxl w_demo_child.srw | tr -d '\r' > child.srw
# The inherited button keeps only what the descendant changed; the new one is its own.
sed -n '/^type cb_ok from w_demo`cb_ok within w_demo_child$/,/^end type$/p' child.srw > inherited.block
printf 'type cb_ok from w_demo`cb_ok within w_demo_child\ninteger X = 864\nstring Text = "Send"\nend type\n' |
    cmp - inherited.block || { cat child.srw; exit 1; }
grep -qx 'string Text = "Cancel"' child.srw
# The scripted window's button keeps its clicked script.
"$host" library export demo-out/demo.qxl w_scripts.srw | tr -d '\r' > scripts.srw
sed -n '/^event cb_1::clicked;/,/^end event$/p' scripts.srw > clicked.block
printf 'event cb_1::clicked;if a then\nbeep(1)\nend if\nend event\n' | cmp - clicked.block || { cat scripts.srw; exit 1; }
grep -qx 'integer ii_count' scripts.srw || { cat scripts.srw; exit 1; }
echo "demo sessions: ok"
