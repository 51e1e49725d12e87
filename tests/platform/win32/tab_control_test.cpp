/*
 * Drives tab controls with messages and simulated clicks, for the common class and for the
 * runtime's own class, which can hide items and scroll with arrows. The fixture makes a parent
 * window whose procedure records the notification codes it receives, so the tests can compare
 * their order. Helpers wrap the item messages; clicks go from an item's rectangle to a screen
 * point and come back as notifications to the parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

using namespace qxwin;

// Global because a window procedure is a plain function without access to the fixture; SetUp
// resets both values for each test.
std::vector<UINT> g_codes;
bool g_refuseChange = false;

// Records every notification. For TCN_SELCHANGING a nonzero answer forbids the change, so
// g_refuseChange decides it; other codes are answered with 0.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        g_codes.push_back(code);
        return code == TCN_SELCHANGING && g_refuseChange;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA info{0, ParentProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "TabTestParent"};
        RegisterClassA(&info);
        parent_ = CreateWindowExA(0, "TabTestParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr,
                                  nullptr, nullptr);
        g_codes.clear();
        g_refuseChange = false;
    }
    // The control has the id 7 and lies at the parent's origin, 200 high. The parent must exist
    // first, as it receives the notifications.
    HWND Make(const char* className = WC_TABCONTROLA, int width = 400) {
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, width, 200, parent_, reinterpret_cast<HMENU>(7),
                               nullptr, nullptr);
    }
    // Answers the index the item got, which is the end of the strip when at lies past it.
    static LRESULT Insert(HWND tab, int at, const char* text, LPARAM param = 0) {
        TCITEMA item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<LPSTR>(text), 0, 0, param};
        return SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    }
    // Answers "?" when the control refuses the index, which keeps a missing item apart from one
    // with empty text.
    static std::string Text(HWND tab, int index) {
        char buffer[32] = "";
        TCITEMA item{TCIF_TEXT, 0, 0, buffer, sizeof buffer, 0, 0};
        return SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ? buffer : "?";
    }
    // The rectangle stays all zero when the control gives none, as for a hidden item.
    static RECT ItemRect(HWND tab, int index) {
        RECT rect{};
        SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Clicks the middle of the item, asking for its place anew, since the strip may have moved.
    static void ClickItem(HWND tab, int index) {
        RECT rect = ItemRect(tab, index);
        ClickAt(tab, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    static void ClickAt(HWND window, int x, int y) { Click(MouseButton::Left, ScreenPoint(window, x, y)); }
    // Answers the item under a client point, or -1, and writes to flags what kind of place was
    // hit.
    static LRESULT HitAt(HWND tab, int x, int y, UINT* flags) {
        TCHITTESTINFO hit{{x, y}, 0};
        LRESULT index = SendMessageA(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        *flags = hit.flags;
        return index;
    }

    qxtest::StrictResponder responder_;
    HWND parent_ = nullptr;
};

TEST_F(TabControlTest, ItemMessagesKeepAndAnswerTheStrip) {
    HWND tab = Make();
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    };
    EXPECT_EQ(Insert(tab, 0, "b"), 0);
    EXPECT_EQ(Insert(tab, 0, "a"), 0);
    EXPECT_EQ(Insert(tab, 9, "c"), 2);  // past the end: appended
    // The rows run in order and each starts from the state the last one left. The strip is a, b, c
    // with b selected (index 1): it went in first and moved up when a was put before it. Selecting
    // 2 answers 1, and deleting 2 leaves nothing selected.
    const Case cases[] = {
        {"count", TCM_GETITEMCOUNT, 0, 3},
        {"first item selected on insert, follows inserts before it", TCM_GETCURSEL, 0, 1},
        {"set answers the previous selection", TCM_SETCURSEL, 2, 1},
        {"selection changed", TCM_GETCURSEL, 0, 2},
        {"out of range set changes nothing", TCM_SETCURSEL, 5, -1},
        {"still 2", TCM_GETCURSEL, 0, 2},
        {"delete out of range", TCM_DELETEITEM, 3, FALSE},
        {"delete the selected", TCM_DELETEITEM, 2, TRUE},
        {"no selection after deleting it", TCM_GETCURSEL, 0, -1},
        {"one row", TCM_GETROWCOUNT, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMessageA(tab, c.message, c.wParam, 0), c.expected) << c.what;
    EXPECT_EQ(Text(tab, 0), "a");
    EXPECT_EQ(Text(tab, 1), "b");
    EXPECT_EQ(Text(tab, 2), "?");

    RECT first = ItemRect(tab, 0), second = ItemRect(tab, 1);
    EXPECT_EQ(first.right, second.left);
    EXPECT_GT(first.right, first.left);
    UINT flags = 0;
    EXPECT_EQ(HitAt(tab, second.left + 2, second.top + 2, &flags), 1);
    EXPECT_EQ(flags, static_cast<UINT>(TCHT_ONITEMLABEL));
    // Inside the window but well below the one row of tabs.
    EXPECT_EQ(HitAt(tab, 300, 100, &flags), -1);
    EXPECT_EQ(flags, static_cast<UINT>(TCHT_NOWHERE));

    // The display area lies below the strip, and TRUE turns it back into the window rectangle.
    RECT area{0, 0, 400, 200};
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GE(area.top, first.bottom);
    SendMessageA(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 400);

    EXPECT_TRUE(SendMessageA(tab, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 0);
}

// The application's extra bytes begin where lParam stands and run on past the end of the header.
// With room for an Extra, the 77 in lParam and the 99 after it are both stored and read back.
TEST_F(TabControlTest, ExtraBytesTravelInPlaceOfTheParam) {
    HWND tab = Make();
    struct Extra {
        LPARAM first;
        int second;
    };
    struct Record {
        TCITEMA header;
        int more;  // the bytes past lParam
    };
    EXPECT_TRUE(SendMessageA(tab, TCM_SETITEMEXTRA, sizeof(Extra), 0));
    Record in{{TCIF_PARAM, 0, 0, nullptr, 0, 0, 77}, 99};
    SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in));
    EXPECT_FALSE(SendMessageA(tab, TCM_SETITEMEXTRA, 4, 0));  // only before the first item
    // Zeroed, so both values read below must come from the control.
    Record out{{TCIF_PARAM, 0, 0, nullptr, 0, 0, 0}, 0};
    SendMessageA(tab, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.header.lParam, 77);
    EXPECT_EQ(out.more, 99);
}

TEST_F(TabControlTest, AClickAsksThenTellsAndARefusalKeepsTheSelection) {
    HWND tab = Make();
    // Index 99 is past the end each time, so the items stay in this order.
    for (const char* text : {"one", "two", "three"}) Insert(tab, 99, text);
    ClickItem(tab, 2);
    // The parent is asked first, told of the change second and told of the click last.
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 2);

    g_codes.clear();
    ClickItem(tab, 2);  // the selected one: nothing to change
    EXPECT_EQ(g_codes, (std::vector<UINT>{NM_CLICK}));

    g_codes.clear();
    g_refuseChange = true;
    // Lets the double-click time run out, so that the next click is a new single click.
    AdvanceClock(GetDoubleClickTime() + 1);
    ClickItem(tab, 0);
    // After a refusal the change is not reported, but the click still is.
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING, NM_CLICK}));
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 2);
}

TEST_F(TabControlTest, TheRuntimeTabHidesAnItemWithoutAPageAndTakesItsStyles) {
    HWND tab = Make(QX_RUNTIME_TAB_CLASS);
    for (const char* text : {"p1", "p2", "p3"}) Insert(tab, 99, text);
    // Kept from before the hiding, to show below that the third item moves left.
    RECT third = ItemRect(tab, 2);

    QXTABITEM hide{};
    hide.item.mask = QXTCIF_PAGE;
    hide.Page = 0;
    EXPECT_TRUE(SendMessageA(tab, TCM_SETITEMA, 1, reinterpret_cast<LPARAM>(&hide)));
    QXTABITEM read{};
    read.item.mask = QXTCIF_PAGE;
    // A value the control must overwrite: 0 has to come from the item itself.
    read.Page = 5;
    SendMessageA(tab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.Page, 0u);
    read.Page = 0;
    SendMessageA(tab, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.Page, 1u);  // inserted without the field: it has a page

    RECT rect{};
    EXPECT_FALSE(SendMessageA(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)));
    RECT movedThird = ItemRect(tab, 2);
    EXPECT_EQ(movedThird.left, ItemRect(tab, 0).right);  // the hidden item leaves no gap
    EXPECT_LT(movedThird.left, third.left);
    UINT flags = 0;
    // Just right of the first item lies the third, and the answer is 2: a hidden item keeps its
    // index.
    EXPECT_EQ(HitAt(tab, ItemRect(tab, 0).right + 2, 5, &flags), 2);

    // Only what is drawn after this mark is looked at, so earlier paintings with all three texts
    // do not count.
    size_t mark = MarkWindowDrawing(tab);
    InvalidateRect(tab, nullptr, TRUE);
    UpdateWindow(tab);
    std::vector<std::string> texts;
    for (const DrawOp* op : WindowDisplayList(tab)->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Text; }))
        texts.emplace_back(op->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"p1", "p3"}));

    // The styles message: TCS_ bits in the low word of the style, the tab flags kept; no text shown.
    SendMessageA(tab, QXTCM_SETSTYLES, 0, TCS_FIXEDWIDTH | QXTF_NOTEXT | 0x10000);
    EXPECT_EQ(GetWindowLongA(tab, GWL_STYLE) & 0xFFFF, TCS_FIXEDWIDTH);
    EXPECT_EQ(SendMessageA(tab, QXTCM_GETTABFLAGS, 0, 0), static_cast<LRESULT>(QXTF_NOTEXT | 0x10000));
    mark = MarkWindowDrawing(tab);
    InvalidateRect(tab, nullptr, TRUE);
    UpdateWindow(tab);
    EXPECT_TRUE(WindowDisplayList(tab)->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Text; }).empty());
}

// Three items do not fit into 120 pixels, so arrows appear at the right end of the strip. They
// answer hit tests with no item and a flag of their own, and clicking one scrolls without touching
// the selection.
TEST_F(TabControlTest, ArrowsScrollAStripTooLongForTheWindow) {
    HWND tab = Make(QX_RUNTIME_TAB_CLASS, 120);
    for (const char* text : {"first page", "second page", "third page"}) Insert(tab, 99, text);
    RECT client{};
    GetClientRect(tab, &client);
    RECT first = ItemRect(tab, 0);
    int y = (first.top + first.bottom) / 2;
    UINT flags = 0;
    EXPECT_EQ(HitAt(tab, client.right - 2, y, &flags), -1);
    EXPECT_EQ(flags, static_cast<UINT>(QXTCHT_SCROLLON));
    // Walks left from the right edge over the forward arrow; the first point that is no longer on
    // it must belong to the back arrow.
    int backX = client.right - 2;
    while (backX > 0 && (HitAt(tab, backX, y, &flags), flags == QXTCHT_SCROLLON)) --backX;
    EXPECT_EQ(flags, static_cast<UINT>(QXTCHT_SCROLLBACK));

    // The second item now starts where the first one did, and the parent was not asked about any
    // change of selection.
    ClickAt(tab, client.right - 2, y);
    EXPECT_EQ(ItemRect(tab, 1).left, first.left);  // scrolled on by one item
    EXPECT_EQ(std::count(g_codes.begin(), g_codes.end(), TCN_SELCHANGING), 0);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
}

}  // namespace
