/*
 * Checks window geometry through the Win32 calls themselves: client areas against frame metrics,
 * moves and sizes, point mapping, hit testing, minimizing and visibility under changing ancestors.
 * Tests build windows with Make, change them, then compare what the API reports with pixel values
 * worked out by hand from the metrics. Where messages matter, ClearReceived drops those from
 * creation before the step under test, and Received or Sequence then reads what that step sent.
 * Much of the arithmetic depends on client origins adding up from parent to child, so altering one
 * rectangle shifts the expected values below it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;

class WindowGeometryTest : public WindowTest {};

// One window style with the client area it should leave. The rectangle is relative to the window's
// own top left corner, so the same numbers hold for child and top-level windows. For the
// overlapped window the left inset is the frame, 4, the top is frame plus caption, 4 + 19 = 23,
// and the far edges are 200 - 4 = 196 and 150 - 4 = 146.
struct NonClientCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    RECT expectedClient;  // of a 200 x 150 window at (10, 20), in window coordinates
};

// Metrics: border 1, dialog frame 3, frame 4, caption 19, small caption 15, edge 2, scroll bars 16.
const NonClientCase kNonClientCases[] = {
    {"plain child", WS_CHILD, 0, {0, 0, 200, 150}},
    {"bordered child", WS_CHILD | WS_BORDER, 0, {1, 1, 199, 149}},
    {"client edge", WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 198, 148}},
    {"scroll bars", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 184, 134}},
    {"left scroll bar", WS_CHILD | WS_VSCROLL, WS_EX_LEFTSCROLLBAR, {16, 0, 200, 150}},
    {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 146}},
    {"dialog frame with caption", WS_POPUP | WS_CAPTION, 0, {3, 22, 197, 147}},
    {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 197, 147}},
};

TEST_F(WindowGeometryTest, TheNonClientModelFollowsTheMetrics) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 640, 480});
    for (const NonClientCase& c : kNonClientCases) {
        // A WS_CHILD window cannot be created without a parent, while the pop-up and overlapped
        // cases are made top-level with no parent and id 0.
        bool child = (c.style & WS_CHILD) != 0;
        HWND window = Make(c.style, child ? parent : nullptr, child ? 1 : 0, RECT{10, 20, 210, 170}, "", c.exStyle);
        RECT client, outer;
        GetClientRect(window, &client);
        GetWindowRect(window, &outer);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // GetClientRect starts at (0, 0) whatever the frame, so the client area's place has to
        // come from its screen origin less the window's corner. An overlapped window at (10, 20)
        // has its client origin at (14, 43), giving (4, 23); its 192 x 123 client then ends at
        // (196, 146).
        RECT inWindow{origin.x - outer.left, origin.y - outer.top, origin.x - outer.left + client.right,
                      origin.y - outer.top + client.bottom};
        EXPECT_TRUE(EqualRect(&inWindow, &c.expectedClient))
            << c.name << ": " << inWindow.left << "," << inWindow.top << "," << inWindow.right << "," << inWindow.bottom;

        RECT adjusted{0, 0, client.right, client.bottom};
        // AdjustWindowRectEx leaves no room for scroll bars, so those styles are masked out here
        // and cases that have them skip the width check below. For the tool window a client 194
        // wide grows by 3 on both sides, back to 200.
        AdjustWindowRectEx(&adjusted, c.style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, c.exStyle);
        if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
            EXPECT_EQ(adjusted.right - adjusted.left, 200) << c.name << ": the adjusted rectangle does not round-trip";
        }
    }
}

TEST_F(WindowGeometryTest, AMenuBarTakesItsHeightFromTheClientArea) {
    HWND window = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 200, 150});
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 100, "&File");
    ASSERT_TRUE(SetMenu(window, menu));
    RECT client;
    GetClientRect(window, &client);
    // From the height of 150 come off the top frame, the caption, one menu row of 19 and the
    // bottom frame, leaving 104.
    EXPECT_EQ(client.bottom, 150 - 4 - 19 - 19 - 4);
    EXPECT_EQ(GetMenu(window), menu);
    // A value that names no menu has to be refused.
    EXPECT_FALSE(SetMenu(window, reinterpret_cast<HMENU>(0x1234)));
    // A menu still attached is destroyed along with its window, so it is detached first and the
    // test can destroy it itself.
    SetMenu(window, nullptr);
    DestroyMenu(menu);
}

TEST_F(WindowGeometryTest, TheSystemMetricsTableDrivesTheModel) {
    // Raises the caption from 19 to 30, so a height built into the model instead of read from the
    // table would give the wrong top edge below.
    qxwin::SetSystemMetric(SM_CYCAPTION, 30);
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, 0);
    // The TRUE argument adds a menu row: 4 + 30 + 19 = 53 pixels above the client area. The left
    // edge depends on the frame alone and stays at 4.
    EXPECT_EQ(r.top, -(4 + 30 + 19));
    EXPECT_EQ(r.left, -4);
}

TEST_F(WindowGeometryTest, SetWindowPosSendsSizeAndMoveAtOnceOnlyWhenTheyChange) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 640, 480});
    HWND child = Make(WS_CHILD, parent, 1, RECT{10, 10, 110, 60});
    ClearReceived();
    // WM_SIZE is watched although it is not expected, so that a needless one would break the
    // comparison.
    std::vector<UINT> watched{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE};
    // The child was made 100 x 50 at (10, 10), so only its x changes here.
    MoveWindow(child, 20, 10, 100, 50, TRUE);
    EXPECT_EQ(Sequence({{child, "c"}}, watched), (std::vector<std::string>{"c:WM_WINDOWPOSCHANGING",
                                                                         "c:WM_WINDOWPOSCHANGED", "c:WM_MOVE"}));
    ClearReceived();
    // SWP_NOMOVE makes the call ignore the position (0, 0), so the child must stay at (20, 10),
    // where the move above left it.
    SetWindowPos(child, nullptr, 0, 0, 300, 40, SWP_NOMOVE | SWP_NOZORDER);
    auto sizes = Received({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    // WM_SIZE carries the client size, width in the low word and height in the high one. This
    // child has no border, so that equals the window size.
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(300, 40));
    EXPECT_TRUE(Received({WM_MOVE}).empty());
    RECT r;
    GetWindowRect(child, &r);
    POINT corner{r.left, r.top};
    // GetWindowRect answers in screen coordinates, while a child is placed in its parent's client
    // area, so the corner is converted before comparing.
    ScreenToClient(parent, &corner);
    EXPECT_EQ(corner.x, 20);
    EXPECT_EQ(corner.y, 10);
}

TEST_F(WindowGeometryTest, AStyleChangeShowsOnlyAfterFrameChanged) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 640, 480});
    HWND child = Make(WS_CHILD, parent, 1, RECT{0, 0, 100, 100});
    SetWindowLongA(child, GWL_STYLE, GetWindowLongA(child, GWL_STYLE) | WS_BORDER);
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 100);
    // With moving, sizing and restacking switched off, SWP_FRAMECHANGED is what makes the call
    // work out the client area again. The border then takes 1 pixel from each side: 100 - 2 = 98.
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 98);
    EXPECT_FALSE(Received({WM_SIZE}).empty());
}

TEST_F(WindowGeometryTest, PointsMapBetweenWindowsAndTheScreen) {
    HWND frame = Make(WS_POPUP, nullptr, 0, RECT{100, 50, 400, 350});
    HWND a = Make(WS_CHILD, frame, 1, RECT{10, 10, 60, 60});
    HWND b = Make(WS_CHILD, frame, 2, RECT{30, 40, 90, 90});
    POINT points[2] = {{0, 0}, {5, -5}};
    // Both children lie in the same frame, so the shift is a's origin less b's: 10 - 30 = -20
    // across and 10 - 40 = -30 down. The second point's y goes from -5 to -35.
    int shift = MapWindowPoints(a, b, points, 2);
    EXPECT_EQ(points[0].x, -20);
    EXPECT_EQ(points[0].y, -30);
    EXPECT_EQ(points[1].y, -35);
    // The shift comes back packed in two 16-bit words, and without the cast to short -20 would
    // read as 65516.
    EXPECT_EQ(static_cast<short>(LOWORD(shift)), -20);
    EXPECT_EQ(static_cast<short>(HIWORD(shift)), -30);
    POINT screen{0, 0};
    // A null target stands for the screen. The frame has no border, so b's origin is (100 + 30, 50
    // + 40).
    MapWindowPoints(b, nullptr, &screen, 1);
    EXPECT_EQ(screen.x, 130);
    EXPECT_EQ(screen.y, 90);
}

struct HitCase {
    POINT screen;
    LRESULT expected;
};

// The window covers x 100 to 300 and y 100 to 250. Inside the frame of 4 the caption spans y 104
// to 123, and the scroll bar takes the 16 pixels left of x 296, so (290, 200) falls on it. The
// message is sent straight to the window, which therefore need not be visible.
TEST_F(WindowGeometryTest, TheDefaultHitTestFindsTheNonClientParts) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL, nullptr, 0, RECT{100, 100, 300, 250});
    const HitCase cases[] = {
        {{150, 150}, HTCLIENT},  {{150, 110}, HTCAPTION},     {{101, 150}, HTLEFT},      {{299, 150}, HTRIGHT},
        {{101, 101}, HTTOPLEFT}, {{298, 248}, HTBOTTOMRIGHT}, {{290, 200}, HTVSCROLL},   {{50, 50}, HTNOWHERE},
        // The caption buttons, 17 pixels square from the caption's right end (2 apart after Close).
        {{290, 110}, HTCLOSE},   {{265, 110}, HTMAXBUTTON},   {{250, 110}, HTMINBUTTON}, {{240, 110}, HTCAPTION},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(c.screen.x, c.screen.y)), c.expected)
            << c.screen.x << "," << c.screen.y;
}

TEST_F(WindowGeometryTest, MinimizingAndRestoringTellTheWindowItsSize) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{10, 10, 310, 210});
    ClearReceived();
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(window));
    // Stops the test before back() is called on an empty list. The last WM_SIZE is the one
    // compared, since it tells the state the window ended in.
    ASSERT_FALSE(Received({WM_SIZE}).empty());
    EXPECT_EQ(Received({WM_SIZE}).back().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(Received({WM_SIZE}).back().wParam, static_cast<WPARAM>(SIZE_RESTORED));
    RECT r;
    GetWindowRect(window, &r);
    // Restoring has to bring back the width from before minimizing, 310 - 10.
    EXPECT_EQ(r.right - r.left, 300);
}

// A child of a hidden parent gets WM_SHOWWINDOW and its style bit, but no position change: it
// shows once its parent does. Under a visible parent the change goes through SetWindowPos.
TEST_F(WindowGeometryTest, ShowingAChildOfAHiddenParentOnlySetsItsStyle) {
    const std::vector<UINT> kWatched{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
    const struct {
        bool parentVisible;
        int command;
        std::vector<UINT> messages;
        bool childStyleVisible;
    } kCases[] = {
        {false, SW_SHOW, {WM_SHOWWINDOW}, true},
        {true, SW_SHOW, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, true},
    };
    for (const auto& c : kCases) {
        HWND parent = Make(WS_OVERLAPPEDWINDOW | (c.parentVisible ? WS_VISIBLE : 0));
        HWND child = Make(WS_CHILD, parent, 1, RECT{0, 0, 20, 20});
        ClearReceived();
        // ShowWindow answers whether the window was visible before, and the child was made without
        // WS_VISIBLE.
        EXPECT_FALSE(ShowWindow(child, c.command));
        std::vector<UINT> received;
        for (const qxtest::ReceivedMessage& message : Received(kWatched))
            if (message.window == child) received.push_back(message.message);
        EXPECT_EQ(received, c.messages) << c.parentVisible;
        EXPECT_EQ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0, c.childStyleVisible);
        // IsWindowVisible also asks the ancestors, so under a hidden parent the child has its
        // style bit set and still does not count as visible.
        EXPECT_EQ(IsWindowVisible(child) != FALSE, c.parentVisible);
        // Showing the parent must be enough to reveal the child, with no further call on the
        // child.
        ShowWindow(parent, SW_SHOW);
        EXPECT_TRUE(IsWindowVisible(child));
        DestroyWindow(parent);
    }
}


// Whether a window shows and where its client area lies are kept between changes of the window
// layout: each change to an ancestor (asked about just before it) shows in the next answer for
// the window and for its siblings.
TEST_F(WindowGeometryTest, WhereAChildLiesAndWhetherItShowsFollowEachChangeOfAnAncestor) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 50, 500, 450});
    HWND middle = Make(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 20, 310, 320});
    HWND hidden = Make(WS_POPUP, nullptr, 0, RECT{0, 0, 100, 100});
    std::vector<HWND> leaves;
    // Twelve siblings, 3 pixels wide and 4 apart, with ids 10 to 21. The id gives the leaf's index
    // back when its expected x is worked out.
    for (int i = 0; i < 12; ++i) leaves.push_back(Make(WS_CHILD | WS_VISIBLE, middle, 10 + i, RECT{4 * i, 2, 4 * i + 3, 5}));
    // The steps build on one another and must keep their order. The first leaf starts at (100 + 10
    // + 0, 50 + 20 + 2) = (110, 72). After both moves it is at (200 + 15, 60 + 27 + 2) = (215,
    // 89), the border adds 1 each way, and under the hidden window at (0, 0) it comes to (16, 30).
    const struct {
        const char* change;
        std::function<void()> apply;
        POINT firstLeafOrigin;  // of its client area on the screen
        bool shown;
    } kSteps[] = {
        {"none", [] {}, {110, 72}, true},
        {"middle moved", [&] { SetWindowPos(middle, nullptr, 15, 27, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, {115, 79}, true},
        {"top moved", [&] { MoveWindow(top, 200, 60, 400, 400, TRUE); }, {215, 89}, true},
        {"middle hidden", [&] { ShowWindow(middle, SW_HIDE); }, {215, 89}, false},
        {"middle shown", [&] { ShowWindow(middle, SW_SHOW); }, {215, 89}, true},
        {"top's redraw off", [&] { SendMessageA(top, WM_SETREDRAW, FALSE, 0); }, {215, 89}, false},
        {"top's redraw on", [&] { SendMessageA(top, WM_SETREDRAW, TRUE, 0); }, {215, 89}, true},
        {"middle bordered", [&] {
             // This replaces the whole style, so WS_VISIBLE has to be given again or the middle
             // window would be hidden.
             SetWindowLongA(middle, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_BORDER);
             SetWindowPos(middle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
         }, {216, 90}, true},
        {"middle under a hidden window", [&] { SetParent(middle, hidden); }, {16, 30}, false},
        {"hidden window shown", [&] { ShowWindow(hidden, SW_SHOWNA); }, {16, 30}, true},
    };
    for (const auto& step : kSteps) {
        step.apply();
        for (HWND leaf : leaves) {
            const int index = int(GetDlgCtrlID(leaf)) - 10;
            POINT origin{0, 0};
            ClientToScreen(leaf, &origin);
            EXPECT_EQ(origin.x, step.firstLeafOrigin.x + 4 * index) << step.change;
            EXPECT_EQ(origin.y, step.firstLeafOrigin.y) << step.change;
            EXPECT_EQ(IsWindowVisible(leaf) != FALSE, step.shown) << step.change;
        }
    }
    // A child's own changes, and those of a window that has just had a child made in it.
    HWND leaf = leaves[0];
    // Stays null until the step that makes it, and the loop below skips the grandchild's checks
    // until then.
    HWND grandchild = nullptr;
    // These steps go on from the last state above, where the middle window's client origin is (16,
    // 28). A leaf at (40, 50) is therefore at (56, 78) on the screen, and a grandchild at (1, 1)
    // inside it at (57, 79).
    const struct {
        const char* change;
        std::function<void()> apply;
        POINT leafOrigin, grandchildOrigin;
        bool leafShown;
    } kOwnSteps[] = {
        {"leaf moved", [&] { SetWindowPos(leaf, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, {56, 78}, {}, true},
        {"leaf's redraw off", [&] { SendMessageA(leaf, WM_SETREDRAW, FALSE, 0); }, {56, 78}, {}, false},
        {"leaf's redraw on", [&] { SendMessageA(leaf, WM_SETREDRAW, TRUE, 0); }, {56, 78}, {}, true},
        {"a child made in the leaf", [&] { grandchild = Make(WS_CHILD | WS_VISIBLE, leaf, 1, RECT{1, 1, 2, 2}); }, {56, 78}, {57, 79}, true},
        {"leaf moved again", [&] { SetWindowPos(leaf, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, {76, 78}, {77, 79}, true},
        {"leaf hidden", [&] { ShowWindow(leaf, SW_HIDE); }, {76, 78}, {77, 79}, false},
    };
    for (const auto& step : kOwnSteps) {
        step.apply();
        POINT origin{0, 0};
        ClientToScreen(leaf, &origin);
        EXPECT_EQ(origin.x, step.leafOrigin.x) << step.change;
        EXPECT_EQ(origin.y, step.leafOrigin.y) << step.change;
        EXPECT_EQ(IsWindowVisible(leaf) != FALSE, step.leafShown) << step.change;
        if (grandchild == nullptr) continue;
        POINT inner{0, 0};
        ClientToScreen(grandchild, &inner);
        EXPECT_EQ(inner.x, step.grandchildOrigin.x) << step.change;
        EXPECT_EQ(inner.y, step.grandchildOrigin.y) << step.change;
        // The grandchild keeps its own WS_VISIBLE, so whether it shows depends on the leaf here.
        EXPECT_EQ(IsWindowVisible(grandchild) != FALSE, step.leafShown) << step.change;
    }
}

}  // namespace
