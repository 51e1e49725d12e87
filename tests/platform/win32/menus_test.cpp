/*
 * Checks the menu functions on bare handles, with no window or message queue involved: lookup by
 * position and by command, state changes, editing, item info, destruction and loading from a
 * template. The fixture builds one menu with a nested submenu for each test, and many checks reach
 * a submenu item through the parent handle. Failure results matter as much as successes, since -1,
 * 0, FALSE and the last error are how callers tell a missing item or a dead handle. The resource
 * test registers its own table and unregisters it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/headless.h"

namespace {

// A popup menu with Cut, a separator, a submenu "Align" (Left, Right) and Paste.
class Menus : public ::testing::Test {
protected:
    // Positions in menu are 0 Cut, 1 separator, 2 Align, 3 Paste. Attaching align hands it over to
    // menu, so later calls can find 1774 and 1778 through menu.
    void SetUp() override {
        menu = CreatePopupMenu();
        align = CreatePopupMenu();
        AppendMenuA(align, MF_STRING, 1774, "&Left");
        AppendMenuA(align, MF_STRING | MF_GRAYED, 1778, "&Right");
        AppendMenuA(menu, MF_STRING, 1260, "Cu&t");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(align), "&Align");
        AppendMenuA(menu, MF_STRING | MF_CHECKED, 1264, "&Paste");
    }
    // Destroys align as well while it is still attached, so it needs no call of its own.
    void TearDown() override { DestroyMenu(menu); }

    // The buffer holds 63 characters and the terminator; a longer text would come back cut.
    std::string Text(HMENU of, UINT item, UINT flags) {
        char buffer[64];
        GetMenuStringA(of, item, buffer, sizeof buffer, flags);
        return buffer;
    }

    HMENU menu = nullptr;
    HMENU align = nullptr;
};

TEST_F(Menus, ItemsAreFoundByPositionAndByCommandInSubmenus) {
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 0), 1260u);
    EXPECT_EQ(GetMenuItemID(menu, 1), 0u);                      // a separator
    EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(-1));   // opens a submenu
    EXPECT_EQ(GetMenuItemID(menu, 9), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(menu, 2), align);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(Text(menu, 1778, MF_BYCOMMAND), "&Right");  // found in the submenu
    EXPECT_EQ(Text(menu, 2, MF_BYPOSITION), "&Align");
    // With no buffer the call returns the text length, and the '&' counts: "&Paste" is 6.
    EXPECT_EQ(GetMenuStringA(menu, 1264, nullptr, 0, MF_BYCOMMAND), 6);
    char shortBuffer[4];
    // Four bytes leave room for three characters and the terminator, and the result is the number
    // copied, not the full length.
    EXPECT_EQ(GetMenuStringA(menu, 1264, shortBuffer, sizeof shortBuffer, MF_BYCOMMAND), 3);
    EXPECT_STREQ(shortBuffer, "&Pa");
    EXPECT_EQ(GetMenuStringA(menu, 4242, shortBuffer, sizeof shortBuffer, MF_BYCOMMAND), 0);
}

TEST_F(Menus, EnableAndCheckReturnThePreviousStateAndGetMenuStateReadsIt) {
    EXPECT_EQ(GetMenuState(menu, 1264, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // For the submenu of two items this is 0x200 | 0x10 = 0x210.
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), (2u << 8) | MF_POPUP);  // item count in the high byte

    // The result is the state before the call. MF_ENABLED is 0, so an enabled item gives 0 and
    // only -1, checked further down, means that no item was found.
    EXPECT_EQ(EnableMenuItem(menu, 1260, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 1260, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
    // 1778 sits in align but is changed through menu; the next line reads it back from align
    // itself.
    EXPECT_EQ(EnableMenuItem(menu, 1778, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(align, 1, MF_BYPOSITION), static_cast<UINT>(MF_ENABLED));

    EXPECT_EQ(CheckMenuItem(menu, 1264, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 1264, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(menu, 1264, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // A state change keeps the other bits.
    EnableMenuItem(menu, 1264, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 1264, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_GRAYED));

    EXPECT_EQ(EnableMenuItem(menu, 4242, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(menu, 4242, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(GetMenuState(menu, 4242, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(Menus, InsertModifyDeleteAndRemove) {
    // The new item goes in front of the one named, giving Cut, separator, Align, Copy, Paste, so
    // Copy lands at position 3.
    ASSERT_TRUE(InsertMenuA(menu, 1264, MF_BYCOMMAND | MF_STRING, 1262, "&Copy"));  // before Paste
    // No item has the id 1776 yet, so there is nothing to insert before and the call fails. The
    // next line adds that id to align by position.
    ASSERT_TRUE(InsertMenuA(menu, 1776, MF_BYCOMMAND, 0, nullptr) == FALSE);
    ASSERT_TRUE(InsertMenuA(align, 1, MF_BYPOSITION | MF_STRING, 1776, "&Horizontal Center"));
    // Position -1 appends at the end. The four original items plus Copy and this separator make
    // the 6 counted below; the item added to align does not count here.
    ASSERT_TRUE(InsertMenuA(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    EXPECT_EQ(GetMenuItemID(menu, 3), 1262u);
    EXPECT_EQ(GetMenuItemID(align, 1), 1776u);
    EXPECT_EQ(GetMenuItemCount(menu), 6);

    // Paste was checked. ModifyMenuA takes the new flags as the full state, so the check mark is
    // lost, unlike with EnableMenuItem, which keeps the other bits.
    ASSERT_TRUE(ModifyMenuA(menu, 1264, MF_BYCOMMAND | MF_STRING, 1264, "&Paste Controls"));
    EXPECT_EQ(Text(menu, 1264, MF_BYCOMMAND), "&Paste Controls");
    EXPECT_EQ(GetMenuState(menu, 1264, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));  // replaced whole

    HMENU kept = GetSubMenu(menu, 2);
    // RemoveMenu only detaches the submenu, which leaves the handle valid and owned by the caller;
    // DeleteMenu below destroys it together with its item.
    ASSERT_TRUE(RemoveMenu(menu, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(kept), 3);  // removed, not destroyed
    ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), "&Align"));
    ASSERT_TRUE(DeleteMenu(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(kept), -1);  // deleted with its item
    EXPECT_FALSE(DeleteMenu(menu, 4242, MF_BYCOMMAND));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
    // The handle is dead by now, so it cannot be attached again.
    EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), "&Gone"));
}

TEST_F(Menus, ItemInfoReadsAndSetsStateTextAndId) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    // Only the fields named in fMask are used; the others in the structure are ignored.
    info.fMask = MIIM_STATE;
    info.fState = MFS_GRAYED | MFS_CHECKED;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 1260, FALSE, &info));
    // MFS_GRAYED is 3, that is MF_GRAYED and MF_DISABLED together, so with MF_CHECKED (8) the
    // state reads back as 11.
    EXPECT_EQ(GetMenuState(menu, 1260, MF_BYCOMMAND), static_cast<UINT>(MFS_GRAYED | MFS_CHECKED));

    char text[4];
    MENUITEMINFOA read{};
    read.cbSize = sizeof read;
    read.fMask = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
    read.dwTypeData = text;
    // cch goes in as the buffer size and comes out as the number of characters copied: 4 in, "&Al"
    // and 3 out. It has to be set again before another read into a buffer.
    read.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 2, TRUE, &read));
    EXPECT_EQ(read.hSubMenu, align);
    EXPECT_EQ(read.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_STREQ(text, "&Al");
    EXPECT_EQ(read.cch, 3u);

    read.fMask = MIIM_STRING;
    // A null buffer asks for the length only, here 4 for "Cu&t".
    read.dwTypeData = nullptr;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 1260, FALSE, &read));
    EXPECT_EQ(read.cch, 4u);  // the length the text needs

    MENUITEMINFOA rename{};
    rename.cbSize = sizeof rename;
    rename.fMask = MIIM_STRING | MIIM_ID;
    rename.dwTypeData = const_cast<char*>("Cu&t Controls");
    rename.wID = 1261;
    // Addressed by position because the call changes the id as well, from 1260 to 1261; the lookup
    // below uses the new one.
    ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &rename));
    EXPECT_EQ(Text(menu, 1261, MF_BYCOMMAND), "Cu&t Controls");

    MENUITEMINFOA bad = rename;
    // The rest is copied from a structure that was just accepted, so the wrong size alone makes
    // the call fail.
    bad.cbSize = 12;
    EXPECT_FALSE(SetMenuItemInfoA(menu, 0, TRUE, &bad));
    EXPECT_FALSE(GetMenuItemInfoA(menu, 9, TRUE, &read));
}

TEST(MenuHandles, DestroyMenuDestroysTheSubmenusToo) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    EXPECT_TRUE(DestroyMenu(bar));
    // A count of -1 shows that the submenu's handle died with the bar; an empty menu would give 0.
    EXPECT_EQ(GetMenuItemCount(file), -1);
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
}

HINSTANCE MenuModule() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x5300)); }

// The items form a flat list in which the contents of a popup follow it directly and MF_END marks
// the last item of a level. "&Edit" is the last item of the bar, yet its own contents still come
// after it. The list reads as File (Close, separator, Exit) and Edit (Undo, Align (Left)).
constexpr qxwin::MenuTemplateItem kPainterMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 105, "&Close"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 106, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Edit"},
    {MF_STRING | MF_GRAYED, 1258, "&Undo"},
    {MF_POPUP | MF_END, 0, "&Align"},
    {MF_STRING | MF_END, 1774, "&Left"},
};
constexpr qxwin::MenuResource kMenus[] = {{6178, kPainterMenu}};
const qxwin::ResourceTables kMenuTables{.menus = kMenus};

TEST(MenuResources, LoadMenuBuildsTheLevelsOfTheTemplate) {
    qxwin::RegisterResources(MenuModule(), &kMenuTables);
    HMENU bar = LoadMenuA(MenuModule(), MAKEINTRESOURCEA(6178));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    HMENU edit = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 2), 106u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    ASSERT_EQ(GetMenuItemCount(edit), 2);
    EXPECT_EQ(GetMenuState(bar, 1258, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));  // MF_END is not kept
    EXPECT_EQ(GetMenuItemID(GetSubMenu(edit, 1), 0), 1774u);
    EXPECT_NE(LoadMenuA(MenuModule(), MAKEINTRESOURCEA(6178)), bar);  // each load is a new menu
    // An id that the registered table does not contain gives a null handle.
    EXPECT_EQ(LoadMenuA(MenuModule(), MAKEINTRESOURCEA(6179)), nullptr);
    DestroyMenu(bar);
    qxwin::UnregisterResources(MenuModule());
}

}  // namespace
