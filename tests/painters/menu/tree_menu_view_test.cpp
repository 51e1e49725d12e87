#include "tests/painters/menu/tree_menu_fixture.h"

#include "framework/painter/command_ids.h"

namespace {

using namespace qxtest;

// Each entry shows the item's label and, in brackets, its shortcut; the menu itself shows its
// name and the menu picture; an item shows the picture its toolbar item names, none for a name
// the host has no picture of. Changes of those properties reach the entry.
TEST_F(TreeMenuView, EntriesShowTheLabelTheShortcutAndThePicture) {
    OpenWithTree();
    struct Case {
        const char* text;
        const char* toolbarName;
        const char* label;
        int image;
    };
    const Case cases[] = {
        {"&Open\tCtrl+O", "", "&Open  [Ctrl+O]", -2},
        {"&File", "Window!", "&File", PictureIndex("Window!")},
        {"Two\tTabs\tAlt+X", "NoSuchPicture!", "Two\tTabs  [Alt+X]", -2},
    };
    for (const Case& c : cases) {
        open->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemName), c.toolbarName);
        open->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), c.text);
        EXPECT_EQ(Label(open), c.label) << "changed: " << c.text;
        EXPECT_EQ(Image(open), c.image) << "changed: " << c.toolbarName;
        AttachNewTree();
        EXPECT_EQ(Label(open), c.label) << "inserted: " << c.text;
        EXPECT_EQ(Image(open), c.image) << "inserted: " << c.toolbarName;
    }
    EXPECT_EQ(Label(root), root->Name);
    EXPECT_EQ(Image(root), PictureIndex(kPictureMenu));
    ASSERT_GE(PictureIndex(kPictureMenu), 0);
}

TEST_F(TreeMenuView, CtrlShiftEightExpandsEveryEntryAndThenCollapsesTheRoot) {
    OpenWithTree();
    SetFocus(control);
    EXPECT_FALSE(Shown(open));
    ChordKey({VK_CONTROL, VK_SHIFT}, '8');
    EXPECT_TRUE(Shown(open));
    EXPECT_TRUE(Shown(edit));
    ChordKey({VK_CONTROL, VK_SHIFT}, '8');
    EXPECT_FALSE(Shown(file));
    EXPECT_EQ(Read(root).state & TVIS_EXPANDED, 0u);
    ChordKey({VK_CONTROL}, '8');
    EXPECT_FALSE(Shown(file)) << "Ctrl alone expands nothing";
}

// Escape in the editor of an item just inserted takes the insertion back, but not once another
// step is on top of it, and not for an item that was there before.
TEST_F(TreeMenuView, EscapeOnANewItemsEditRemovesItOnlyWhileItsInsertionIsTheLastStep) {
    struct Case {
        const char* name;
        bool changedSince;
        bool existingItem;
        const char* names;  // File's children
    };
    const Case cases[] = {
        {"just inserted", false, false, "Open Save"},
        {"changed since", true, false, "m_5 Open Save"},
        {"an existing item", false, true, "Open Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        tree->SetCurrentItem(open, FALSE);
        if (c.existingItem) tree->BeginEditText();
        else tree->ExecViewCommand(QXWS_CMD_INSERT_MENU_ITEM);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(GetFocus(), Editor());
        if (c.changedSince) edit->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "Edit2");
        qxwin::PressKey(VK_ESCAPE);
        qxwin::Pump();
        EXPECT_EQ(Editor(), nullptr);
        std::string names;
        for (CQXWS_MenuItem* child = file->FirstChild; child != nullptr; child = child->NextSibling) {
            if (!names.empty()) names.push_back(' ');
            names.append(Text(child).empty() ? std::string(child->Name) : Text(child));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Label(open), "Open");
        EXPECT_EQ(tree->lastInserted, nullptr);
    }
}

// The editor holds the label alone; the stored text keeps the shortcut. Tab stores the text and
// goes on with a new item after it, in its own editor.
TEST_F(TreeMenuView, EditingALabelKeepsTheShortcutAndTabGoesOnWithTheNextItem) {
    OpenWithTree();
    open->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "Open\tCtrl+O");
    tree->SetCurrentItem(open, FALSE);
    tree->BeginEditText();
    ASSERT_NE(Editor(), nullptr);
    char shown[64] = {};
    GetWindowTextA(Editor(), shown, sizeof shown);
    EXPECT_STREQ(shown, "Open");
    qxwin::TypeText("Load");
    qxwin::PressKey(VK_TAB);
    qxwin::Pump();
    EXPECT_EQ(Text(open), "Load\tCtrl+O");
    EXPECT_EQ(Label(open), "Load  [Ctrl+O]");
    ASSERT_NE(Editor(), nullptr) << "Tab opens the next item's editor";
    EXPECT_EQ(tree->CurrentItem(), open->NextSibling);
    qxwin::TypeText("Close");
    qxwin::PressKey(VK_RETURN);
    qxwin::Pump();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Shape(), "File(Load\tCtrl+O Close Save) Edit");
    EXPECT_EQ(Label(open->NextSibling), "Close");
}

// The menu's own label is never edited, neither by command nor by a click on it.
TEST_F(TreeMenuView, TheMenusEntryIsNotEdited) {
    OpenWithTree();
    tree->SetCurrentItem(root, FALSE);
    tree->BeginEditText();
    EXPECT_EQ(Editor(), nullptr);
    SetFocus(control);
    for (int click = 0; click < 2; ++click) {
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        ASSERT_TRUE(qxwin::ClickTreeItem(control, Entry(root)));
        qxwin::Pump();
    }
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    qxwin::Pump();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Label(root), root->Name);
}

