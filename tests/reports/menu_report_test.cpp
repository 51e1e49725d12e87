/*
 * Compiles menu sources into the test's library, prints them and compares the report with the
 * exact text expected. Import has to come before printing, and profile settings have to be made
 * before the print that they affect. The small tests build a menu with one item through
 * OneItemMenu and look at the part from "Menu = " on, or cut the header off themselves. The last
 * test prints a nested menu with declarations, scripts and a page break and compares every row.
 */
#include "reports/menu_report.h"

#include <gtest/gtest.h>

#include "tests/reports/report_fixture.h"

namespace {

// Menus compiled from their source texts into the test's library and printed as a list of
// entries prints them.
class MenuReportTest : public qxtest::ReportTest {
protected:
    std::string PrintMenu(const std::string& entry) { return PrintEntries({entry}); }
    // The report from "Menu = " on, the page header and declarations left out.
    std::string MenuPart(const std::string& entry) {
        // The page header says "Menu: ", so the search for "Menu = " passes over it and stops at
        // the menu itself.
        const std::string text = PrintMenu(entry);
        const size_t menu = text.find("Menu = ");
        // Without a menu part the whole report is returned, so a failed comparison shows what was
        // printed instead.
        return menu == std::string::npos ? text : text.substr(menu);
    }
};

// The source of a menu with one item of that text holding the statements of its create script.
std::string OneItemMenu(const std::string& name, const std::string& statements) {
    // The types are declared first and given their members and scripts afterwards. The menu's
    // create script creates m_item and appends it at UpperBound + 1 of Item, which makes it an
    // entry of the menu. The statements run after the item's inherited create, so they override
    // its defaults. Each statement needs its own "\r\n", because "end on" follows directly and
    // would otherwise join the last one.
    return "global type " + name + " from menu\r\nend type\r\n"
           "type m_item from menu within " + name + "\r\nend type\r\n"
           "global type " + name + " from menu\r\nm_item m_item\r\nend type\r\n"
           "global " + name + " " + name + "\r\n"
           "on " + name + ".create\r\n" + name + "=this\r\ncall super::create\r\nthis.m_item=create m_item\r\n"
           "this.Item[UpperBound(this.Item)+1]=this.m_item\r\nend on\r\n"
           "on " + name + ".destroy\r\ncall super::destroy\r\ndestroy(this.m_item)\r\nend on\r\n"
           "type m_item from menu within " + name + "\r\nend type\r\n"
           "on m_item.create\r\ncall super::create\r\n" + statements + "end on\r\n"
           "on m_item.destroy\r\ncall super::destroy\r\nend on\r\n";
}

struct ItemCase {
    const char* label;
    // Placed in the item's create script; each statement ends with "\r\n".
    const char* statements;
    const char* expected;  // from "Menu = " on
};

TEST_F(MenuReportTest, AnItemPrintsItsTextAndTheAttributesThatAreSet) {
    // Attributes that are false, zero or empty are left out, but the blanks after Visible stay:
    // with Visible false the row starts with four blanks before "Enabled". The tab in the text
    // prints as four blanks when a shortcut is set and as three when none is. Without a
    // ToolbarItemName the other tool bar values are dropped, so an order of 3 alone prints
    // nothing. MicroHelp comes before Tag although the script sets Tag first.
    const ItemCase cases[] = {
        {"shortcut", "this.Text = \"&Open~tCtrl+O\"\r\nthis.Shortcut = 335\r\n",
         "Menu = m_0\nMenuItem = m_item    \"&Open    Ctrl+O\"\nVisible = true     Enabled = true     Shortcut = 335\n"},
        {"no shortcut", "this.Text = \"&Open~tCtrl+O\"\r\n",
         "Menu = m_1\nMenuItem = m_item    \"&Open   Ctrl+O\"\nVisible = true     Enabled = true\n"},
        {"tool bar order and space 0", "this.Text = \"A\"\r\nthis.ToolbarItemName = \"Save!\"\r\nthis.Visible = false\r\n",
         "Menu = m_2\nMenuItem = m_item    \"A\"\n    Enabled = true\nToolBarItemName = \"Save!\"    ToolBarItemVisible = true\n"},
        {"no tool bar name", "this.Text = \"A\"\r\nthis.ToolbarItemOrder = 3\r\nthis.ToolbarItemDown = true\r\n",
         "Menu = m_3\nMenuItem = m_item    \"A\"\nVisible = true     Enabled = true\n"},
        {"tag and micro help", "this.Text = \"A\"\r\nthis.Tag = \"t\"\r\nthis.MicroHelp = \"Help\"\r\n",
         "Menu = m_4\nMenuItem = m_item    \"A\"\nVisible = true     Enabled = true\nMicroHelp = \"Help\"\nTag = \"t\"\n"},
    };
    for (const ItemCase& c : cases) {
        // The position in the array gives the name, m_0 for the first case, and the expected texts
        // contain these names; a case inserted in the middle renames those behind it. The loop
        // variable has to be a reference, since the address of a copy would not lie in the array.
        const std::string name = "m_" + std::to_string(&c - cases);
        Import(name + ".srm", OneItemMenu(name, c.statements));
        EXPECT_EQ(MenuPart(name + ".srm"), c.expected) << c.label;
    }
}

TEST_F(MenuReportTest, WithoutScriptsAndAttributesEachItemPrintsItsNameAndAnEmptyLine) {
    Import("m_plain.srm", OneItemMenu("m_plain", "this.Text = \"A\"\r\n"));
    // Both settings are read from the "library" section and must be in place before PrintMenu
    // runs.
    Set("library", "MenuScripts", "0");
    Set("library", "MenuAttributes", "0");
    const std::string text = PrintMenu("m_plain.srm");
    // The first run of three line feeds is the end of the date row and two empty rows; skipping it
    // leaves the third empty row, hence the "\n" before "Menu". The item's text "A" is missing
    // because it counts as an attribute here. The empty row after the item does not show, as the
    // recorded text ends at its last row with text.
    EXPECT_EQ(text.substr(text.find("\n\n\n") + 3), "\nMenu = m_plain\nMenuItem = m_item\n");
}

TEST_F(MenuReportTest, AnInheritedMenuNamesItsAncestorAndItsItemsTheirHolder) {
    // The ancestor is stored first because both types of the child derive from types in it.
    Import("m_anc.srm", OneItemMenu("m_anc", "this.Text = \"A\"\r\n"));
    // The child sets no text and creates no item itself. Its create script calls the inherited
    // one, which creates and appends m_item, so the "A" expected below comes from the ancestor's
    // script.
    Import("m_child.srm",
           "global type m_child from m_anc\r\nend type\r\n"
           "type m_item from m_anc`m_item within m_child\r\nend type\r\n"
           "global type m_child from m_anc\r\nend type\r\nglobal m_child m_child\r\n"
           "on m_child.create\r\nm_child=this\r\ncall super::create\r\nend on\r\n"
           "on m_child.destroy\r\ncall super::destroy\r\nend on\r\n");
    EXPECT_EQ(MenuPart("m_child.srm"),
              "Menu = m_child inherited from m_anc\nMenuItem = m_anc::m_item    \"A\"\nVisible = true     Enabled = true\n");
}

// Two drop-downs, a three-level item, shortcuts, a MicroHelp, a tool bar item, a clicked script,
// shared and instance variables, an external function, a function and a structure.
constexpr char kMainMenu[] = R"(global type m_main from menu
end type
type m_file from menu within m_main
end type
type m_open from menu within m_file
end type
type m_recent from menu within m_file
end type
type m_one from menu within m_recent
end type
type m_edit from menu within m_main
end type
type m_copy from menu within m_edit
end type
type s_point from structure within m_main
long x
long y
end type
global type m_main from menu
m_file m_file
m_edit m_edit
end type
global m_main m_main

shared variables
integer si_count
end variables

type variables
string is_last
end variables

type prototypes
function long GetTickCount() library "kernel32.dll"
end prototypes

public function integer mf_count ();return si_count
end function

on m_main.create
m_main=this
call super::create
this.m_file=create m_file
this.m_edit=create m_edit
this.Item[UpperBound(this.Item)+1]=this.m_file
this.Item[UpperBound(this.Item)+1]=this.m_edit
end on
on m_main.destroy
call super::destroy
destroy(this.m_file)
destroy(this.m_edit)
end on
type m_file from menu within m_main
m_open m_open
m_recent m_recent
end type
on m_file.create
call super::create
this.Text = "&File"
this.m_open=create m_open
this.m_recent=create m_recent
this.Item[UpperBound(this.Item)+1]=this.m_open
this.Item[UpperBound(this.Item)+1]=this.m_recent
end on
on m_file.destroy
call super::destroy
destroy(this.m_open)
destroy(this.m_recent)
end on
type m_open from menu within m_file
end type
on m_open.create
call super::create
this.Text = "&Open~tCtrl+O"
this.Shortcut = 335
this.MicroHelp = "Opens a file"
this.ToolbarItemName = "Open!"
this.ToolbarItemText = "Open"
this.ToolbarItemOrder = 2
end on
on m_open.destroy
call super::destroy
end on
event m_open::clicked;si_count = si_count + 1
is_last = "open"
end event
type m_recent from menu within m_file
m_one m_one
end type
on m_recent.create
call super::create
this.Text = "&Recent"
this.m_one=create m_one
this.Item[UpperBound(this.Item)+1]=this.m_one
end on
on m_recent.destroy
call super::destroy
destroy(this.m_one)
end on
type m_one from menu within m_recent
end type
on m_one.create
call super::create
this.Text = "One"
this.Enabled = false
end on
on m_one.destroy
call super::destroy
end on
type m_edit from menu within m_main
m_copy m_copy
end type
on m_edit.create
call super::create
this.Text = "&Edit"
this.m_copy=create m_copy
this.Item[UpperBound(this.Item)+1]=this.m_copy
end on
on m_edit.destroy
call super::destroy
destroy(this.m_copy)
end on
type m_copy from menu within m_edit
end type
on m_copy.create
call super::create
this.Text = "&Copy~tCtrl+C"
this.Shortcut = 323
this.Checked = true
this.Tag = "copy"
end on
on m_copy.destroy
call super::destroy
end on
)";

