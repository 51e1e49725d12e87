global type w_orders from window
end type
type cb_ok from commandbutton within w_orders
end type
type cb_cancel from commandbutton within w_orders
end type
type st_note from statictext within w_orders
end type
type tab_1 from tab within w_orders
end type
type tabpage_a from userobject within tab_1
end type
type cb_add from commandbutton within tabpage_a
end type
type tabpage_b from userobject within tab_1
end type
type s_line from structure within w_orders
long item
string label
end type
global type w_orders from window
integer Width = 2000
integer Height = 1400
boolean TitleBar = true
string Title = "Orders"
string MenuName = "m_main"
boolean ControlMenu = true
boolean VScrollBar = true
long BackColor = 12632256
cb_ok cb_ok
cb_cancel cb_cancel
st_note st_note
tab_1 tab_1
end type
global w_orders w_orders

type prototypes
function long GetTickCount () library "kernel32.dll"
end prototypes

shared variables
integer si_count
end variables

type variables
string is_customer
end variables

public function integer wf_total ();return si_count
end function

on w_orders.create
this.cb_ok=create cb_ok
this.cb_cancel=create cb_cancel
this.st_note=create st_note
this.tab_1=create tab_1
this.Control[]={this.cb_ok,&
this.cb_cancel,&
this.st_note,&
this.tab_1}
end on
on w_orders.destroy
destroy(this.cb_ok)
destroy(this.cb_cancel)
destroy(this.st_note)
destroy(this.tab_1)
end on
event open;si_count = si_count + 1
is_customer = "none"
end event
type cb_ok from commandbutton within w_orders
integer X = 100
integer Y = 1000
integer Width = 400
integer Height = 100
string Text = "OK"
end type
type cb_cancel from commandbutton within w_orders
integer X = 600
integer Y = 1000
integer Width = 400
integer Height = 100
string Text = "Cancel"
end type
type st_note from statictext within w_orders
integer X = 100
integer Y = 40
integer Width = 800
integer Height = 80
string Text = "Open orders"
boolean Border = true
end type
type tab_1 from tab within w_orders
integer X = 100
integer Y = 200
integer Width = 1200
integer Height = 700
tabpage_a tabpage_a
tabpage_b tabpage_b
end type
on tab_1.create
this.tabpage_a=create tabpage_a
this.tabpage_b=create tabpage_b
this.Control[]={this.tabpage_a,&
this.tabpage_b}
end on
on tab_1.destroy
destroy(this.tabpage_a)
destroy(this.tabpage_b)
end on
type tabpage_a from userobject within tab_1
integer X = 20
integer Y = 100
integer Width = 1160
integer Height = 580
string Text = "Items"
cb_add cb_add
end type
on tabpage_a.create
this.cb_add=create cb_add
this.Control[]={this.cb_add}
end on
on tabpage_a.destroy
destroy(this.cb_add)
end on
type cb_add from commandbutton within tabpage_a
integer X = 40
integer Y = 40
integer Width = 300
integer Height = 100
string Text = "Add"
end type
type tabpage_b from userobject within tab_1
integer X = 20
integer Y = 100
integer Width = 1160
integer Height = 580
string Text = "Notes"
end type
