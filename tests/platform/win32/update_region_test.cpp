#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/win32/gdi_object_table.h"
#include "platform/win32/headless.h"
#include "platform/win32/window_table.h"
#include "tests/support/window_test.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// A window whose WM_PAINT fills its whole client area red: only what the paint DC reaches turns red.
class UpdateRegionTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Answer(WM_PAINT, [this](HWND window, WPARAM, LPARAM) -> LRESULT {
            ++paints_;
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            HBRUSH red = CreateSolidBrush(kRed);
            FillRect(dc, &client, red);
            DeleteObject(red);
            EndPaint(window, &paint);
            return 0;
        });
        window_ = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 100, 80});
        UpdateWindow(window_);  // the first paint covers everything
        paints_ = 0;
        Repaint(RGB(255, 255, 255));
    }
    // Paints the client area with a colour outside any paint cycle.
    void Repaint(COLORREF colour) {
        HDC dc = GetDC(window_);
        RECT client{0, 0, 100, 80};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(window_, dc);
    }
    COLORREF At(int x, int y) { return qxwin::RenderWindow(window_).At(x, y); }
    // The update region's rectangles as "left,top-right,bottom".
    std::vector<std::string> UpdateRects() { return UpdateRectsOf(window_); }
    std::vector<std::string> UpdateRectsOf(HWND window) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        int kind = GetUpdateRgn(window, region, FALSE);
        std::vector<std::string> rects;
        for (const RECT& rect : qxwin::gdi::FindRegion(region)->Rects()) rects.push_back(Text(rect));
        DeleteObject(region);
        EXPECT_EQ(kind, rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
        return rects;
    }
    static std::string Text(const RECT& rect) {
        return std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" + std::to_string(rect.right) + "," +
               std::to_string(rect.bottom);
    }

    HWND window_ = nullptr;
    int paints_ = 0;
};

TEST_F(UpdateRegionTest, TwoFarCornersInvalidatedRepaintOnlyThem) {
    RECT topLeft{0, 0, 10, 10}, bottomRight{90, 70, 100, 80};
    InvalidateRect(window_, &topLeft, FALSE);
    InvalidateRect(window_, &bottomRight, FALSE);
    EXPECT_EQ(UpdateRects(), (std::vector<std::string>{Text(topLeft), Text(bottomRight)}));
    RECT bounds{};
    EXPECT_TRUE(GetUpdateRect(window_, &bounds, FALSE));
    EXPECT_EQ(Text(bounds), "0,0-100,80");
    UpdateWindow(window_);
    EXPECT_EQ(paints_, 1);
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(95, 75), kRed);
    EXPECT_NE(At(50, 40), kRed);
    EXPECT_NE(At(95, 5), kRed);
    EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
}

