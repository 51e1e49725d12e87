/*
 * Loads painter menus from the module's registered resources and compares them with lists written
 * out in the tests. The fixture registers the resources for a made-up instance handle, loads menus
 * by resource id and keeps them until teardown. Small helpers turn one menu level into a vector of
 * titles or command ids, so a single comparison checks content, order and count together. One test
 * runs the same checks over four painters' menus, the other goes into the window painter's Insert
 * and Format popups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/insert_commands.h"
#include "framework/painter/command_ids.h"
#include "resources/module_resources.h"
#include "resources/resource_ids.h"

namespace {

// Registering, loading and unregistering must name the same instance, so the made-up value comes
// from one place.
HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7a00)); }

// The ampersand of a mnemonic stays in the text. The zeroed buffer yields an empty string for an
// item without text, and a text beyond 127 characters is cut.
std::string TextAt(HMENU menu, int position) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

std::vector<std::string> Titles(HMENU menu) {
    std::vector<std::string> titles;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) titles.push_back(TextAt(menu, i));
    return titles;
}

// Reads one level without descending; an item that opens a popup gives UINT(-1) instead of a
// command id.
std::vector<UINT> Ids(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

// Null means either that no item has the title, ampersand included, or that the first one having
// it opens no popup.
HMENU SubmenuTitled(HMENU menu, const std::string& title) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (TextAt(menu, i) == title) return GetSubMenu(menu, i);
    }
    return nullptr;
}

// A lookup by command also searches the popups below the menu, so passing the bar is enough to
// find a nested item.
bool Holds(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) != UINT(-1); }

class PainterMenusTest : public ::testing::Test {
protected:
    void SetUp() override { QXWS_RegisterModuleResources(TestInstance()); }
    // The fixture owns the result, so a test that stops early at an ASSERT still has its menu
    // destroyed in TearDown.
    HMENU Load(UINT id) {
        HMENU menu = LoadMenuA(TestInstance(), MAKEINTRESOURCEA(id));
        loaded_.push_back(menu);
        return menu;
    }
    void TearDown() override {
        // Destroying a bar destroys its popups too, so handles got from GetSubMenu must not be
        // destroyed separately.
        for (HMENU menu : loaded_) DestroyMenu(menu);
        QXWS_UnregisterModuleResources(TestInstance());
    }

private:
    std::vector<HMENU> loaded_;
};

// What each controls painter's menu holds: its bar, its File commands and which of the visual
// parts (Insert > Control, Format, the layout views, Show Invisibles), Preview and the
// validations it has.
TEST_F(PainterMenusTest, ControlsPaintersMenusHoldTheirPopupsInOrder) {
    using Bar = std::vector<std::string>;
    const Bar visualBar{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Design"};
    const Bar nonVisualBar{"&File", "&Edit", "&View", "&Insert", "&Design"};
    struct Case {
        UINT menu;
        Bar bar;
        std::vector<UINT> file;
        bool visual, preview, validations;
    } cases[] = {
        {QXWS_MENU_WINDOW_PAINTER, visualBar,
         {QXWS_CMD_CLOSE, QXWS_CMD_SAVE_WINDOW, QXWS_CMD_SAVE_AS_WINDOW, 167, QXWS_CMD_PRINT_WINDOW,
          QXWS_CMD_PRINT_SCRIPT},
         true, true, false},
        {QXWS_MENU_USER_OBJECT_PAINTER, visualBar,
         {QXWS_CMD_CLOSE, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_SAVE_AS_USER_OBJECT, 167, QXWS_CMD_PRINT_USER_OBJECT,
          QXWS_CMD_PRINT_SCRIPT},
         true, false, false},
        {QXWS_MENU_CUSTOM_NONVISUAL_PAINTER, nonVisualBar,
         {QXWS_CMD_CLOSE, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_SAVE_AS_USER_OBJECT, 167, QXWS_CMD_PRINT_USER_OBJECT,
          QXWS_CMD_PRINT_SCRIPT},
         false, false, true},
        {QXWS_MENU_STANDARD_NONVISUAL_PAINTER, nonVisualBar,
         {QXWS_CMD_CLOSE, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_SAVE_AS_USER_OBJECT, 167, QXWS_CMD_PRINT_USER_OBJECT,
          QXWS_CMD_PRINT_SCRIPT},
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        HMENU menu = Load(c.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Titles(menu), c.bar);
        // File is the popup at position 0. Whole vectors are compared, so an added separator would
        // fail this as well as a moved command.
        EXPECT_EQ(Ids(GetSubMenu(menu, 0)), c.file);
        // A false flag demands absence: for the two non-visual painters these five lookups must
        // find nothing.
        EXPECT_EQ(Holds(menu, QXWS_CMD_VIEW_LAYOUT), c.visual);
        EXPECT_EQ(Holds(menu, QXWS_CMD_VIEW_CONTROL_LIST), c.visual);
        EXPECT_EQ(Holds(menu, QXWS_CMD_TOOL_COMMANDBUTTON), c.visual);
        EXPECT_EQ(Holds(menu, QXWS_CMD_ALIGN_LEFT), c.visual);
        EXPECT_EQ(Holds(menu, QXWS_CMD_SHOW_INVISIBLES), c.visual);
        EXPECT_EQ(Holds(menu, QXWS_CMD_PREVIEW), c.preview);
        EXPECT_EQ(Holds(menu, QXWS_CMD_VALIDATE_KESTRION), c.validations);
        EXPECT_EQ(Holds(menu, QXWS_CMD_VALIDATE_COM_MTS), c.validations);
        // Every controls painter inserts non-visual objects, events, functions and structures.
        EXPECT_TRUE(Holds(menu, 40045));
        EXPECT_TRUE(Holds(menu, QXWS_CMD_INSERT_EVENT));
        EXPECT_TRUE(Holds(menu, QXWS_CMD_INSERT_STRUCTURE));
    }
}

TEST_F(PainterMenusTest, InsertAndFormatFollowTheToolOrder) {
    HMENU menu = Load(QXWS_MENU_WINDOW_PAINTER);
    HMENU insert = SubmenuTitled(menu, "&Insert");
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(Titles(insert), (std::vector<std::string>{"&Control", "&Object", "&Event", "&Function", "&Structure"}));
    // The 34 ids must match the Control popup in this exact order.
    const std::vector<UINT> tools{QXWS_CMD_TOOL_COMMANDBUTTON, QXWS_CMD_TOOL_PICTUREBUTTON, QXWS_CMD_TOOL_CHECKBOX,
                                  QXWS_CMD_TOOL_RADIOBUTTON, QXWS_CMD_TOOL_STATICTEXT, QXWS_CMD_TOOL_STATICHYPERLINK,
                                  QXWS_CMD_TOOL_PICTURE, QXWS_CMD_TOOL_PICTUREHYPERLINK, QXWS_CMD_TOOL_GROUPBOX,
                                  QXWS_CMD_TOOL_LINE, QXWS_CMD_TOOL_OVAL, QXWS_CMD_TOOL_RECTANGLE,
                                  QXWS_CMD_TOOL_ROUNDRECTANGLE, QXWS_CMD_TOOL_SINGLELINEEDIT, QXWS_CMD_TOOL_EDITMASK,
                                  QXWS_CMD_TOOL_MULTILINEEDIT, QXWS_CMD_TOOL_RICHTEXTEDIT, QXWS_CMD_TOOL_HSCROLLBAR,
                                  QXWS_CMD_TOOL_VSCROLLBAR, QXWS_CMD_TOOL_HTRACKBAR, QXWS_CMD_TOOL_VTRACKBAR,
                                  QXWS_CMD_TOOL_HPROGRESSBAR, QXWS_CMD_TOOL_VPROGRESSBAR, QXWS_CMD_TOOL_DROPDOWNLISTBOX,
                                  QXWS_CMD_TOOL_DROPDOWNPICTURELISTBOX, QXWS_CMD_TOOL_LISTBOX,
                                  QXWS_CMD_TOOL_PICTURELISTBOX, QXWS_CMD_TOOL_LISTVIEW, QXWS_CMD_TOOL_TREEVIEW,
                                  QXWS_CMD_TOOL_TAB, QXWS_CMD_TOOL_ROWSHEET, QXWS_CMD_TOOL_GRAPH, QXWS_CMD_TOOL_OLE,
                                  QXWS_CMD_TOOL_USER_OBJECT};
    EXPECT_EQ(Ids(GetSubMenu(insert, 0)), tools);
    // The id comparison says nothing about captions; this ties the first id to its text.
    EXPECT_EQ(TextAt(GetSubMenu(insert, 0), 0), "CommandButton");
    EXPECT_EQ(Ids(GetSubMenu(insert, 1)).front(), 40327u);
    EXPECT_EQ(Ids(GetSubMenu(insert, 1)).back(), QXWS_CMD_INSERT_USER_OBJECT);
    // The middle of the Object popup is checked by count alone, against the command list, so a new
    // command there needs its menu item too.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(insert, 1)), static_cast<int>(QXWS_InsertObjectCommands().size()));

    // Format is the fifth popup.
    HMENU format = GetSubMenu(menu, 4);
    EXPECT_EQ(Titles(format),
              (std::vector<std::string>{"Bring to &Front", "Send to &Back", "&Align", "&Space", "Si&ze", "&Tab Order"}));
    // Positions 2, 3 and 4 are Align, Space and Size in the title list just checked.
    EXPECT_EQ(Ids(GetSubMenu(format, 2)),
              (std::vector<UINT>{QXWS_CMD_ALIGN_LEFT, QXWS_CMD_ALIGN_HORIZONTAL_CENTER, QXWS_CMD_ALIGN_RIGHT,
                                 QXWS_CMD_ALIGN_TOP, QXWS_CMD_ALIGN_VERTICAL_CENTER, QXWS_CMD_ALIGN_BOTTOM}));
    EXPECT_EQ(Ids(GetSubMenu(format, 3)), (std::vector<UINT>{QXWS_CMD_SPACE_HORIZONTAL, QXWS_CMD_SPACE_VERTICAL}));
    EXPECT_EQ(Ids(GetSubMenu(format, 4)),
              (std::vector<UINT>{QXWS_CMD_SIZE_WIDTH, QXWS_CMD_SIZE_HEIGHT, QXWS_CMD_SIZE_BOTH}));
}

}  // namespace
