/*
 * Builds a small tree view and checks that QXVM_WndOp5697 expands an item together with its
 * descendants, leaves the branch beside it collapsed, and returns false for a null window, a null
 * item or a handle that is no item. The states are read back through tree view messages, so the
 * control itself is the witness.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"
#include "tests/support/window_test.h"

namespace {

// A tree of root > (a > (a1 > a11), b), leaf beside the root, everything collapsed.
class TreeViewOperationsTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 200, 200, parent_, nullptr,
                                nullptr, nullptr);
        root_ = Insert(TVI_ROOT, "root");
        a_ = Insert(root_, "a");
        a1_ = Insert(a_, "a1");
        a11_ = Insert(a1_, "a11");
        b_ = Insert(root_, "b");
        leaf_ = Insert(TVI_ROOT, "leaf");
        // Gives leaf something to expand; without a child it could not show that the branch beside
        // root was left alone.
        leafChild_ = Insert(leaf_, "leaf child");
    }
    HTREEITEM Insert(HTREEITEM parent, const char* text) {
        TVINSERTSTRUCTA insert{parent, TVI_LAST, {}};
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<LPSTR>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    bool Expanded(HTREEITEM item) {
        // The state starts at 0, so a failed query reads as collapsed.
        TVITEMA info{TVIF_STATE | TVIF_HANDLE, item, 0, TVIS_EXPANDED, nullptr, 0, 0, 0, 0, 0};
        SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
        return (info.state & TVIS_EXPANDED) != 0;
    }

    HWND parent_ = nullptr;
    HWND tree_ = nullptr;
    HTREEITEM root_ = nullptr, a_ = nullptr, a1_ = nullptr, a11_ = nullptr, b_ = nullptr, leaf_ = nullptr, leafChild_ = nullptr;
};

TEST_F(TreeViewOperationsTest, ExpandingAnItemExpandsEveryItemBelowItAndNothingBeside) {
    EXPECT_TRUE(QXVM_WndOp5697(tree_, root_));
    for (HTREEITEM item : {root_, a_, a1_}) EXPECT_TRUE(Expanded(item));
    EXPECT_FALSE(Expanded(leaf_));
    RECT rect{};
    // The rectangle query fails for an item under a collapsed parent, so success here needs root,
    // a and a1 all open.
    EXPECT_TRUE(TreeView_GetItemRect(tree_, a11_, &rect, TRUE));  // the deepest item is shown

    EXPECT_FALSE(QXVM_WndOp5697(tree_, nullptr));
    EXPECT_FALSE(QXVM_WndOp5697(nullptr, root_));
    EXPECT_FALSE(QXVM_WndOp5697(tree_, reinterpret_cast<HTREEITEM>(0x1234)));
}

}  // namespace