// Scrolling keeps no pixels: the scrolled part is invalidated whole; only a scroll of the whole
// client area (no scroll rectangle) carries the children along.
TEST_F(UpdateRegionTest, ScrollingInvalidatesTheScrolledPartAndMovesChildrenOnlyWithTheWholeArea) {
    struct Case {
        const char* label;
        const RECT* scroll;
        const RECT* clip;
        std::vector<std::string> update;
        POINT childAt;
    };
    const RECT band{0, 10, 100, 30}, clipLeft{0, 0, 50, 80}, clipAway{200, 200, 300, 300};
    const Case cases[] = {
        {"whole client area", nullptr, nullptr, {"0,0-100,80"}, POINT{15, 7}},
        {"a band", &band, nullptr, {"0,10-100,30"}, POINT{20, 10}},
        {"a band within a clip", &band, &clipLeft, {"0,10-50,30"}, POINT{20, 10}},
        {"a clip outside", nullptr, &clipAway, {}, POINT{20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HWND child = Make(WS_CHILD | WS_VISIBLE, window_, 1, RECT{20, 10, 40, 20});
        ValidateRect(window_, nullptr);
        EXPECT_TRUE(ScrollWindow(window_, -5, -3, c.scroll, c.clip));
        EXPECT_EQ(UpdateRects(), c.update);
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, c.childAt.x);
        EXPECT_EQ(place.top, c.childAt.y);
        DestroyWindow(child);
    }
    EXPECT_FALSE(ScrollWindow(reinterpret_cast<HWND>(0x7777), 1, 1, nullptr, nullptr));
}

TEST_F(UpdateRegionTest, ValidatingSubtractsFromTheUpdate) {
    RECT topLeft{0, 0, 10, 10}, bottomRight{90, 70, 100, 80};
    InvalidateRect(window_, &topLeft, FALSE);
    InvalidateRect(window_, &bottomRight, FALSE);
    RECT half{0, 0, 5, 10};
    ValidateRect(window_, &half);
    ValidateRect(window_, &bottomRight);
    EXPECT_EQ(UpdateRects(), (std::vector<std::string>{"5,0-10,10"}));
    HRGN rest = CreateRectRgn(5, 0, 10, 10);
    ValidateRgn(window_, rest);
    DeleteObject(rest);
    EXPECT_TRUE(UpdateRects().empty());
    qxtest::PumpUntilIdle();
    EXPECT_EQ(paints_, 0);
}

// Many rectangles invalidated one after another, some reaching outside the client area, with
// validations and reads between them, leave the update that joining each at once gives: the same
// rectangles, bounds and painted pixels.
TEST_F(UpdateRegionTest, AnUpdateGatheredRectByRectHoldsWhatJoiningEachAtOnceGives) {
    std::mt19937 random(5);
    std::uniform_int_distribution<LONG> coordinate(-10, 110), size(1, 12), action(0, 99);
    const qxwin::Region client(RECT{0, 0, 100, 80});
    for (int count : {3, 40, 700}) {
        SCOPED_TRACE(count);
        qxwin::Region expected;
        auto check = [&] {
            std::vector<std::string> rects;
            for (const RECT& rect : expected.Rects()) rects.push_back(Text(rect));
            ASSERT_EQ(UpdateRects(), rects);
            RECT bounds{};
            EXPECT_EQ(GetUpdateRect(window_, &bounds, FALSE), !expected.Empty());
            EXPECT_EQ(Text(bounds), Text(expected.Bounds()));
        };
        RECT last{};
        for (int i = 0; i < count; ++i) {
            const LONG x = coordinate(random), y = coordinate(random);
            RECT rect{x, y, x + size(random), y + size(random)};
            const int what = action(random);
            // Some lie inside the one invalidated just before (a place within its surroundings).
            if (what >= 80 && what < 97 && !IsRectEmpty(&last)) rect = RECT{last.left + 1, last.top + 1, std::max(last.left + 1, last.right - 1), last.bottom};
            last = rect;
            if (what < 8) {
                ValidateRect(window_, &rect);
                expected = qxwin::Region::Combine(expected, qxwin::Region(rect), RGN_DIFF);
            } else {
                InvalidateRect(window_, &rect, FALSE);
                expected = qxwin::Region::Combine(expected, qxwin::Region(rect).Intersect(client), RGN_OR);
            }
            if (what >= 97) check();
        }
        check();
        Repaint(RGB(255, 255, 255));
        UpdateWindow(window_);
        const qxwin::Image picture = qxwin::RenderWindow(window_);
        for (LONG y = 0; y < 80; ++y)
            for (LONG x = 0; x < 100; ++x) ASSERT_EQ(picture.At(x, y) == kRed, expected.Contains(x, y)) << x << "," << y;
        EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
    }
}

// Windows invalidated piece by piece in turn gather apart, round after round (the room of a
// list merged or painted serves the next list begun, empty).
TEST_F(UpdateRegionTest, WindowsGatheringInTurnEachHoldTheirOwnUpdate) {
    const HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{200, 0, 300, 80});
    const HWND windows[] = {window_, other};
    for (HWND window : windows) UpdateWindow(window);
    std::mt19937 random(11);
    std::uniform_int_distribution<LONG> coordinate(0, 95), size(1, 5), which(0, 1);
    for (int count : {40, 300, 600}) {
        SCOPED_TRACE(count);
        qxwin::Region expected[2];
        for (int i = 0; i < count; ++i) {
            const int at = which(random);
            const LONG x = coordinate(random), y = coordinate(random) % 75;
            const RECT rect{x, y, x + size(random), y + size(random)};
            InvalidateRect(windows[at], &rect, FALSE);
            expected[at] = qxwin::Region::Combine(expected[at], qxwin::Region(rect), RGN_OR);
        }
        for (int at = 0; at < 2; ++at) {
            std::vector<std::string> rects;
            for (const RECT& rect : expected[at].Rects()) rects.push_back(Text(rect));
            EXPECT_EQ(UpdateRectsOf(windows[at]), rects) << "window " << at;
            UpdateWindow(windows[at]);
            EXPECT_FALSE(GetUpdateRect(windows[at], nullptr, FALSE));
        }
    }
}

