global type w_orders from window
end type
type cb_ok from commandbutton within w_orders
end type
type cb_cancel from commandbutton within w_orders
end type
global type w_orders from window
integer Width = 1200
integer Height = 800
string Title = "Orders"
cb_ok cb_ok
cb_cancel cb_cancel
end type
global w_orders w_orders
on w_orders.create
this.cb_ok=create cb_ok
this.cb_cancel=create cb_cancel
this.Control[]={this.cb_ok,&
this.cb_cancel}
end on
on w_orders.destroy
destroy(this.cb_ok)
destroy(this.cb_cancel)
end on
type cb_ok from commandbutton within w_orders
integer X = 40
integer Y = 600
string Text = "OK"
end type
event cb_ok::clicked;close(parent)
end event
type cb_cancel from commandbutton within w_orders
integer X = 400
integer Y = 600
string Text = "Cancel"
end type
