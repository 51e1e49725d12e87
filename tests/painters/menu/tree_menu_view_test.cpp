#include "painters/menu/tree_menu_view.h"

#include "framework/painter/command_ids.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "tests/painters/menu/menu_view_fixture.h"

namespace {

using namespace qxtest;

// A new menu's painter showing its tree view, with File (Open, Save) and Edit under the root.
class TreeMenuView : public MenuViewTest {
protected:
    ~TreeMenuView() override {
        DropMadeTree();
        qxdev::SetDragDropResponder({});
    }

    void OpenWithTree() {
        painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        root = painter->Model()->RootItem;
        file = Add(painter, root, "File");
        edit = Add(painter, root, "Edit", 0, file);
        open = Add(painter, file, "Open");
        save = Add(painter, file, "Save", 0, open);
        for (HWND child = GetWindow(painter->Window(), GW_CHILD); child != nullptr && tree == nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            tree = dynamic_cast<CQXWS_TreeMenuView*>(CQX_Wnd::FromWindow(child));
        ASSERT_NE(tree, nullptr) << "the painter's layout shows the tree view";
        control = tree->treeWindow;
        qxwin::Pump();
    }
    // A second tree view, made afresh over the painter's menu as it is now (entries inserted
    // from the items as they are).
    void AttachNewTree() {
        DropMadeTree();
        made = new CQXWS_TreeMenuView(painter->serviceContainer.Get(), nullptr);
        ASSERT_EQ(made->Create(painter->Window()), S_OK);
        made->OnNotify(QXWSN_MENUATTACH, reinterpret_cast<WPARAM>(painter->Model()), 0);
        tree = made;
        control = made->treeWindow;
    }
    void DropMadeTree() {
        if (made == nullptr) return;
        if (IsWindow(made->ViewWindow())) DestroyWindow(made->ViewWindow());
        made->Release();
        made = nullptr;
    }
    void Reopen() {
        DropMadeTree();
        tree = nullptr;
        CloseAll();
        OpenWithTree();
    }

    HTREEITEM Entry(CQXWS_MenuItem* item) { return tree->EntryOf(item); }
    TVITEMA Read(CQXWS_MenuItem* item, char* text = nullptr, int size = 0) {
        TVITEMA info{TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_STATE, Entry(item), 0, 0xFFFF, text, size, 0, 0, 0, 0};
        EXPECT_TRUE(SendMessageA(control, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info)));
        return info;
    }
    std::string Label(CQXWS_MenuItem* item) {
        char text[128] = {};
        Read(item, text, sizeof text);
        return text;
    }
    int Image(CQXWS_MenuItem* item) { return Read(item).iImage; }
    bool Shown(CQXWS_MenuItem* item) {
        RECT rect{};
        return TreeView_GetItemRect(control, Entry(item), &rect, TRUE) != FALSE;
    }
    bool ShownSelected(CQXWS_MenuItem* item) { return (Read(item).state & TVIS_SELECTED) != 0; }
    int PictureIndex(UINT id) {
        int index = -1;
        tree->imageIndexService->GetImageIndex(id, &index);
        return index;
    }
    int PictureIndex(const char* name) {
        int index = -1;
        tree->imageIndexService->GetImageIndexByName(QX_MakeString(name).Get(), &index);
        return index;
    }
    void ExpandAll() { QXVM_WndOp5697(control, Entry(root)); }
    HWND Editor() { return reinterpret_cast<HWND>(SendMessageA(control, TVM_GETEDITCONTROL, 0, 0)); }
    void ChordKey(std::initializer_list<UINT> held, UINT key) {
        for (UINT modifier : held) qxwin::KeyDown(modifier);
        qxwin::PressKey(key);
        for (UINT modifier : held) qxwin::KeyUp(modifier);
        qxwin::Pump();
    }
    // A point of the entry's row, in screen coordinates: at x pixels from the label text's left
    // edge, y pixels from its top.
    POINT AtLabel(CQXWS_MenuItem* item, int x, int y) {
        RECT text{};
        EXPECT_TRUE(TreeView_GetItemRect(control, Entry(item), &text, TRUE));
        return qxwin::ScreenPoint(control, text.left + x, text.top + y);
    }
    int LabelHeight(CQXWS_MenuItem* item) {
        RECT text{};
        TreeView_GetItemRect(control, Entry(item), &text, TRUE);
        return text.bottom - text.top;
    }
    int LabelWidth(CQXWS_MenuItem* item) {
        RECT text{};
        TreeView_GetItemRect(control, Entry(item), &text, TRUE);
        return text.right - text.left;
    }
    // A person presses on the dragged item's label and drags; the drag ends at the point.
    void DragTo(CQXWS_MenuItem* dragged, POINT to, bool ctrl = false) {
        qxdev::SetDragDropResponder([to, ctrl](DWORD, LPVOID, DWORD, qxdev::DropPlan& plan) {
            plan.point = to;
            plan.keyState = MK_LBUTTON | (ctrl ? MK_CONTROL : 0);
            return true;
        });
        POINT from = AtLabel(dragged, 3, 2);
        if (ctrl) qxwin::KeyDown(VK_CONTROL);
        qxwin::MouseDown(qxwin::MouseButton::Left, from);
        qxwin::MouseMove(POINT{from.x, from.y + GetSystemMetrics(SM_CYDRAG) + 1});
        qxwin::MouseUp(qxwin::MouseButton::Left, to);
        if (ctrl) qxwin::KeyUp(VK_CONTROL);
        qxwin::Pump();
    }

    CQXWS_TreeMenuView* tree = nullptr;  // the painter's, or the one made here
    CQXWS_TreeMenuView* made = nullptr;
    HWND control = nullptr;
};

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
        for (CQXWS_MenuItem* child = file->FirstChild; child != nullptr; child = child->NextSibling)
            names += (names.empty() ? "" : " ") + (Text(child).empty() ? std::string(child->Name) : Text(child));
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

}  // namespace
