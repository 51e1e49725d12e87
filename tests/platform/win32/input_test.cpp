/*
 * Feeds simulated mouse and keyboard input to windows and checks which window received which
 * message, and in what order. Each test starts with a visible frame holding one child, after the
 * messages caused by creating them have been discarded. Received picks logged messages by kind,
 * and Sequence also labels each with a letter for its window. Screen points and a clock that the
 * tests advance themselves decide where and when input happens.
 */
#include <gtest/gtest.h>

#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;
using qxwin::MouseButton;
using Strings = std::vector<std::string>;

class InputTest : public WindowTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the window creation and message log used below
        // come with WindowTest.
        WindowTest::SetUp();
        frame_ = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 100, 400, 300});
        // The frame starts at (100, 100), so the child's client area starts at the screen point
        // (110, 110); expected coordinates in the tests are worked out from these two.
        child_ = Make(WS_CHILD | WS_VISIBLE, frame_, 1, RECT{10, 10, 110, 60});
        ClearReceived();
    }
    HWND frame_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(InputTest, AClickGoesToTheDeepestWindowWithHitTestCursorAndActivation) {
    qxtest::Click(child_, 5, 6);
    // WM_MOUSEACTIVATE and WM_SETCURSOR reach the child first and then the frame. The press is
    // also reported to the frame by WM_PARENTNOTIFY, while the release brings only a new hit test
    // and cursor query.
    EXPECT_EQ(Sequence({{frame_, "F"}, {child_, "C"}},
                       {WM_NCHITTEST, WM_MOUSEACTIVATE, WM_SETCURSOR, WM_PARENTNOTIFY, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Strings{"C:WM_NCHITTEST", "C:WM_MOUSEACTIVATE", "F:WM_MOUSEACTIVATE", "C:WM_SETCURSOR", "F:WM_SETCURSOR",
                       "F:WM_PARENTNOTIFY", "C:WM_LBUTTONDOWN", "C:WM_NCHITTEST", "C:WM_SETCURSOR", "F:WM_SETCURSOR",
                       "C:WM_LBUTTONUP"}));
    auto downs = Received({WM_LBUTTONDOWN});
    EXPECT_EQ(downs[0].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
}

TEST_F(InputTest, HiddenAndDisabledChildrenLetTheMouseThroughToTheirParent) {
    EnableWindow(child_, FALSE);
    // The disabled child is passed over, so its point (5, 5) reaches the frame as (10 + 5, 10 + 5)
    // = (15, 15).
    qxtest::Click(child_, 5, 5);
    ASSERT_EQ(Received({WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(Received({WM_LBUTTONDOWN})[0].window, frame_);
    EXPECT_EQ(Received({WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(15, 15));
    EnableWindow(child_, TRUE);
    ShowWindow(child_, SW_HIDE);
    // Drops the earlier click, so that entry 0 below belongs to the click on the hidden child's
    // place.
    ClearReceived();
    qxtest::Click(frame_, 15, 15);
    EXPECT_EQ(Received({WM_LBUTTONDOWN})[0].window, frame_);
}

// The window under a point is the top visible one at each level, going into a child only
// through its client area; a disabled window hands the point to its parent. The frame's client
// area starts at the screen point (100, 100).
TEST_F(InputTest, TheWindowUnderAPointIsTheTopVisibleOneAtEachLevel) {
    // Siblings made later lie beneath earlier ones, so child_ covers this window where they
    // overlap: screen x from 160 to 209 and y from 130 to 159.
    HWND below = Make(WS_CHILD | WS_VISIBLE, frame_, 2, RECT{60, 30, 160, 90});
    HWND bordered = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, frame_, 3, RECT{200, 10, 260, 70});
    HWND inner = Make(WS_CHILD | WS_VISIBLE, bordered, 4, RECT{0, 0, 20, 20});
    Make(WS_CHILD, frame_, 5, RECT{200, 100, 260, 150});
    // Lies above the enabled child made next, on the same rectangle. The point (130, 240) must
    // therefore go to the parent and not to the sibling underneath.
    Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, frame_, 6, RECT{10, 120, 60, 170});
    Make(WS_CHILD | WS_VISIBLE, frame_, 7, RECT{10, 120, 60, 170});
    struct Case {
        const char* label;
        POINT screen;
        HWND expected;
    };
    const Case cases[] = {
        {"the child alone", {115, 115}, child_},
        {"where two siblings overlap, the one above", {180, 140}, child_},
        {"the sibling below, outside the one above", {250, 180}, below},
        {"a grandchild inside its parent's client area", {305, 115}, inner},
        {"a child's border", {300, 110}, bordered},
        {"a hidden child: its parent", {230, 220}, frame_},
        {"a disabled child above another: their parent", {130, 240}, frame_},
        {"the frame's own area", {390, 290}, frame_},
        {"outside every window", {5, 5}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.label;
    // Changes the stacking order alone; the flags make the zero position and size ignored.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint(POINT{180, 140}), below) << "raised above the child";
}

TEST_F(InputTest, TheCaptureWindowGetsEveryMouseMessageInItsClientCoordinates) {
    HWND other = Make(WS_CHILD | WS_VISIBLE, frame_, 2, RECT{150, 10, 250, 60});
    SetCapture(child_);
    ClearReceived();
    qxtest::Click(other, 0, 0);  // screen (260, 110)
    auto ups = Received({WM_LBUTTONUP});
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].window, child_);
    // The clicked window starts at screen (250, 110) and the capturing child at (110, 110), so x
    // is 250 - 110 = 140 and y is 0.
    EXPECT_EQ(ups[0].lParam, MAKELPARAM(140, 0));
    EXPECT_TRUE(Received({WM_NCHITTEST, WM_SETCURSOR}).empty()) << "no hit test while the mouse is captured";
    HWND previous = child_;
    SetCapture(other);
    // WM_CAPTURECHANGED goes to the window that loses the capture, not to the one that gains it.
    EXPECT_EQ(Received({WM_CAPTURECHANGED}).back().window, previous);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, ADoubleClickNeedsTheClassStyleTheTimeAndTheDistance) {
    qxtest::Click(child_, 5, 5);
    qxtest::Click(child_, 5, 5);
    EXPECT_TRUE(Received({WM_LBUTTONDBLCLK}).empty()) << "the class has no CS_DBLCLKS";
    // This changes the window class, so it affects other windows of the same class too, and it
    // replaces the whole style value.
    SetClassLongPtrA(child_, GCL_STYLE, CS_DBLCLKS);
    ClearReceived();
    // The pause must be longer than the double-click time, or the clicks above could pair with the
    // next one.
    qxwin::AdvanceClock(1000);
    qxwin::DoubleClick(MouseButton::Left, qxwin::ScreenPoint(child_, 5, 5));
    // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, so two presses give
    // one of each.
    EXPECT_EQ(Received({WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(Received({WM_LBUTTONDBLCLK}).size(), 1u);

    ClearReceived();
    qxwin::AdvanceClock(1000);
    qxtest::Click(child_, 5, 5);
    // One millisecond beyond the limit is enough to make the next click a single one.
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    qxtest::Click(child_, 5, 5);
    qxwin::AdvanceClock(1000);
    qxtest::Click(child_, 5, 5);
    // The time would allow a double click here, but 4 pixels to the side is outside the allowed
    // distance.
    qxtest::Click(child_, 9, 5);
    EXPECT_TRUE(Received({WM_LBUTTONDBLCLK}).empty()) << "too slow, then too far";
}

TEST_F(InputTest, FocusChangesSendKillFocusThenSetFocusAtOnce) {
    HWND other = Make(WS_CHILD | WS_VISIBLE, frame_, 2, RECT{150, 10, 250, 60});
    SetFocus(child_);
    ClearReceived();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(other), child_);
    EXPECT_EQ(Sequence({{child_, "C"}, {other, "O"}}, {WM_KILLFOCUS, WM_SETFOCUS}),
              (Strings{"C:WM_KILLFOCUS", "O:WM_SETFOCUS"}));
    EnableWindow(other, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
}

TEST_F(InputTest, ActivationMovesBetweenTopLevelWindows) {
    HWND second = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{500, 100, 600, 200});
    EXPECT_EQ(GetActiveWindow(), second);
    ClearReceived();
    SetActiveWindow(frame_);
    // The window losing activation hears of it before the one gaining it, and each gets
    // WM_NCACTIVATE ahead of WM_ACTIVATE.
    EXPECT_EQ(Sequence({{frame_, "F"}, {second, "S"}}, {WM_NCACTIVATE, WM_ACTIVATE}),
              (Strings{"S:WM_NCACTIVATE", "S:WM_ACTIVATE", "F:WM_NCACTIVATE", "F:WM_ACTIVATE"}));
    EXPECT_EQ(GetTopWindow(nullptr), frame_);
    // Destroying the active window hands activation to the remaining top-level window.
    DestroyWindow(frame_);
    EXPECT_EQ(GetActiveWindow(), second);
}

TEST_F(InputTest, KeysGoToTheFocusWindowWithTheirCharacters) {
    SetFocus(child_);
    ClearReceived();
    qxwin::TypeText("aB");
    std::vector<std::string> keys;
    for (const auto& message : Received({WM_KEYDOWN, WM_CHAR, WM_KEYUP}))
        keys.push_back(qxwin::MessageName(message.message) + "(" + std::to_string(message.wParam) + ")");
    // Key messages carry key codes and WM_CHAR carries characters: the A key is 65 in either case,
    // while the letter a is 97. The capital B is wrapped in a press and release of Shift, key 16.
    EXPECT_EQ(keys, (Strings{"WM_KEYDOWN(65)", "WM_CHAR(97)", "WM_KEYUP(65)", "WM_KEYDOWN(16)", "WM_KEYDOWN(66)",
                             "WM_CHAR(66)", "WM_KEYUP(66)", "WM_KEYUP(16)"}));
    for (const auto& message : Received({WM_KEYDOWN})) EXPECT_EQ(message.window, child_);
    // Bit 0x8000 is set while a key is down, so this shows that typing released Shift again.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    qxwin::KeyDown(VK_CONTROL);
    EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    // Releases the key so that it does not stay down after the test.
    qxwin::KeyUp(VK_CONTROL);
}

TEST_F(InputTest, TheWheelGoesToTheFocusAndUpToTheParentByDefault) {
    SetFocus(child_);
    ClearReceived();
    qxwin::Wheel(-2, qxwin::ScreenPoint(child_, 1, 1));
    auto wheels = Received({WM_MOUSEWHEEL});
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].window, child_);
    EXPECT_EQ(wheels[1].window, frame_);
    // One notch is 120, and turning towards the user is negative: -2 * 120 = -240.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -240);
}

TEST_F(InputTest, TheClassCursorIsSetInTheClientAreaAndCursorsAreShared) {
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    EXPECT_EQ(cross, LoadCursorA(nullptr, IDC_CROSS));
    SetClassLongPtrA(child_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cross));
    qxwin::MouseMove(qxwin::ScreenPoint(child_, 3, 3));
    EXPECT_EQ(GetCursor(), cross);
    SetCursorPos(120, 120);
    POINT where;
    GetCursorPos(&where);
    EXPECT_EQ(where.x, 120);
    ClearReceived();
    // The log was cleared after the cursor was set, so the one mouse move counted below is
    // delivered while messages are pumped.
    qxtest::PumpUntilIdle();
    EXPECT_EQ(Received({WM_MOUSEMOVE}).size(), 1u) << "moving the cursor gives a mouse move";
    RECT clip{100, 100, 150, 150};
    ClipCursor(&clip);
    SetCursorPos(500, 500);
    GetCursorPos(&where);
    // The right edge of the clip rectangle is exclusive, so 500 is held at 150 - 1 = 149.
    EXPECT_EQ(where.x, 149);
    // Null lifts the limit, which would otherwise go on confining the cursor.
    ClipCursor(nullptr);
}

TEST_F(InputTest, MessageBeepIsRecorded) {
    // Empties the record first, because the check compares the whole list.
    qxwin::ClearBeeps();
    MessageBeep(0x30);
    EXPECT_EQ(qxwin::Beeps(), (std::vector<UINT>{0x30}));
}

}  // namespace