// A part invalidated inside one gathered just before adds nothing to the update, but its asking
// for an erase is kept.
TEST_F(UpdateRegionTest, AnInnerPartInvalidatedAfterItsSurroundingsStillAsksForItsErase) {
    int erases = 0;
    Answer(WM_ERASEBKGND, [&](HWND, WPARAM, LPARAM) -> LRESULT {
        ++erases;
        return 1;
    });
    const RECT corner{0, 0, 5, 5}, around{20, 20, 60, 50}, inner{30, 30, 40, 40};
    for (BOOL innerErase : {FALSE, TRUE}) {
        erases = 0;
        InvalidateRect(window_, &corner, FALSE);
        InvalidateRect(window_, &around, FALSE);
        InvalidateRect(window_, &inner, innerErase);
        EXPECT_EQ(UpdateRects(), (std::vector<std::string>{Text(corner), Text(around)}));
        UpdateWindow(window_);
        EXPECT_EQ(erases, innerErase ? 1 : 0);
    }
}

TEST_F(UpdateRegionTest, AnInternalPaintGivesWmPaintWithNothingToPaint) {
    RedrawWindow(window_, nullptr, nullptr, RDW_INTERNALPAINT);
    EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
    qxtest::PumpUntilIdle();
    EXPECT_EQ(paints_, 1);
    EXPECT_NE(At(50, 40), kRed);  // the paint DC reaches nothing
    qxtest::PumpUntilIdle();
    EXPECT_EQ(paints_, 1);

    RedrawWindow(window_, nullptr, nullptr, RDW_INTERNALPAINT);
    RedrawWindow(window_, nullptr, nullptr, RDW_NOINTERNALPAINT);
    qxtest::PumpUntilIdle();
    EXPECT_EQ(paints_, 1);
}

TEST_F(UpdateRegionTest, GetDCExIntersectsWithOrExcludesItsRegion) {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    struct Case {
        DWORD flags;
        COLORREF inside;
        COLORREF outside;
    };
    for (const Case& c : {Case{DCX_INTERSECTRGN, kRed, RGB(255, 255, 255)}, Case{DCX_EXCLUDERGN, RGB(255, 255, 255), kRed}}) {
        Repaint(RGB(255, 255, 255));
        HRGN clip = CreateRectRgn(origin.x + 20, origin.y + 20, origin.x + 40, origin.y + 40);  // screen coordinates
        HDC dc = GetDCEx(window_, clip, c.flags);
        ASSERT_NE(dc, nullptr);
        RECT client{0, 0, 100, 80};
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(dc, &client, red);
        DeleteObject(red);
        ReleaseDC(window_, dc);
        DeleteObject(clip);
        EXPECT_EQ(At(30, 30), c.inside) << c.flags;
        EXPECT_EQ(At(60, 60), c.outside) << c.flags;
    }
}

TEST_F(UpdateRegionTest, ATopLevelWindowAboveHidesWhatTheOneBelowDraws) {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, origin.x + 50, origin.y + 40, 30, 30, nullptr, nullptr, nullptr,
                                 nullptr);
    struct Case {
        HWND after;
        COLORREF underPopup;
    };
    for (const Case& c : {Case{HWND_TOP, RGB(255, 255, 255)}, Case{HWND_BOTTOM, kRed}}) {
        SetWindowPos(popup, c.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Repaint(RGB(255, 255, 255));
        InvalidateRect(window_, nullptr, FALSE);
        UpdateWindow(window_);
        EXPECT_EQ(At(60, 50), c.underPopup);
        EXPECT_EQ(At(20, 20), kRed);
    }
    DestroyWindow(popup);
}

