// Typed object source texts for the window and user object report tests: w_orders (a title
// bar with its title and menu, a control menu, a vertical scroll bar, two buttons, a static
// text with a border, a tab of two pages, declarations, a prototype, a function, a structure
// and an open script), and the pieces to make small windows of a test's own.
#pragma once

#include <string>
#include <vector>

namespace qxtest {

// The text with each line end made CR LF.
inline std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

inline const std::string kWOrdersSource = WithCrLf(R"(global type w_orders from window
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
)");

struct SourceControl {
    std::string name;
    std::string type;
    std::string properties;  // lines ended by CR LF
};

// A window of that name with the properties (lines ended by CR LF) and the controls.
inline std::string WindowSource(const std::string& name, const std::string& properties,
                                const std::vector<SourceControl>& controls = {}, const std::string& from = "window") {
    std::string text = "global type " + name + " from " + from + "\r\nend type\r\n";
    for (const SourceControl& c : controls) text += "type " + c.name + " from " + c.type + " within " + name + "\r\nend type\r\n";
    text += "global type " + name + " from " + from + "\r\n" + properties;
    for (const SourceControl& c : controls) text += c.name + " " + c.name + "\r\n";
    text += "end type\r\nglobal " + name + " " + name + "\r\n";
    if (!controls.empty()) {
        text += "on " + name + ".create\r\n";
        for (const SourceControl& c : controls) text += "this." + c.name + "=create " + c.name + "\r\n";
        text += "this.Control[]={";
        for (size_t n = 0; n < controls.size(); ++n)
            text += "this." + controls[n].name + (n + 1 < controls.size() ? ",&\r\n" : "}\r\n");
        text += "end on\r\non " + name + ".destroy\r\n";
        for (const SourceControl& c : controls) text += "destroy(this." + c.name + ")\r\n";
        text += "end on\r\n";
    }
    for (const SourceControl& c : controls)
        text += "type " + c.name + " from " + c.type + " within " + name + "\r\n" + c.properties + "end type\r\n";
    return text;
}

}  // namespace qxtest