// A plain click picks one item; Ctrl adds the items clicked to a selection that starts with the
// item left; Shift selects the range from the current item. Every selected entry shows it.
TEST_F(TreeMenuView, ClicksWithCtrlOrShiftSelectSeveralEntries) {
    struct Case {
        const char* name;
        UINT key;  // held for the second and third clicks
        bool openSelected, saveSelected, editSelected;
    };
    const Case cases[] = {
        {"plain", 0, false, false, true},
        {"ctrl", VK_CONTROL, true, true, false},
        {"shift", VK_SHIFT, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        ExpandAll();
        SetFocus(control);
        auto click = [&](CQXWS_MenuItem* item, UINT key) {
            qxwin::AdvanceClock(GetDoubleClickTime() + 1);
            if (key != 0) qxwin::KeyDown(key);
            ASSERT_TRUE(qxwin::ClickTreeItem(control, Entry(item)));
            if (key != 0) qxwin::KeyUp(key);
            qxwin::Pump();
        };
        click(open, 0);
        click(save, c.key);
        if (c.key == 0) click(edit, 0);
        Settle();
        EXPECT_EQ(tree->IsItemSelected(open) != FALSE, c.openSelected);
        EXPECT_EQ(tree->IsItemSelected(save) != FALSE, c.saveSelected);
        EXPECT_EQ(ShownSelected(open), c.openSelected);
        EXPECT_EQ(ShownSelected(save), c.saveSelected);
        EXPECT_EQ(ShownSelected(edit), c.editSelected) << "a lone current item is shown selected";
        EXPECT_EQ(Editor(), nullptr);
    }
}

// Only this menu's items are taken: data of another kind, or an item of another menu, is refused
// and dropping it changes nothing.
TEST_F(TreeMenuView, OnlyItemsOfItsOwnMenuAreTaken) {
    OpenWithTree();
    ExpandAll();
    const POINT at = AtLabel(save, 3, LabelHeight(save) / 2);
    auto* stranger = reinterpret_cast<LPVOID>(0x1234);  // no item of this menu
    tree->SetCurrentItem(edit, FALSE);  // a drag moves the current item
    struct Case {
        DWORD kind;
        LPVOID data;
        HRESULT answer;
    };
    const Case cases[] = {{QXWS_MENU_ITEM_DRAG_KIND, edit, S_OK}, {1, edit, S_FALSE}, {QXWS_MENU_ITEM_DRAG_KIND, stranger, S_FALSE}};
    for (const Case& c : cases) {
        DWORD effect = QXDEV_DROPEFFECT_NONE;
        EXPECT_EQ(tree->DragOver(c.kind, c.data, 0, at.x, at.y, QXDEV_DROPEFFECT_MOVE, &effect), c.answer) << c.kind;
        if (c.answer == S_FALSE) {
            EXPECT_EQ(tree->Drop(c.kind, c.data, 0, at.x, at.y, QXDEV_DROPEFFECT_MOVE, &effect), S_OK);
        }
    }
    EXPECT_EQ(Shape(), "File(Open Save) Edit");
}

// The right button picks the entry and offers the item popup; on the menu's own entry the
// editing commands are grayed. The command picked runs in the view.
TEST_F(TreeMenuView, TheRightButtonOffersTheItemPopup) {
    OpenWithTree();
    ExpandAll();
    auto grayed = [](const qxwin::ModalRecord& popup, UINT command) {
        for (const qxwin::ModalMenuItem& item : popup.menuItems)
            if (item.command == command) return (item.state & MF_GRAYED) != 0;
        ADD_FAILURE() << "no command " << command;
        return false;
    };
    responder.PickMenuCommand(0);
    ASSERT_TRUE(qxwin::ClickTreeItem(control, Entry(root), qxwin::MouseButton::Right));
    qxwin::Pump();
    ASSERT_FALSE(qxwin::ShownModals().empty());
    const qxwin::ModalRecord rootPopup = qxwin::ShownModals().back();
    EXPECT_EQ(rootPopup.kind, qxwin::ModalKind::PopupMenu);
    for (UINT command : {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_INSERT_MENU_ITEM_AT_END, QXWS_CMD_MENU_ITEM_TEXT, QXWS_CMD_CUT,
                         QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DUPLICATE, QXWS_CMD_DELETE_MENU_ITEM})
        EXPECT_TRUE(grayed(rootPopup, command)) << command;
    for (UINT command : {QXWS_CMD_SCRIPT_OF_CONTROL, QXWS_CMD_INSERT_SUBMENU_ITEM, QXWS_CMD_PROPERTIES})
        EXPECT_FALSE(grayed(rootPopup, command)) << command;

    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    responder.PickMenuCommand(QXWS_CMD_INSERT_MENU_ITEM);
    ASSERT_TRUE(qxwin::ClickTreeItem(control, Entry(save), qxwin::MouseButton::Right));
    qxwin::Pump();
    EXPECT_FALSE(grayed(qxwin::ShownModals().back(), QXWS_CMD_INSERT_MENU_ITEM));
    EXPECT_EQ(tree->CurrentItem(), save->PrevSibling) << "a new item before the entry clicked";
    EXPECT_NE(Editor(), nullptr);
}

}  // namespace