// A window shown over another uncovers nothing of it: the one below has nothing to paint; moved
// or hidden, it leaves the part of the top-level window under its old place to paint again.
TEST_F(UpdateRegionTest, AWindowShownOverAnotherLeavesItNothingToPaintAndOneMovedOrHiddenItsOldPlace) {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP, origin.x + 50, origin.y + 40, 30, 30, nullptr, nullptr, nullptr, nullptr);
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> update;
    };
    const Step steps[] = {
        {"shown", [&] { ShowWindow(popup, SW_SHOWNOACTIVATE); }, {}},
        {"moved", [&] { SetWindowPos(popup, nullptr, origin.x + 60, origin.y + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, {"50,40-80,70"}},
        {"hidden", [&] { ShowWindow(popup, SW_HIDE); }, {"60,40-90,70"}},
    };
    for (const Step& step : steps) {
        ValidateRect(window_, nullptr);
        step.change();
        EXPECT_EQ(UpdateRects(), step.update) << step.name;
    }
    DestroyWindow(popup);
}

// A window's redraw switched off takes it out of what it covers of the windows below it, and
// switched on puts it back; a window below them changes nothing of what a DC above reaches.
TEST_F(UpdateRegionTest, RedrawSwitchedOffOrOnChangesWhatAWindowCoversOnlyOfTheWindowsBelow) {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, origin.x + 50, origin.y + 40, 30, 30, nullptr, nullptr, nullptr,
                                 nullptr);
    const COLORREF white = RGB(255, 255, 255);
    auto redraw = [&](BOOL on) { return [=] { SendMessageA(popup, WM_SETREDRAW, on, 0); }; };
    auto lower = [&] { SetWindowPos(popup, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); };
    struct Step {
        const char* name;
        std::function<void()> change;
        COLORREF painted;
        COLORREF underPopup;
    };
    const Step steps[] = {
        {"above", [] {}, kRed, white},
        {"above, redraw off", redraw(FALSE), kRed, kRed},
        {"above, redraw off, painted white", [] {}, white, white},
        {"above, redraw on", redraw(TRUE), kRed, white},
        {"below", lower, kRed, kRed},
        {"below, redraw off", redraw(FALSE), white, white},
        {"below, redraw on", redraw(TRUE), kRed, kRed},
    };
    for (const Step& step : steps) {
        step.change();
        Repaint(step.painted);
        EXPECT_EQ(At(60, 50), step.underPopup) << step.name;
        EXPECT_EQ(At(20, 20), step.painted) << step.name;
    }
    DestroyWindow(popup);
}

// Pending paints arrive as the walk of the tree meets them, whatever order they were asked
// in: parents before children, siblings from the top of the z-order, one top-level window's
// tree before the next (the active one is at the top). A hidden window and a gone one give none; a window whose frame alone
// needs painting gets WM_NCPAINT on the way and no WM_PAINT.
TEST_F(UpdateRegionTest, PendingPaintsArriveInTheOrderOfTheWalkOfTheTree) {
    HWND a = Make(WS_CHILD | WS_VISIBLE, window_, 1, RECT{0, 0, 30, 30});
    HWND a1 = Make(WS_CHILD | WS_VISIBLE, a, 2, RECT{0, 0, 10, 10});
    HWND b = Make(WS_CHILD | WS_VISIBLE, window_, 3, RECT{40, 0, 70, 30});
    HWND c = Make(WS_CHILD | WS_VISIBLE, window_, 4, RECT{0, 40, 30, 70});
    HWND hidden = Make(WS_CHILD, window_, 5, RECT{40, 40, 70, 70});
    HWND gone = Make(WS_CHILD | WS_VISIBLE, window_, 6, RECT{80, 40, 90, 70});
    HWND other = Make(WS_POPUP | WS_VISIBLE | WS_CAPTION, nullptr, 0, RECT{200, 0, 300, 80});
    qxtest::PumpUntilIdle();
    ClearReceived();
    const RECT part{0, 0, 5, 5};
    for (HWND window : {a1, hidden, c, other, gone, b, a}) InvalidateRect(window, &part, FALSE);
    InvalidateRect(window_, &part, FALSE);
    SetWindowTextA(other, "caption");  // its frame too
    DestroyWindow(gone);
    ClearReceived();
    qxtest::PumpUntilIdle();
    const std::map<HWND, std::string> labels{{window_, "top"}, {a, "a"}, {a1, "a1"}, {b, "b"}, {c, "c"}, {hidden, "hidden"}, {other, "other"}};
    EXPECT_EQ(Sequence(labels, {WM_PAINT, WM_NCPAINT}),
              (std::vector<std::string>{"other:WM_NCPAINT", "other:WM_PAINT", "top:WM_PAINT", "a:WM_PAINT", "a1:WM_PAINT", "b:WM_PAINT",
                                        "c:WM_PAINT"}))
        << "the window made last is active, so at the top";
}

