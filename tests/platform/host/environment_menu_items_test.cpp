#include "platform/host/environment_menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"

namespace {

// The texts of a menu's items, a popup's followed by its own in brackets.
std::string Items(HMENU menu) {
    std::string text;
    for (int at = 0; at < GetMenuItemCount(menu); ++at) {
        char label[64] = "";
        GetMenuStringA(menu, UINT(at), label, sizeof label, MF_BYPOSITION);
        if (at > 0) text += ',';
        text += label;
        if (HMENU popup = GetSubMenu(menu, at)) {
            text += '[';
            text += Items(popup);
            text += ']';
        }
    }
    return text;
}

// | painter window id | the bar after |: the controls painters get the Code Assistants menu,
// and User Events... in their Design menus, a visual user object's painter Style... there too, any other painter nothing.
TEST(EnvironmentMenuItems, GoToTheControlsPaintersMenus) {
    struct Case {
        WORD painterId;
        std::string bar;
    };
    const Case cases[] = {
        {1037, "&Design[&Options...,User &Events...],Code &Assistants[&Add...,&Remove...]"},
        {1036, "&Design[&Options...,St&yle...,User &Events...],Code &Assistants[&Add...,&Remove...]"},
        {1048, "&Design[&Options...,User &Events...],Code &Assistants[&Add...,&Remove...]"},
        {1003, "&Design[&Options...,User &Events...],Code &Assistants[&Add...,&Remove...]"},
        {1014, "&Design[&Options...]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.painterId);
        HMENU bar = CreateMenu();
        HMENU design = CreatePopupMenu();
        AppendMenuA(design, MF_STRING, 1322, "&Options...");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(design), "&Design");
        qxhost::AddEnvironmentItems(bar, c.painterId);
        EXPECT_EQ(Items(bar), c.bar);
        DestroyMenu(bar);
    }
    qxhost::AddEnvironmentItems(nullptr, 1037);  // no menu: nothing to add to
}

}  // namespace