// Declarations come first, then the menu's own items, then the submenus. All items of one level
// are printed before a submenu is opened, and submenus are followed in depth: m_recent, inside
// m_file, comes before m_edit. Shortcut has no row of its own but joins the last attribute row,
// behind the tool bar order for m_open and behind the tag for m_copy. m_one is disabled, so its
// row holds Visible alone.
TEST_F(MenuReportTest, TheWholeReportOfAMenu) {
    Import("m_main.srm", kMainMenu);
    // LIBRARY holds the place of the library's path, which is known only at run time. The form
    // feed between the pages stands in an ordinary literal, because a raw string would keep the
    // backslash and the letter as two characters. Rows added to the menu's declarations can move
    // the page break and with it the second header.
    std::string expected = R"(Menu: m_main                                                           Page:  1
Library: LIBRARY
Date: 03/04/2026    Time: 05:06:07



Shared Variables
integer si_count

End of Shared Variables


Instance Variables
string is_last

End of Instance Variables


Type Prototypes
function long GetTickCount() library "kernel32.dll"

End of Type Prototypes


public function integer mf_count ()
return si_count
end function



Structure  s_point
   long  x
   long  y
End of Structure


Menu = m_main
MenuItem = m_file    "&File"
Visible = true     Enabled = true

MenuItem = m_edit    "&Edit"
Visible = true     Enabled = true

MenuItems for m_file
MenuItem = m_open    "&Open    Ctrl+O"
Visible = true     Enabled = true
MicroHelp = "Opens a file"
ToolBarItemName = "Open!"    ToolBarItemVisible = true
ToolBarItemText = "Open"    ToolBarItemOrder = 2    Shortcut = 335

Script for: clicked  event
si_count = si_count + 1
is_last = "open"

End of Script



MenuItem = m_recent    "&Recent"
Visible = true     Enabled = true
)" "\f" R"(Menu: m_main                                                           Page:  2
Library: LIBRARY
Date: 03/04/2026    Time: 05:06:07

MenuItems for m_recent
MenuItem = m_one    "One"
Visible = true

MenuItems for m_edit
MenuItem = m_copy    "&Copy    Ctrl+C"
Visible = true     Enabled = true     Checked = true
Tag = "copy"    Shortcut = 323
)";
    // Replaces the placeholder in both page headers; 7 is its length. The search minds case, so
    // "Library:" and the library clause of the external function stay as they are. The inner
    // parentheses make at take the position found and not the result of the comparison.
    for (size_t at; (at = expected.find("LIBRARY")) != std::string::npos;) expected.replace(at, 7, library);
    EXPECT_EQ(PrintMenu("m_main.srm"), expected);
}

}  // namespace
