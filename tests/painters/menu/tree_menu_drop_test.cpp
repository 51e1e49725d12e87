#include "tests/painters/menu/tree_menu_fixture.h"

namespace {

using namespace qxtest;

// Where a dragged item lands: on the menu's entry or left or right of a label as the entry's
// first child, on a label's upper half before it, on its lower half after it; a move into the
// dragged item's own subtree is refused; Ctrl copies.
TEST_F(TreeMenuView, DropsGoBeforeAfterOrUnderTheEntryPointedAt) {
    enum Where { kMiddle, kLeftOfLabel, kRightOfLabel, kUpperHalf, kLowerHalf };
    struct Case {
        const char* name;
        const char* dragged;  // texts
        const char* target;
        Where where;
        bool ctrl;
        const char* shape;
    };
    const Case cases[] = {
        {"onto the menu", "Edit", "", kMiddle, false, "Edit File(Open Save)"},
        {"left of a label", "Edit", "Open", kLeftOfLabel, false, "File(Open(Edit) Save)"},
        {"right of a label", "Open", "Edit", kRightOfLabel, false, "File(Save) Edit(Open)"},
        {"upper half", "Edit", "Save", kUpperHalf, false, "File(Open Edit Save)"},
        {"lower half", "Edit", "Save", kLowerHalf, false, "File(Open Save Edit)"},
        {"into its own subtree", "File", "Open", kMiddle, false, "File(Open Save) Edit"},
        {"with ctrl", "Edit", "Save", kLowerHalf, true, "File(Open Save Edit) Edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        ExpandAll();
        auto byText = [this](const char* text) { return text[0] == '\0' ? root : Find(text); };
        CQXWS_MenuItem* target = byText(c.target);
        const int height = LabelHeight(target);
        const POINT points[] = {AtLabel(target, 3, height / 2), AtLabel(target, -6, height / 2),
                                AtLabel(target, LabelWidth(target) + 6, height / 2), AtLabel(target, 3, 1),
                                AtLabel(target, 3, height - 2)};
        DragTo(byText(c.dragged), points[c.where], c.ctrl);
        EXPECT_EQ(Shape(), c.shape);
        EXPECT_TRUE(IsRectEmpty(&tree->feedbackRect)) << "the mark is gone after the drop";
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

}  // namespace
