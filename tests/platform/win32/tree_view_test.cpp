/*
 * Exercises the tree view control with window messages and simulated mouse and keyboard input,
 * then checks both its state and the notifications its parent receives. The fixture's Read is the
 * parent's side: it records what arrives and returns the answers that flags such as
 * refuseSelection_ and acceptEdit_ select. Tests set those flags, act, and compare the records
 * with expected lists, where items are known by the lParam they were inserted with. Records build
 * up, so a test clears notices_ or endTexts_ before a step it wants to see alone. Timed behaviour
 * needs the clock advanced and then messages pumped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

namespace {

using namespace qxwin;

// Items appear here by lParam, with 0 where a side has no item, and the defaulted comparison lets
// whole lists be matched at once.
struct Notice {
    UINT code;
    UINT action;
    LPARAM oldParam;
    LPARAM newParam;
    bool operator==(const Notice&) const = default;
};

// A tree view (with buttons and label editing) under a recording parent that keeps each
// notification it reads.
class TreeViewTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
        tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_EDITLABELS, 0, 0, 200, 200,
                                parent_, reinterpret_cast<HMENU>(11), nullptr, nullptr);
        ReadNotifications([this](const NMHDR& header, LPARAM record) { return Read(header, record); });
    }
    // The return value is the parent's answer, and its sense depends on the code: nonzero refuses
    // a selection change or the start of an edit, but accepts the text when an edit ends. The end
    // of an edit goes to endTexts_ and not to notices_.
    LRESULT Read(const NMHDR& header, LPARAM record) {
        if (header.code == TVN_BEGINLABELEDITA) {
            notices_.push_back(Notice{header.code, 0, 0, 0});
            // Asked from inside the notification, to show that the editor already exists while the
            // parent can still refuse it.
            editDuringStart_ = reinterpret_cast<HWND>(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0));
            if (editDuringStart_ != nullptr && textAtStart_ != nullptr) SetWindowTextA(editDuringStart_, textAtStart_);
            return refuseEditStart_;
        }
        if (header.code == TVN_ENDLABELEDITA) {
            auto* info = reinterpret_cast<NMTVDISPINFOA*>(record);
            endTexts_.push_back(info->item.pszText != nullptr ? info->item.pszText : "<none>");
            return acceptEdit_;
        }
        auto* view = reinterpret_cast<NMTREEVIEWA*>(record);
        // Tree view codes run downward from TVN_FIRST. The lower bound leaves out TVN_KEYDOWN, at
        // TVN_FIRST - 12, which carries a different structure, and the upper one leaves out NM_
        // codes such as NM_CLICK. For those the NMTREEVIEWA fields must not be read, so zeros are
        // stored.
        bool treeRecord = header.code <= TVN_FIRST && header.code > TVN_FIRST - 12;
        notices_.push_back(treeRecord ? Notice{header.code, view->action, view->itemOld.lParam, view->itemNew.lParam}
                                      : Notice{header.code, 0, 0, 0});
        return header.code == TVN_SELCHANGINGA && refuseSelection_;
    }
    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const char* text, LPARAM param) {
        TVINSERTSTRUCTA insert{parent, after, {}};
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<LPSTR>(text);
        insert.item.lParam = param;
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HTREEITEM Next(UINT how, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    }
    std::string Text(HTREEITEM item) {
        char text[64] = "";
        TVITEMA info{TVIF_TEXT | TVIF_HANDLE, item, 0, 0, text, sizeof(text), 0, 0, 0, 0};
        SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
        return text;
    }
    // TVI_ROOT is a marker and not an item that can be asked for its children, so the top level
    // starts from TVGN_ROOT instead; from there TVGN_NEXT walks the siblings in order.
    std::vector<std::string> Children(HTREEITEM parent) {
        std::vector<std::string> texts;
        for (HTREEITEM child = parent == TVI_ROOT ? Next(TVGN_ROOT) : Next(TVGN_CHILD, parent); child != nullptr;
             child = Next(TVGN_NEXT, child))
            texts.push_back(Text(child));
        return texts;
    }
    UINT State(HTREEITEM item) {
        TVITEMA info{TVIF_STATE | TVIF_HANDLE, item, 0, 0xFFFF, nullptr, 0, 0, 0, 0, 0};
        SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
        return info.state;
    }
    std::vector<Notice> Only(UINT code) const {
        std::vector<Notice> found;
        for (const Notice& notice : notices_)
            if (notice.code == code) found.push_back(notice);
        return found;
    }

    qxtest::StrictResponder responder_;
    HWND parent_ = nullptr;
    HWND tree_ = nullptr;
    std::vector<Notice> notices_;
    std::vector<std::string> endTexts_;  // what TVN_ENDLABELEDIT carried ("<none>" when cancelled)
    bool refuseSelection_ = false;
    bool refuseEditStart_ = false;
    bool acceptEdit_ = true;
    HWND editDuringStart_ = nullptr;      // what TVM_GETEDITCONTROL answered during TVN_BEGINLABELEDIT
    const char* textAtStart_ = nullptr;  // the text the parent gives the edit then, if any
};

TEST_F(TreeViewTest, InsertsUnderParentsFirstLastAfterAnItemOrSorted) {
    HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, "root", 1);
    HTREEITEM b = Insert(root, TVI_LAST, "b", 2);
    // The children grow from b to a, b and then a, b, d; c goes in straight after b, ahead of d.
    Insert(root, TVI_FIRST, "a", 3);
    Insert(root, TVI_LAST, "d", 4);
    Insert(root, b, "c", 5);
    EXPECT_EQ(Children(root), (std::vector<std::string>{"a", "b", "c", "d"}));
    HTREEITEM sorted = Insert(nullptr, TVI_LAST, "sorted", 6);
    // Sorting ignores case: by byte value "Pear" would come before "apple".
    for (const char* text : {"Pear", "apple", "fig"}) Insert(sorted, TVI_SORT, text, 0);
    EXPECT_EQ(Children(sorted), (std::vector<std::string>{"apple", "fig", "Pear"}));
    EXPECT_EQ(Children(TVI_ROOT), (std::vector<std::string>{"root", "sorted"}));
    EXPECT_EQ(Next(TVGN_PARENT, b), root);
    EXPECT_EQ(Next(TVGN_PARENT, root), nullptr);
    // Two top-level items, four under root and three under sorted; items in collapsed branches
    // count too.
    EXPECT_EQ(SendMessageA(tree_, TVM_GETCOUNT, 0, 0), 9);
    EXPECT_EQ(Insert(reinterpret_cast<HTREEITEM>(0x1234), TVI_LAST, "x", 0), nullptr);
}

TEST_F(TreeViewTest, DeletingASubtreeTellsOfEveryItemAndMovesTheSelectionToANeighbour) {
    HTREEITEM first = Insert(TVI_ROOT, TVI_LAST, "first", 1);
    HTREEITEM child = Insert(first, TVI_LAST, "child", 2);
    HTREEITEM second = Insert(TVI_ROOT, TVI_LAST, "second", 3);
    SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    notices_.clear();
    EXPECT_TRUE(SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(first)));
    EXPECT_EQ(Next(TVGN_CARET), second);
    EXPECT_EQ(Only(TVN_SELCHANGEDA), (std::vector<Notice>{{TVN_SELCHANGEDA, TVC_UNKNOWN, 2, 3}}));
    // Children are reported before their parent: child's 2, then first's 1. The lParam comes on
    // the old side, as the item is going.
    EXPECT_EQ(Only(TVN_DELETEITEMA), (std::vector<Notice>{{TVN_DELETEITEMA, 0, 2, 0}, {TVN_DELETEITEMA, 0, 1, 0}}));
    EXPECT_FALSE(SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child)));  // already gone
    notices_.clear();
    DestroyWindow(tree_);
    EXPECT_EQ(Only(TVN_DELETEITEMA).size(), 1u);
}

TEST_F(TreeViewTest, SelectionChangesAreAnnouncedAndMayBeRefused) {
    HTREEITEM a = Insert(TVI_ROOT, TVI_LAST, "a", 1);
    HTREEITEM b = Insert(TVI_ROOT, TVI_LAST, "b", 2);
    EXPECT_TRUE(SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)));
    EXPECT_EQ(notices_, (std::vector<Notice>{{TVN_SELCHANGINGA, TVC_UNKNOWN, 0, 1}, {TVN_SELCHANGEDA, TVC_UNKNOWN, 0, 1}}));
    EXPECT_EQ(State(a) & TVIS_SELECTED, static_cast<UINT>(TVIS_SELECTED));

    notices_.clear();
    ASSERT_TRUE(ClickTreeItem(tree_, b));
    EXPECT_EQ(Only(TVN_SELCHANGEDA), (std::vector<Notice>{{TVN_SELCHANGEDA, TVC_BYMOUSE, 1, 2}}));
    EXPECT_EQ(Only(NM_CLICK).size(), 1u);
    EXPECT_EQ(State(a) & TVIS_SELECTED, 0u);

    notices_.clear();
    PressKey(VK_UP);
    EXPECT_EQ(Only(TVN_KEYDOWN).size(), 1u);
    EXPECT_EQ(Only(TVN_SELCHANGEDA), (std::vector<Notice>{{TVN_SELCHANGEDA, TVC_BYKEYBOARD, 2, 1}}));

    // Read now answers TVN_SELCHANGING with nonzero, so the message fails, the caret stays on a
    // and no TVN_SELCHANGED follows.
    refuseSelection_ = true;
    notices_.clear();
    EXPECT_FALSE(SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b)));
    EXPECT_EQ(Next(TVGN_CARET), a);
    EXPECT_TRUE(Only(TVN_SELCHANGEDA).empty());
}

TEST_F(TreeViewTest, ExpandingAndCollapsingShowAndHideChildrenAndCollapsingTakesTheSelectionUp) {
    HTREEITEM parent = Insert(TVI_ROOT, TVI_LAST, "parent", 1);
    HTREEITEM child = Insert(parent, TVI_LAST, "child", 2);
    HTREEITEM leaf = Insert(TVI_ROOT, TVI_LAST, "leaf", 3);
    RECT rect{};
    EXPECT_FALSE(TreeView_GetItemRect(tree_, child, &rect, TRUE));  // collapsed: not shown
    EXPECT_FALSE(SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(leaf)));  // nothing to expand

    EXPECT_TRUE(SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent)));
    EXPECT_EQ(notices_, (std::vector<Notice>{{TVN_ITEMEXPANDINGA, TVE_EXPAND, 0, 1}, {TVN_ITEMEXPANDEDA, TVE_EXPAND, 0, 1}}));
    EXPECT_EQ(State(parent) & TVIS_EXPANDED, static_cast<UINT>(TVIS_EXPANDED));
    ASSERT_TRUE(TreeView_GetItemRect(tree_, child, &rect, TRUE));
    int indent = static_cast<int>(SendMessageA(tree_, TVM_GETINDENT, 0, 0));
    EXPECT_EQ(rect.left, indent);
    TVHITTESTINFO hit{{rect.left + 1, rect.top + 1}, 0, nullptr};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), child);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMLABEL));
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, parent), child);

    // Puts the caret on the child, which collapsing is about to hide; the control then moves it to
    // the parent.
    SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    notices_.clear();
    EXPECT_TRUE(SendMessageA(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(parent)));
    EXPECT_EQ(Next(TVGN_CARET), parent);
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, parent), leaf);
    EXPECT_EQ(Only(TVN_ITEMEXPANDEDA), (std::vector<Notice>{{TVN_ITEMEXPANDEDA, TVE_COLLAPSE, 0, 1}}));

    notices_.clear();
    ASSERT_TRUE(DoubleClickTreeItem(tree_, parent));  // a double click on an item toggles it
    EXPECT_EQ(State(parent) & TVIS_EXPANDED, static_cast<UINT>(TVIS_EXPANDED));
    EXPECT_EQ(Only(NM_DBLCLK).size(), 1u);
}

TEST_F(TreeViewTest, ALabelEditKeepsTheNewTextOnlyWhenTheParentAcceptsIt) {
    HTREEITEM item = Insert(TVI_ROOT, TVI_LAST, "old", 1);
    struct Case {
        bool accept;   // the person presses Enter (else Esc)
        bool parentAccepts;
        const char* carried;
        const char* after;
    };
    // One item serves all three rows, so each starts from the text the last one left. The first
    // stores "new"; in the second "other" reaches the parent, which refuses it; in the third Esc
    // drops the typed "ignored" and the parent gets no text, so its consent changes nothing. Both
    // leave "new".
    for (const Case& c : {Case{true, true, "new", "new"}, Case{true, false, "other", "new"}, Case{false, true, "<none>", "new"}}) {
        acceptEdit_ = c.parentAccepts;
        endTexts_.clear();
        ASSERT_TRUE(EditTreeLabel(tree_, item, c.carried == std::string("<none>") ? "ignored" : c.carried, c.accept));
        EXPECT_EQ(endTexts_, (std::vector<std::string>{c.carried}));
        EXPECT_EQ(Text(item), c.after);
        EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0);
        EXPECT_EQ(GetFocus(), tree_);
    }
    refuseEditStart_ = true;
    EXPECT_FALSE(EditTreeLabel(tree_, item, "x", true));
    // The one entry is left from the last row: an edit refused at the start sends no
    // TVN_ENDLABELEDIT.
    EXPECT_TRUE(endTexts_.size() == 1u);
}

TEST_F(TreeViewTest, EndingAnEditByMessageCarriesTheEditorsText) {
    HTREEITEM item = Insert(TVI_ROOT, TVI_LAST, "label", 1);
    auto edit = reinterpret_cast<HWND>(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0)), edit);
    char text[16] = "";
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "label");
    SetWindowTextA(edit, "renamed");
    // FALSE saves instead of cancelling; the parent is still asked, and acceptEdit_ is true by
    // default.
    EXPECT_TRUE(SendMessageA(tree_, TVM_ENDEDITLABELNOW, FALSE, 0));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(Text(item), "renamed");
}

TEST_F(TreeViewTest, TheLabelEditExistsWhileTheParentIsAskedAndARefusalLeavesNothing) {
    HTREEITEM item = Insert(TVI_ROOT, TVI_LAST, "Open  [Ctrl+O]", 1);
    // Read puts this text into the editor during TVN_BEGINLABELEDIT, replacing the item's longer
    // one.
    textAtStart_ = "Open";
    auto edit = reinterpret_cast<HWND>(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item)));
    ASSERT_NE(edit, nullptr);
    // The window the parent saw is the one returned, so text set during the notification survives.
    EXPECT_EQ(editDuringStart_, edit);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(SendMessageA(tree_, TVM_ENDEDITLABELNOW, FALSE, 0));
    EXPECT_EQ(endTexts_, (std::vector<std::string>{"Open"}));  // the parent's text, not the entry's

    refuseEditStart_ = true;
    // Cleared so that the check below can't pass on the handle from the first edit.
    editDuringStart_ = nullptr;
    EXPECT_EQ(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item)), 0);
    ASSERT_NE(editDuringStart_, nullptr);
    EXPECT_FALSE(IsWindow(editDuringStart_));
    EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(endTexts_.size(), 1u);  // a refused start ends nothing
    EXPECT_EQ(Text(item), "Open");
}

TEST_F(TreeViewTest, APressBecomesADragPastTheDragDistanceElseAClickThenTheCaretMoves) {
    HTREEITEM a = Insert(TVI_ROOT, TVI_LAST, "alpha", 1);
    HTREEITEM b = Insert(TVI_ROOT, TVI_LAST, "beta", 2);
    SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    int dragX = GetSystemMetrics(SM_CXDRAG), dragY = GetSystemMetrics(SM_CYDRAG);
    struct Case {
        int dx, dy;
        std::vector<Notice> expected;
        HTREEITEM caretAfter;
    };
    // A drag notice carries the dragged item on the new side, so beta's 2 appears there.
    const Notice click{NM_CLICK, 0, 0, 0}, moved{TVN_SELCHANGEDA, TVC_BYMOUSE, 1, 2}, drag{TVN_BEGINDRAGA, 0, 0, 2};
    // Moving by exactly dragX and dragY is still a click; one pixel past it on a single axis makes
    // a drag, and the caret then stays on a. The negative row shows that distance counts, not
    // direction.
    for (const Case& c : {Case{dragX, dragY, {click, moved}, b}, Case{dragX + 1, 0, {drag}, a}, Case{0, -dragY - 1, {drag}, a}}) {
        // The first row leaves the caret on b, and the later rows expect to find it on a.
        SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
        RECT label{};
        ASSERT_TRUE(TreeView_GetItemRect(tree_, b, &label, TRUE));
        POINT from = ScreenPoint(tree_, label.left + 5, label.top + 2);
        notices_.clear();
        MouseDown(MouseButton::Left, from);
        MouseMove(POINT{from.x + c.dx, from.y + c.dy});
        MouseUp(MouseButton::Left, POINT{from.x + c.dx, from.y + c.dy});
        std::vector<Notice> seen;
        // Other notices, such as TVN_SELCHANGING, are left out. The order of these three is kept,
        // so the click must come before the selection change.
        for (const Notice& notice : notices_)
            if (notice.code == NM_CLICK || notice.code == TVN_SELCHANGEDA || notice.code == TVN_BEGINDRAGA) seen.push_back(notice);
        EXPECT_EQ(seen, c.expected) << "moved by " << c.dx << ", " << c.dy;
        EXPECT_EQ(Next(TVGN_CARET), c.caretAfter);
        EXPECT_EQ(GetCapture(), nullptr);
        // Lets the double-click time run out, so the next row's press is not paired with this one.
        AdvanceClock(GetDoubleClickTime() + 1);
        Pump();
    }
}

TEST_F(TreeViewTest, AClickOnTheCaretsLabelStartsEditingOnceTheDoubleClickTimeHasPassed) {
    HTREEITEM a = Insert(TVI_ROOT, TVI_LAST, "alpha", 1);
    HTREEITEM b = Insert(TVI_ROOT, TVI_LAST, "beta", 2);
    SetFocus(tree_);
    SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    struct Case {
        const char* what;
        HTREEITEM clicked;
        bool twice;
        bool edits;
    };
    // The rows depend on their order: the click in the second moves the caret to b and so starts
    // no edit, and the third then double-clicks the caret itself.
    for (const Case& c : {Case{"the caret", a, false, true}, Case{"another item", b, false, false},
                          Case{"the caret twice", b, true, false}}) {
        AdvanceClock(GetDoubleClickTime() + 1);
        SetFocus(tree_);
        notices_.clear();
        ASSERT_TRUE(c.twice ? DoubleClickTreeItem(tree_, c.clicked) : ClickTreeItem(tree_, c.clicked));
        Pump();
        // The edit has to wait, because a second click within the time would make a double click.
        EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0) << c.what << ": not before the time has passed";
        AdvanceClock(GetDoubleClickTime() + 1);
        Pump();
        EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0) != 0, c.edits) << c.what;
        EXPECT_EQ(Only(TVN_BEGINLABELEDITA).size(), c.edits ? 1u : 0u) << c.what;
        // TRUE cancels, so an editor opened by this row is closed before the next one and the
        // labels stay as they were.
        SendMessageA(tree_, TVM_ENDEDITLABELNOW, TRUE, 0);
    }
}

TEST_F(TreeViewTest, ItemsBesideTheCaretMayBeMarkedSelectedAndTheCaretMovingKeepsTheirMark) {
    HTREEITEM a = Insert(TVI_ROOT, TVI_LAST, "alpha", 1);
    HTREEITEM b = Insert(TVI_ROOT, TVI_LAST, "beta", 2);
    HTREEITEM c = Insert(TVI_ROOT, TVI_LAST, "gamma", 3);
    SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    // The state field holds the new bits and the mask says which bits to change, so just the
    // selected bit is touched.
    TVITEMA mark{TVIF_STATE | TVIF_HANDLE, b, TVIS_SELECTED, TVIS_SELECTED, nullptr, 0, 0, 0, 0, 0};
    ASSERT_TRUE(SendMessageA(tree_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&mark)));
    EXPECT_EQ(State(a) & TVIS_SELECTED, static_cast<UINT>(TVIS_SELECTED));
    EXPECT_EQ(State(b) & TVIS_SELECTED, static_cast<UINT>(TVIS_SELECTED));
    // Moving the caret clears the mark on the item it leaves, a, and sets it on c; b was marked by
    // message and keeps its mark.
    SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c));
    EXPECT_EQ(State(a) & TVIS_SELECTED, 0u);
    EXPECT_EQ(State(b) & TVIS_SELECTED, static_cast<UINT>(TVIS_SELECTED));
    EXPECT_EQ(State(c) & TVIS_SELECTED, static_cast<UINT>(TVIS_SELECTED));
}

}  // namespace
