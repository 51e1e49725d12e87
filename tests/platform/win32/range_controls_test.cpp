/*
 * Drives trackbars, up-down controls and progress bars with simulated mouse, keys and messages,
 * and checks both their positions and what they tell their parent. The parent's window procedure
 * logs scroll messages and up-down requests in globals, which the fixture empties before each test
 * and tests clear again before the step they measure. Progress bars send no such messages, so they
 * are judged by their answers and by the drawing they record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

using namespace qxwin;

struct Scroll {
    UINT message;
    int code;
    int position;
    bool operator==(const Scroll&) const = default;
};

// These are globals because the window procedure has no link to the fixture.
std::vector<Scroll> g_scrolls;
std::vector<NMUPDOWN> g_deltas;
bool g_refuseDelta = false;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        // The position is a signed 16-bit value in the high word; the cast keeps a negative one
        // from turning into a large positive one.
        g_scrolls.push_back(Scroll{message, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        return 0;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
        g_deltas.push_back(*reinterpret_cast<NMUPDOWN*>(lParam));
        // The up-down control asks before it moves, and a nonzero answer forbids the step.
        return g_refuseDelta;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class RangeControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA info{0, ParentProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "RangeTestParent"};
        RegisterClassA(&info);
        parent_ = CreateWindowExA(0, "RangeTestParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr,
                                  nullptr, nullptr);
        g_scrolls.clear();
        g_deltas.clear();
        g_refuseDelta = false;
    }
    HWND Make(const char* className, DWORD style, RECT rect) {
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent_, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    }
    // Takes client coordinates. The clock is moved on first so that repeated presses do not merge
    // into double clicks.
    void Press(HWND window, int x, int y) {
        AdvanceClock(GetDoubleClickTime() + 1);
        Click(MouseButton::Left, ScreenPoint(window, x, y));
    }

    qxtest::StrictResponder responder_;
    HWND parent_ = nullptr;
};

TEST_F(RangeControlsTest, ADraggedThumbTracksEachPositionThenEndsOnce) {
    for (DWORD style : {TBS_HORZ, TBS_VERT}) {
        bool vertical = style == TBS_VERT;
        HWND bar = Make(QX_RUNTIME_TRACKBAR_CLASS, style, vertical ? RECT{0, 0, 30, 216} : RECT{0, 0, 216, 30});
        SendMessageA(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 200));  // 200 pixels of channel: one unit a pixel
        SendMessageA(bar, TBM_SETPOS, TRUE, 50);
        RECT thumb{};
        SendMessageA(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        POINT from = ScreenPoint(bar, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        POINT to = vertical ? POINT{from.x, from.y + 30} : POINT{from.x + 30, from.y};
        g_scrolls.clear();
        // Thirty pixels in three moves are ten units a move, so from 50 the thumb reports 60, 70
        // and 80. Releasing it repeats the final position once before the end of tracking, whose
        // own position is 0.
        Drag(MouseButton::Left, from, to, 3);
        UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
        EXPECT_EQ(g_scrolls, (std::vector<Scroll>{{message, TB_THUMBTRACK, 60},
                                                  {message, TB_THUMBTRACK, 70},
                                                  {message, TB_THUMBTRACK, 80},
                                                  {message, TB_THUMBPOSITION, 80},
                                                  {message, TB_ENDTRACK, 0}}));
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 80);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(bar);
    }
}

TEST_F(RangeControlsTest, ChannelClicksAndKeysMoveByPagesAndLinesWithinTheRange) {
    HWND bar = Make(TRACKBAR_CLASSA, TBS_AUTOTICKS, RECT{0, 0, 216, 30});
    SendMessageA(bar, TBM_SETRANGEMAX, FALSE, 40);
    SendMessageA(bar, TBM_SETPAGESIZE, 0, 15);
    SendMessageA(bar, TBM_SETPOS, FALSE, 30);
    Press(bar, 200, 15);  // after the thumb: a page on, stopped at the end
    // From 30 a page of 15 would reach 45, but the range ends at 40. Page moves carry no position
    // in the message, so the parent has to ask the bar for it.
    EXPECT_EQ(g_scrolls, (std::vector<Scroll>{{WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}));
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 40);
    SetFocus(bar);
    struct KeyCase {
        UINT key;
        int code;
        LRESULT position;
    };
    // Each key starts where the last one stopped: 40, 39, 24, 0, 0, 40. VK_UP at the start of the
    // range moves nothing, yet its code is still sent.
    for (const KeyCase& c : {KeyCase{VK_LEFT, TB_LINEUP, 39}, KeyCase{VK_PRIOR, TB_PAGEUP, 24}, KeyCase{VK_HOME, TB_TOP, 0},
                             KeyCase{VK_UP, TB_LINEUP, 0}, KeyCase{VK_END, TB_BOTTOM, 40}}) {
        g_scrolls.clear();
        PressKey(c.key);
        EXPECT_EQ(g_scrolls.front().code, c.code) << c.key;
        EXPECT_EQ(g_scrolls.back().code, TB_ENDTRACK);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), c.position) << c.key;
    }
    SendMessageA(bar, TBM_SETPOS, FALSE, 99);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 40);  // out of range: clamped
    // A tick must lie within the range, and 41 is one past its end.
    EXPECT_FALSE(SendMessageA(bar, TBM_SETTIC, 0, 41));
    EXPECT_TRUE(SendMessageA(bar, TBM_SETTIC, 0, 7));
    EXPECT_EQ(SendMessageA(bar, TBM_GETTIC, 0, 0), 7);
    EXPECT_EQ(SendMessageA(bar, TBM_GETNUMTICS, 0, 0), 41);  // automatic ticks at every unit, both ends included
}

TEST_F(RangeControlsTest, AnUpDownStopsAtItsRangeUnlessItWraps) {
    struct Case {
        DWORD style;
        int lower, upper, start;
        std::vector<int> afterUpClicks;
    };
    // From 2, three clicks give 3, then stay there without wrapping, or go on to 0 and 1 with it.
    const Case cases[] = {
        {UDS_SETBUDDYINT, 0, 3, 2, {3, 3, 3}},
        {UDS_SETBUDDYINT | UDS_WRAP, 0, 3, 2, {3, 0, 1}},
        {UDS_SETBUDDYINT, 5, 1, 2, {1, 1, 1}},  // a range running down: up goes towards `upper`
    };
    for (const Case& c : cases) {
        HWND buddy = Make("Edit", 0, RECT{0, 0, 60, 20});
        HWND updown = Make(UPDOWN_CLASSA, c.style, RECT{60, 0, 76, 20});
        // The answer is the previous buddy, and a new control has none.
        EXPECT_EQ(SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0), 0);
        SendMessageA(updown, UDM_SETRANGE32, static_cast<WPARAM>(c.lower), c.upper);
        SendMessageA(updown, UDM_SETPOS32, 0, c.start);
        std::vector<int> seen;
        for (size_t i = 0; i < c.afterUpClicks.size(); ++i) {
            // The control is 20 pixels high, so y = 2 falls on the upper arrow.
            Press(updown, 8, 2);
            seen.push_back(static_cast<int>(SendMessageA(updown, UDM_GETPOS32, 0, 0)));
        }
        EXPECT_EQ(seen, c.afterUpClicks) << c.style;
        char text[16] = "";
        GetWindowTextA(buddy, text, sizeof text);
        // UDS_SETBUDDYINT makes the control write its position into the buddy as text.
        EXPECT_EQ(std::string(text), std::to_string(c.afterUpClicks.back()));
        DestroyWindow(updown);
        DestroyWindow(buddy);
    }
    // Each step asked first; a refusal keeps the position and tells nothing.
    HWND updown = Make(UPDOWN_CLASSA, 0, RECT{60, 0, 76, 20});
    // The low word is the upper limit and the high word the lower one, so this is 0 to 10.
    SendMessageA(updown, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    g_scrolls.clear();
    g_deltas.clear();
    Press(updown, 8, 18);  // the lower half steps down: at 0 already
    EXPECT_TRUE(g_deltas.empty());
    Press(updown, 8, 2);
    ASSERT_EQ(g_deltas.size(), 1u);
    // The request carries the position before the step and the change wanted; the scroll message
    // that follows carries the result, 0 + 1 = 1.
    EXPECT_EQ(g_deltas[0].iPos, 0);
    EXPECT_EQ(g_deltas[0].iDelta, 1);
    EXPECT_EQ(g_scrolls, (std::vector<Scroll>{{WM_VSCROLL, SB_THUMBPOSITION, 1}}));
    g_refuseDelta = true;
    Press(updown, 8, 2);
    // The high word of this answer is an error flag, so only the low word is compared.
    EXPECT_EQ(LOWORD(SendMessageA(updown, UDM_GETPOS, 0, 0)), 1);
    EXPECT_EQ(g_scrolls.size(), 1u);
}

TEST_F(RangeControlsTest, AProgressBarKeepsItsPositionInRangeAndStepsRound) {
    HWND bar = Make(QX_RUNTIME_PROGRESS_CLASS, PBS_SMOOTH | PBS_VERTICAL, RECT{0, 0, 20, 104});
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        LRESULT position;
    };
    // Each message answers with the value it replaces, and the cases share one bar, so their order
    // matters. The delta gives 40 + 30 = 70, held at 50, while the step gives 50 + 20 = 70, which
    // wraps to 20.
    const Case cases[] = {
        {PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 100), 0},
        {PBM_SETPOS, 40, 0, 0, 40},
        {PBM_DELTAPOS, 30, 0, 40, 50},  // clamped at the end
        {PBM_SETSTEP, 20, 0, 10, 50},
        {PBM_STEPIT, 0, 0, 50, 20},  // past the end: round from the start
        {PBM_SETPOS, static_cast<WPARAM>(-5), 0, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageA(bar, c.message, c.wParam, c.lParam), c.answer) << c.message;
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), c.position) << c.message;
    }
    PBRANGE range{};
    // TRUE asks for the lower limit as the answer; the structure receives both limits.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iHigh, 50);

    // Vertical and smooth: one bar filled from the bottom, half way up at half the range.
    SendMessageA(bar, PBM_SETPOS, 25, 0);
    // The mark is taken before the repaint so that only fills drawn by UpdateWindow are looked at;
    // the highlight colour then separates the bar from its background.
    size_t mark = MarkWindowDrawing(bar);
    UpdateWindow(bar);
    std::vector<const DrawOp*> fills =
        WindowDisplayList(bar)->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::FillRect && op.State().brush.log.lbColor == GetSysColor(COLOR_HIGHLIGHT); });
    ASSERT_EQ(fills.size(), 1u);
    RECT client{};
    GetClientRect(bar, &client);
    EXPECT_EQ(fills[0]->rect.bottom, client.bottom - 2);
    // The bar keeps a margin of 2 pixels at each end. With a client height of 104 it runs from 102
    // up to 102 - 100 / 2 = 52.
    EXPECT_EQ(fills[0]->rect.top, client.bottom - 2 - (client.bottom - 4) / 2);
}

}  // namespace