// UpdateWindow paints the tree's windows that need it as the walk of the tree meets them: those
// that needed it when it began, whatever order they were asked in, and those a paint on the way
// makes need it (a window the walk has passed waits for the next paint).
TEST_F(UpdateRegionTest, UpdateWindowPaintsWhatTheWalkMeetsNeedingPaintAlsoWhatAPaintOnTheWayInvalidates) {
    HWND a = Make(WS_CHILD | WS_VISIBLE, window_, 1, RECT{0, 0, 30, 30});
    HWND a1 = Make(WS_CHILD | WS_VISIBLE, a, 2, RECT{0, 0, 10, 10});
    HWND b = Make(WS_CHILD | WS_VISIBLE, window_, 3, RECT{40, 0, 70, 30});
    HWND c = Make(WS_CHILD | WS_VISIBLE, window_, 4, RECT{0, 40, 30, 70});
    HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{200, 0, 300, 80});
    const std::map<HWND, std::string> labels{{window_, "top"}, {a, "a"}, {a1, "a1"}, {b, "b"}, {c, "c"}, {other, "other"}};
    // A window with children is invalidated where none lies (they would take their part too).
    auto invalidate = [&](HWND window) {
        const RECT topClear{80, 60, 90, 70}, aClear{20, 20, 30, 30};
        InvalidateRect(window, window == window_ ? &topClear : window == a ? &aClear : nullptr, FALSE);
    };
    std::map<HWND, std::vector<HWND>> invalidatedBy;  // a window's paint invalidates these
    Answer(WM_PAINT, [&](HWND window, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        for (HWND other : invalidatedBy[window]) invalidate(other);
        return 0;
    });
    struct Case {
        const char* name;
        std::vector<HWND> invalid;
        std::map<HWND, std::vector<HWND>> invalidatedBy;
        std::vector<std::string> painted;
        std::vector<HWND> waiting;  // still to paint after UpdateWindow
    };
    const Case kCases[] = {
        {"asked in another order", {c, a1, b, window_}, {}, {"top:WM_PAINT", "a1:WM_PAINT", "b:WM_PAINT", "c:WM_PAINT"}, {}},
        {"a paint invalidates a window met later and one met before",
         {a, c},
         {{a, {b, window_}}},
         {"a:WM_PAINT", "b:WM_PAINT", "c:WM_PAINT"},
         {window_}},
        {"a paint invalidates a window painted already", {a1, b}, {{b, {a1}}}, {"a1:WM_PAINT", "b:WM_PAINT"}, {a1}},
        {"a paint invalidates a child of its own", {a}, {{a, {a1}}}, {"a:WM_PAINT", "a1:WM_PAINT"}, {}},
        {"another tree waits", {other, b}, {{b, {other}}}, {"b:WM_PAINT"}, {other}},
    };
    for (const Case& test : kCases) {
        invalidatedBy.clear();
        qxtest::PumpUntilIdle();
        for (HWND window : test.invalid) invalidate(window);
        invalidatedBy = test.invalidatedBy;
        ClearReceived();
        UpdateWindow(window_);
        EXPECT_EQ(Sequence(labels, {WM_PAINT}), test.painted) << test.name;
        for (const auto& [window, label] : labels) {
            const bool waits = std::find(test.waiting.begin(), test.waiting.end(), window) != test.waiting.end();
            EXPECT_EQ(GetUpdateRect(window, nullptr, FALSE) != FALSE, waits) << test.name << ": " << label;
        }
    }
}

