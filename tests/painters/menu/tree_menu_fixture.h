// A new menu's painter showing its tree view, and what a person does to that view: clicks,
// keys and drags aimed at the entries.
#pragma once

#include "painters/menu/tree_menu_view.h"

#include "platform/qxdev/drag_drop_testing.h"
#include "tests/painters/menu/menu_view_fixture.h"

namespace qxtest {

// File (Open, Save) and Edit under the root.
class TreeMenuView : public MenuViewTest {
protected:
    ~TreeMenuView() override {
        DropMadeTree();
        qxdev::SetDragDropResponder({});
    }

    void OpenWithTree() {
        painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        root = painter->Model()->RootItem.get();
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

}  // namespace qxtest
