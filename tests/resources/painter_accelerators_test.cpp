#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "framework/painter/command_ids.h"
#include "resources/module_resources.h"
#include "resources/painter_accelerators.h"
#include "resources/resource_ids.h"

namespace {

HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7c00)); }

using Shortcut = std::pair<std::string, UINT>;  // the key as a menu shows it, its command

std::string KeyText(const ACCEL& entry) {
    std::string text;
    if (entry.fVirt & FCONTROL) text += "Ctrl+";
    if (entry.fVirt & FSHIFT) text += "Shift+";
    if (entry.fVirt & FALT) text += "Alt+";
    if (entry.key >= VK_F1 && entry.key <= VK_F12) return text + "F" + std::to_string(entry.key - VK_F1 + 1);
    return text + static_cast<char>(entry.key);
}

// Every item of the menu and its popups that shows a key after a tab.
void CollectShortcuts(HMENU menu, std::set<Shortcut>& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            CollectShortcuts(popup, out);
            continue;
        }
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const std::string item = text;
        const size_t tab = item.find('\t');
        if (tab != std::string::npos) out.insert({item.substr(tab + 1), GetMenuItemID(menu, i)});
    }
}

// A painter's table holds the keys its menu bar and its shortcuts menu show, each with the
// item's command, so that a key does what its menu item says. The window painter's holds no
// other key but Escape (which ends placing and the tab-order mode, and no item shows); the menu
// painter's bar shows no keys, so its table holds more than its menus show.
TEST(PainterAcceleratorsTest, APaintersTableHoldsTheKeysItsMenusShow) {
    struct Case {
        UINT bar, shortcuts, table;
        bool exactly;
        std::set<Shortcut> unshown;  // the keys beyond the menus' when exactly
    };
    const Case cases[] = {
        {QXWS_MENU_WINDOW_PAINTER, QXWS_MENU_PAINTER_SHORTCUTS, QXWS_ACCELERATORS_WINDOW_PAINTER, true,
         {{KeyText({FVIRTKEY, VK_ESCAPE, 0}), QXWS_CMD_ESCAPE}}},
        {QXWS_MENU_MENU_PAINTER, QXWS_MENU_MENU_PAINTER_SHORTCUTS, QXWS_ACCELERATORS_MENU_PAINTER, false, {}},
    };
    QXWS_RegisterModuleResources(TestInstance());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::set<Shortcut> shown;
        for (UINT id : {c.bar, c.shortcuts}) {
            HMENU menu = LoadMenuA(TestInstance(), MAKEINTRESOURCEA(id));
            ASSERT_NE(menu, nullptr) << id;
            CollectShortcuts(menu, shown);
            DestroyMenu(menu);
        }
        std::set<Shortcut> table;
        for (const qxwin::AcceleratorResource& resource : QXWS_AcceleratorTable()) {
            if (resource.id != c.table) continue;
            for (const ACCEL& entry : resource.entries) table.insert({KeyText(entry), entry.cmd});
        }
        EXPECT_FALSE(shown.empty());
        if (c.exactly) {
            shown.insert(c.unshown.begin(), c.unshown.end());
            EXPECT_EQ(table, shown);
        } else {
            for (const Shortcut& key : shown) EXPECT_TRUE(table.count(key) != 0) << key.first << " " << key.second;
        }
        EXPECT_NE(LoadAcceleratorsA(TestInstance(), MAKEINTRESOURCEA(c.table)), nullptr);
    }
    QXWS_UnregisterModuleResources(TestInstance());
}

}  // namespace