// Windows invalidated many at once paint once each, and each one invalidated again afterwards
// paints again: whether a window of another tree stayed pending all along or every window
// that needed painting painted (the windows that may need painting are then none, and what
// kept them has gone).
TEST_F(UpdateRegionTest, WindowsInvalidatedManyAtOnceEachPaintAgainWhenInvalidatedAgain) {
    constexpr int kChildren = 300;
    std::vector<HWND> children;
    for (int i = 0; i < kChildren; ++i) {
        const int x = (i % 20) * 5, y = (i / 20) * 5;
        children.push_back(Make(WS_CHILD | WS_VISIBLE, window_, i + 1, RECT{x, y, x + 5, y + 5}));
    }
    HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{200, 0, 300, 80});
    const std::map<HWND, std::string> labels{{children.front(), "first"}, {children.back(), "last"}, {other, "other"}};
    auto paintsOf = [this](HWND window) {
        const std::vector<qxtest::ReceivedMessage> paints = Received({WM_PAINT});
        return std::count_if(paints.begin(), paints.end(), [window](const qxtest::ReceivedMessage& paint) { return paint.window == window; });
    };
    for (const bool otherPending : {false, true}) {
        qxtest::PumpUntilIdle();
        ClearReceived();
        for (HWND child : children) InvalidateRect(child, nullptr, FALSE);
        if (otherPending) InvalidateRect(other, nullptr, FALSE);
        UpdateWindow(window_);
        for (HWND child : children) EXPECT_EQ(paintsOf(child), 1) << "other pending: " << otherPending;
        EXPECT_EQ(paintsOf(other), 0) << "other pending: " << otherPending;
        EXPECT_EQ(GetUpdateRect(other, nullptr, FALSE) != FALSE, otherPending);
        ClearReceived();
        InvalidateRect(children.back(), nullptr, FALSE);
        InvalidateRect(children.front(), nullptr, FALSE);
        qxtest::PumpUntilIdle();
        const std::vector<std::string> expected = otherPending ? std::vector<std::string>{"other:WM_PAINT", "first:WM_PAINT", "last:WM_PAINT"}
                                                               : std::vector<std::string>{"first:WM_PAINT", "last:WM_PAINT"};
        EXPECT_EQ(Sequence(labels, {WM_PAINT}), expected) << "other pending: " << otherPending;
    }
}

// A window made where one went while part of it still needed painting (the same slot of the
// window table) starts with nothing to paint (made hidden), and its update is what it is given;
// another window's update stays as it was.
TEST_F(UpdateRegionTest, AWindowInTheSlotOfOneGoneWithAnUpdateStartsWithNone) {
    HWND gone = Make(WS_CHILD | WS_VISIBLE, window_, 1, RECT{0, 0, 20, 20});
    HWND kept = Make(WS_CHILD | WS_VISIBLE, window_, 2, RECT{40, 0, 60, 20});
    UpdateWindow(window_);
    const RECT gonePart{2, 2, 10, 10}, keptPart{0, 0, 2, 2};
    InvalidateRect(gone, &gonePart, FALSE);
    InvalidateRect(kept, &keptPart, FALSE);
    DestroyWindow(gone);
    HWND made = nullptr;
    for (uint32_t i = 0; i < qxwin::window_slots::kMostSlots && made == nullptr; ++i) {
        HWND window = Make(WS_CHILD, window_, 3, RECT{0, 0, 20, 20});
        if (qxwin::SlotOf(window) == qxwin::SlotOf(gone)) made = window;
        else DestroyWindow(window);
    }
    ASSERT_NE(made, nullptr);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(made, &update, FALSE)) << Text(update);
    ShowWindow(made, SW_SHOWNA);
    const RECT part{1, 1, 4, 4};
    UpdateWindow(made);
    InvalidateRect(made, &part, FALSE);
    EXPECT_TRUE(GetUpdateRect(made, &update, FALSE));
    EXPECT_EQ(Text(update), Text(part));
    EXPECT_TRUE(GetUpdateRect(kept, &update, FALSE));
    EXPECT_EQ(Text(update), Text(keptPart));
}

}  // namespace
