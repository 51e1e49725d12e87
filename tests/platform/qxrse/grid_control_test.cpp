/*
 * Drives a live grid control with messages, item calls and simulated mouse and keyboard input,
 * then checks its items, notifications, scroll position and drawing. The fixture puts a grid of
 * five columns in a parent window; the grid reports to that parent by WM_COMMAND, and the parent's
 * procedure appends the codes to a global list. Tests that compare codes rely on the list being
 * emptied beforehand. Drawing is checked through the operations added to the window's display list
 * after a mark.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qxrse/grid_testing.h"
#include "platform/qxrse/qxrse.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/headless.h"

namespace {

// Global because a window procedure has no access to the fixture; the constructor empties it for
// each test.
std::vector<WORD> g_codes;

LRESULT CALLBACK RecordingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A non-zero lParam marks a message from a control, and the high word of wParam then carries
    // the notification code.
    if (message == WM_COMMAND && lParam != 0) g_codes.push_back(HIWORD(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// A grid of the typed test object in a parent that records the grid's notifications.
struct Grid : ::testing::Test {
    Grid() {
        WNDCLASSA info{};
        info.lpfnWndProc = RecordingParent;
        info.lpszClassName = "GridTestParent";
        // Later tests register the same class name again; that call fails and the first
        // registration stays in force.
        RegisterClassA(&info);
        parent = CreateWindowExA(0, "GridTestParent", "", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        QXRSE_OBJECT object = qxrse::MakeTypedGridObject();
        grid = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent, 7, nullptr, object);
        // The control keeps working after this, so the caller's object is needed only during
        // creation.
        QXRSE_FreeObject(object);
        // Drops whatever was sent while the grid was being created.
        g_codes.clear();
    }
    // Destroying the parent destroys the grid as its child window.
    ~Grid() override { DestroyWindow(parent); }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const { return SendMessageA(grid, message, wParam, lParam); }
    void Rows(int count) const {
        for (int i = 0; i < count; ++i) Send(QXRSE_GRID_INSERT_ROW, 0, 0);
    }
    // A negative length means no value and becomes "(none)", which keeps a missing item apart from
    // an empty text.
    std::string Text(LONG row, LONG column) const {
        char text[64] = {};
        return QXRSE_GetItemString(grid, row, column, text, sizeof text, 0, 0) >= 0 ? std::string(text) : "(none)";
    }
    // The header is 10 pixels high and a row 12, so the middle of row 1 is at 16 and of row 2 at
    // 28. The row is counted from the first one on screen, not from the first in the data.
    POINT CellPoint(LONG row, int x) const { return qxwin::ScreenPoint(grid, x, 10 + (row - 1) * 12 + 6); }
    HWND Edit() const { return reinterpret_cast<HWND>(Send(QXRSE_GRID_EDIT_WINDOW, 0, 0)); }

    HWND parent = nullptr;
    HWND grid = nullptr;
};

TEST_F(Grid, RowsAreInsertedBeforeAppendedDeletedAndCleared) {
    struct Case {
        LPARAM at;
        LRESULT answer;
    };
    Rows(2);
    QXRSE_SetItemString(grid, 1, 1, "first");
    QXRSE_SetItemString(grid, 2, 1, "second");
    // Position 1 inserts in front, while 0 and the too large 99 both append, giving rows 4 and 5.
    // "first" moves from row 1 to 2 and "second" from 2 to 3.
    for (Case c : {Case{1, 1}, Case{0, 4}, Case{99, 5}}) EXPECT_EQ(Send(QXRSE_GRID_INSERT_ROW, 0, c.at), c.answer) << c.at;
    EXPECT_EQ(Send(QXRSE_GRID_ROW_COUNT, 0, 0), 5);
    EXPECT_EQ(Text(2, 1), "first");
    EXPECT_EQ(Text(1, 1), "(none)");
    // Deleting row 2 removes "first" and pulls "second" up from row 3.
    EXPECT_EQ(Send(QXRSE_GRID_DELETE_ROW, 0, 2), 1);
    EXPECT_EQ(Text(2, 1), "second");
    EXPECT_EQ(Send(QXRSE_GRID_DELETE_ROW, 0, 9), 0);
    Send(QXRSE_GRID_RESET, 0, 0);
    EXPECT_EQ(Send(QXRSE_GRID_ROW_COUNT, 0, 0), 0);
}

TEST_F(Grid, SelectedRowsAreFoundInOrder) {
    Rows(5);
    Send(QXRSE_GRID_SELECT_ROW, 1, 2);
    Send(QXRSE_GRID_SELECT_ROW, 1, 4);
    Send(QXRSE_GRID_SELECT_ROW, 1, 5);
    Send(QXRSE_GRID_SELECT_ROW, 0, 5);
    // The search starts after the row passed in, so 0 starts at the top; an answer of 0 means that
    // no further row is selected.
    EXPECT_EQ(Send(QXRSE_GRID_NEXT_SELECTED, 0, 0), 2);
    EXPECT_EQ(Send(QXRSE_GRID_NEXT_SELECTED, 0, 2), 4);
    EXPECT_EQ(Send(QXRSE_GRID_NEXT_SELECTED, 0, 4), 0);
    EXPECT_EQ(Send(QXRSE_GRID_IS_SELECTED, 0, 4), 1);
    EXPECT_EQ(Send(QXRSE_GRID_IS_SELECTED, 0, 5), 0);
    // An inserted row moves the selection with its rows.
    Send(QXRSE_GRID_INSERT_ROW, 0, 1);
    // The selected rows 2 and 4 have become 3 and 5.
    EXPECT_EQ(Send(QXRSE_GRID_NEXT_SELECTED, 0, 0), 3);
}

TEST_F(Grid, TypedItemsConvertToAndFromTheirTexts) {
    Rows(1);
    double number = 0;
    QXVM_Decimal decimal{};
    QXVM_DateTime when{};
    // Without a value: -6 from every getter, a negative length.
    EXPECT_EQ(QXRSE_GetItemNumber(grid, 1, 2, &number), QXRSE_NO_VALUE);
    EXPECT_EQ(QXRSE_GetItemDecimal(grid, 1, 3, &decimal), QXRSE_NO_VALUE);
    EXPECT_EQ(QXRSE_GetItemDateTime(grid, 1, 4, &when), QXRSE_NO_VALUE);
    char text[8] = {};
    EXPECT_EQ(QXRSE_GetItemString(grid, 1, 1, text, sizeof text, 0, 0), QXRSE_NO_VALUE);
    EXPECT_LT(QXRSE_GetItemStringLength(grid, 1, 1, 0, 0), 0);

    EXPECT_EQ(QXRSE_SetItemNumber(grid, 1, 2, 42), 1);
    EXPECT_EQ(Text(1, 2), "42");
    EXPECT_EQ(QXRSE_SetItemString(grid, 1, 2, "-7.5"), 1);
    EXPECT_EQ(QXRSE_GetItemNumber(grid, 1, 2, &number), 1);
    EXPECT_EQ(number, -7.5);
    // A text that is no number is refused with -1, and the earlier -7.5 stays.
    EXPECT_EQ(QXRSE_SetItemString(grid, 1, 2, "seven"), -1);
    EXPECT_EQ(Text(1, 2), "-7.5");

    EXPECT_EQ(QXRSE_SetItemString(grid, 1, 3, "12.25"), 1);
    EXPECT_EQ(QXRSE_GetItemDecimal(grid, 1, 3, &decimal), 1);
    // A decimal is held as an integer and a scale: 12.25 is 1225 with scale 2.
    EXPECT_EQ(decimal.Scale, 2);
    EXPECT_EQ(decimal.Low, 1225u);

    // Years count from 1900 and months from 0, so 126 and 11 are shown as 2026-12; 2027-01 is read
    // back as 127 and 0.
    QXVM_DateTime set{0, 126, 11, 25, 4, 15, 0, 0};
    EXPECT_EQ(QXRSE_SetItemDateTime(grid, 1, 4, &set), 1);
    EXPECT_EQ(Text(1, 4), "2026-12-25 04:15:00");
    EXPECT_EQ(QXRSE_SetItemString(grid, 1, 4, "2027-01-02 03:04:05"), 1);
    EXPECT_EQ(QXRSE_GetItemDateTime(grid, 1, 4, &when), 1);
    EXPECT_EQ(when.Year, 127);
    EXPECT_EQ(when.Month, 0);
    EXPECT_EQ(when.Second, 5);

    // A getter of another type and a cell outside the grid answer -1.
    EXPECT_EQ(QXRSE_GetItemNumber(grid, 1, 1, &number), -1);
    EXPECT_EQ(QXRSE_SetItemString(grid, 2, 1, "x"), -1);
    EXPECT_EQ(QXRSE_GetColumnType(grid, 3), QXRSE_VALUE_DECIMAL);
}

TEST_F(Grid, TheInPlaceEditFollowsTheCurrentCell) {
    Rows(2);
    QXRSE_SetItemString(grid, 2, 2, "15");
    EXPECT_EQ(QXRSE_SetCurrentCell(grid, 2, 2), 1);
    LONG row = 0, column = 0;
    QXRSE_GetCurrentCell(grid, &row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 2);
    char text[16] = {};
    GetWindowTextA(Edit(), text, sizeof text);
    EXPECT_STREQ(text, "15");
    EXPECT_TRUE(IsWindowVisible(Edit()));
    // The edit's text goes into its item when asked (what is typed is not lost on a move).
    SetWindowTextA(Edit(), "16");
    // Text set in the edit reaches the item only through this message or another step that accepts
    // it.
    Send(QXRSE_GRID_ACCEPT_TEXT, 0, 0);
    EXPECT_EQ(Text(2, 2), "16");
    EXPECT_EQ(Send(QXRSE_GRID_CURRENT_ROW, 0, 0), 2);
    // Moving the cell tells nothing; the edit's first change is told.
    EXPECT_EQ(g_codes, std::vector<WORD>{QXRSE_GRIDN_FIRST_CHANGE});
}

TEST_F(Grid, ATypedCellAcceptedByTabOrAClickNotifiesInOrder) {
    struct Case {
        const char* how;
        bool tab;
    };
    for (Case c : {Case{"tab", true}, Case{"click", false}}) {
        Rows(2);
        qxwin::Click(qxwin::MouseButton::Left, CellPoint(1, 30));
        qxwin::TypeText("ab");
        if (c.tab) qxwin::PressKey(VK_TAB);
        else qxwin::Click(qxwin::MouseButton::Left, CellPoint(2, 30));
        qxwin::Pump();
        // Both rounds begin with the click and the typing. The click that leaves the cell adds a
        // second 0x501 ahead of 0x800 and a closing 0x909, which the tab key does not cause.
        const std::vector<WORD> expected = c.tab ? std::vector<WORD>{0x501, 0x700, 0x909, 0x100, 0x800, 0x90C, 0x700}
                                                 : std::vector<WORD>{0x501, 0x700, 0x909, 0x100, 0x501, 0x800, 0x90C, 0x700, 0x909};
        std::vector<WORD> seen;
        // 0x907 is filtered out, so the comparison does not depend on when or how often it
        // arrives.
        for (WORD code : g_codes)
            if (code != 0x907) seen.push_back(code);
        EXPECT_EQ(seen, expected) << c.how;
        EXPECT_EQ(Text(1, 1), "ab") << c.how;
        LONG row = 0, column = 0;
        QXRSE_GetCurrentCell(grid, &row, &column);
        EXPECT_EQ(column, c.tab ? 2 : 1) << c.how;
        EXPECT_EQ(row, c.tab ? 1 : 2) << c.how;
        // The second round needs an empty grid and an empty code list. The clock moves on a full
        // second, longer than the default double-click time of 500 ms, because the next click hits
        // the same point.
        Send(QXRSE_GRID_RESET, 0, 0);
        g_codes.clear();
        qxwin::AdvanceClock(1000);
    }
}

TEST_F(Grid, TheMarkerColumnTakesNoTyping) {
    Rows(1);
    qxwin::Click(qxwin::MouseButton::Left, CellPoint(1, 5));
    qxwin::TypeText("z");
    EXPECT_EQ(Text(1, 5), "(none)");
    // Compared with a click into a text cell, 0x700 is absent, and no code follows from the typed
    // letter.
    EXPECT_EQ(g_codes, (std::vector<WORD>{0x501, 0x909}));
}

TEST_F(Grid, DescribeAndModifyWidthsAndTheDragLine) {
    // Questions are separated by tabs and the answers by line feeds; the returned text must be
    // given back with QXRSE_FreeText. The answer n.x is 40 because two columns of 20 pixels stand
    // to its left.
    char* text = QXRSE_Describe(grid, "rowsheet.header.height\trowsheet.detail.height\trowsheet.column.count\tn.x\tn.width");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "10\n12\n5\n40\n20");
    QXRSE_FreeText(grid, text);
    // A null result means success. Settings may be separated by tabs or blanks, and widening t
    // from 20 to 50 moves n from 40 to 70.
    EXPECT_EQ(QXRSE_Modify(grid, "t.width=50\tdragline.y1=22 dragline.y2=22\tdragline.visible=TRUE"), nullptr);
    text = QXRSE_Describe(grid, "n.x");
    EXPECT_STREQ(text, "70");
    QXRSE_FreeText(grid, text);
    for (const char* refused : {"t.height=4", "dragline.visible=maybe", "nosuch.width=3", "t.width=wide"}) {
        // A refusal returns a fault text, which the caller has to free as well.
        char* fault = QXRSE_Modify(grid, refused);
        EXPECT_NE(fault, nullptr) << refused;
        QXRSE_FreeText(grid, fault);
    }
}

TEST_F(Grid, TheObjectUnderThePointerIsAColumnAndItsRow) {
    Rows(2);
    struct Case {
        int x, y;
        const char* answer;
    };
    // A point in the header gives row 0. For y = 30, (30 - 10) / 12 is 1, hence row 2; y = 60
    // would be row 5 of only two, and x = 150 is right of the columns, so both give an empty text.
    for (Case c : {Case{25, 5, "t\t0"}, Case{45, 16, "n\t1"}, Case{5, 30, "m\t2"}, Case{45, 60, ""}, Case{150, 16, ""}}) {
        qxwin::MouseMove(qxwin::ScreenPoint(grid, c.x, c.y));
        char text[32] = {};
        QXRSE_GetObjectAtPointer(grid, text, sizeof text);
        EXPECT_STREQ(text, c.answer) << c.x << "," << c.y;
    }
}

// 40 rows in a client of 200 pixels: a page is 15 rows under the 10-pixel header.
TEST_F(Grid, RowsBeyondThePageScrollIntoView) {
    Rows(40);
    for (LONG row = 1; row <= 40; ++row) QXRSE_SetItemString(grid, row, 1, ("row " + std::to_string(row)).c_str());
    // The scroll position counts from 0, the rows from 1.
    auto firstShown = [&] { return GetScrollPos(grid, SB_VERT) + 1; };
    struct Case {
        const char* action;
        std::function<void()> act;
        int first;
    };
    // The steps build on one another, so their order matters. Row 30 becomes the last of a page of
    // 15, which puts 30 - 15 + 1 = 16 first; the bottom is 40 - 15 + 1 = 26. One wheel notch moves
    // three rows, from 15 to 18.
    const Case cases[] = {
        {"current cell below the page", [&] { QXRSE_SetCurrentCell(grid, 30, 1); }, 16},
        {"current cell above the page", [&] { QXRSE_SetCurrentCell(grid, 5, 1); }, 5},
        {"scroll to the bottom", [&] { Send(WM_VSCROLL, SB_BOTTOM, 0); }, 26},
        {"scroll to the top", [&] { Send(WM_VSCROLL, SB_TOP, 0); }, 1},
        {"a page down", [&] { Send(WM_VSCROLL, SB_PAGEDOWN, 0); }, 16},
        {"a line up", [&] { Send(WM_VSCROLL, SB_LINEUP, 0); }, 15},
        {"the wheel turned down", [&] { Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0); }, 18},
        {"a row scrolled into view", [&] { Send(QXRSE_GRID_SCROLL_TO_ROW, 0, 40); }, 26},
        {"a line down past the end", [&] { Send(WM_VSCROLL, SB_LINEDOWN, 0); }, 26},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(firstShown(), c.first) << c.action;
        // At y = 16 the pointer is over the top row on screen, so the hit test has to agree with
        // the scroll position.
        qxwin::MouseMove(qxwin::ScreenPoint(grid, 25, 16));
        char text[32] = {};
        QXRSE_GetObjectAtPointer(grid, text, sizeof text);
        EXPECT_EQ(std::string(text), "t\t" + std::to_string(c.first)) << c.action;
    }
    // What shows is drawn from the first row shown, and a click there makes that row current.
    const size_t mark = qxwin::WindowDisplayList(grid)->Ops().size();
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
    std::vector<std::string> rows;
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(grid)->Since(mark))
        if (op->kind == qxwin::DrawKind::FormattedText && std::string(op->Text()).starts_with("row ")) rows.emplace_back(op->Text());
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.front(), "row 26");
    EXPECT_EQ(rows.back(), "row 40");
    // The top row on screen is row 26 of the data.
    qxwin::Click(qxwin::MouseButton::Left, CellPoint(1, 30));
    EXPECT_EQ(Send(QXRSE_GRID_CURRENT_ROW, 0, 0), 26);
    // Fewer rows than a page show from the first.
    for (int i = 0; i < 30; ++i) Send(QXRSE_GRID_DELETE_ROW, 0, 1);
    // Ten rows are left, fewer than the 15 of a page, so the scroll position falls back; row 11 no
    // longer exists and scrolling to it answers 0.
    EXPECT_EQ(firstShown(), 1);
    EXPECT_EQ(Send(QXRSE_GRID_SCROLL_TO_ROW, 0, 11), 0);
}

TEST_F(Grid, AHeaderBoundaryDraggedResizesItsColumn) {
    Rows(1);
    struct Case {
        int pressX, pressY, releaseX;
        const char* widths;  // t and n
        bool pressed;        // the press reached the cells (0x501)
    };
    // Column t spans 20 to 40 and n 40 to 60. Pressing at 41 and releasing at 71 adds 30 to t,
    // while dragging from 39 to 0 would make it negative and stops at 1. A press at 30 is too far
    // from a boundary, and one at y = 16 is below the header; both go to the cells instead.
    for (Case c : {Case{41, 5, 71, "50\n20\n70", false}, Case{60, 4, 50, "20\n10\n40", false}, Case{39, 5, 0, "1\n20\n21", false},
                   Case{30, 5, 60, "20\n20\n40", true}, Case{40, 16, 80, "20\n20\n40", true}}) {
        // Restores the widths that the previous case changed, since the press points assume 20
        // pixels each.
        EXPECT_EQ(QXRSE_Modify(grid, "t.width=20\tn.width=20"), nullptr);
        g_codes.clear();
        qxwin::AdvanceClock(1000);
        qxwin::MouseDown(qxwin::MouseButton::Left, qxwin::ScreenPoint(grid, c.pressX, c.pressY));
        // An intermediate move shows that the width follows the whole distance from the press,
        // without adding up the separate moves.
        qxwin::MouseMove(qxwin::ScreenPoint(grid, (c.pressX + c.releaseX) / 2, c.pressY));
        qxwin::MouseMove(qxwin::ScreenPoint(grid, c.releaseX, c.pressY));
        qxwin::MouseUp(qxwin::MouseButton::Left, qxwin::ScreenPoint(grid, c.releaseX, c.pressY));
        char* text = QXRSE_Describe(grid, "t.width\tn.width\tn.x");
        EXPECT_STREQ(text, c.widths) << c.pressX << "," << c.pressY;
        QXRSE_FreeText(grid, text);
        EXPECT_EQ(!g_codes.empty() && g_codes.front() == QXRSE_GRIDN_PRESSED, c.pressed) << c.pressX << "," << c.pressY;
    }
}

TEST_F(Grid, ThreeRowsWithASelectionAreDrawn) {
    Rows(3);
    QXRSE_SetItemString(grid, 1, 1, "alpha");
    QXRSE_SetItemString(grid, 3, 5, "\xE8");
    Send(QXRSE_GRID_SELECT_ROW, 1, 2);
    QXRSE_SetCurrentCell(grid, 1, 2);
    const size_t mark = qxwin::WindowDisplayList(grid)->Ops().size();
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
    std::vector<std::string> texts;
    int inverted = 0, arrows = 0;
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(grid)->Since(mark)) {
        if (op->kind == qxwin::DrawKind::FormattedText) texts.emplace_back(op->Text());
        if (op->kind == qxwin::DrawKind::InvertRect) ++inverted;
        if (op->kind == qxwin::DrawKind::Polygon) ++arrows;
    }
    // The "\xE8" set in row 3 is not among the texts. One selected row gives one inverted
    // rectangle, and making a cell of row 1 current adds no other.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Text", "", "", "", "alpha", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(inverted, 1);
    EXPECT_EQ(arrows, 1);
}

}  // namespace
