#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "platform/win32/window_dc.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temporary_directory.h"

namespace {

using qxwin::DrawKind;
using qxwin::DrawOp;

constexpr char kClass[] = "PaintCycleTest";

// Each window paints one rectangle over what WM_ERASEBKGND left, and the erase handler
// remembers what GetUpdateRect answered.
RECT g_updateSeenByErase;
BOOL g_updateAnsweredInErase;

LRESULT CALLBACK PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) g_updateAnsweredInErase = GetUpdateRect(window, &g_updateSeenByErase, FALSE);
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Rectangle(dc, 1, 1, 5, 5);
    EndPaint(window, &paint);
    return 0;
}

// A parent (a frame with a caption, or a plain popup) with two children side by side.
class PaintCycle : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA info{};
        info.lpfnWndProc = PaintingProc;
        info.lpszClassName = kClass;
        info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ASSERT_NE(RegisterClassA(&info), 0);
    }
    void TearDown() override {
        qxwin::ResetWindowManager();
        UnregisterClassA(kClass, nullptr);
    }

    void Make(DWORD parentStyle, DWORD leftStyle = 0, DWORD leftExStyle = 0) {
        parent = CreateWindowExA(0, kClass, "Frame", parentStyle | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        left = CreateWindowExA(leftExStyle, kClass, "", WS_CHILD | WS_VISIBLE | leftStyle, 10, 10, 40, 20, parent, nullptr,
                               nullptr, nullptr);
        right = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 60, 10, 40, 20, parent, nullptr, nullptr, nullptr);
        qxwin::Pump();
    }

    static std::vector<const DrawOp*> DrawnSince(HWND window, size_t mark) {
        return qxwin::WindowDisplayList(window)->Since(mark);
    }

    HWND parent = nullptr, left = nullptr, right = nullptr;
};

std::vector<DrawKind> Kinds(const std::vector<const DrawOp*>& ops) {
    std::vector<DrawKind> kinds;
    for (const DrawOp* op : ops) kinds.push_back(op->kind);
    return kinds;
}

TEST_F(PaintCycle, APaintOfAWindowWithTwoChildrenRecordsTheParentFirstThenEachChild) {
    Make(WS_POPUP);
    size_t marks[] = {qxwin::MarkWindowDrawing(parent), qxwin::MarkWindowDrawing(left), qxwin::MarkWindowDrawing(right)};
    InvalidateRect(parent, nullptr, TRUE);
    ASSERT_TRUE(UpdateWindow(parent));

    std::vector<const DrawOp*> drawn[] = {DrawnSince(parent, marks[0]), DrawnSince(left, marks[1]), DrawnSince(right, marks[2])};
    for (const auto& ops : drawn) {
        ASSERT_EQ(Kinds(ops), (std::vector<DrawKind>{DrawKind::FillRect, DrawKind::Rectangle}));
        EXPECT_EQ(ops[0]->State().brush.log.lbColor, GetSysColor(COLOR_WINDOW));
    }
    // Each child's drawing comes after the parent's last operation.
    const size_t parentDone = qxwin::MarkWindowDrawing(parent);
    EXPECT_EQ(DrawnSince(left, parentDone), drawn[1]);
    EXPECT_EQ(DrawnSince(right, parentDone), drawn[2]);
    // A child's drawing reaches its own client area only.
    EXPECT_EQ(drawn[1][1]->State().clip, qxwin::Region(RECT{0, 0, 40, 20}));
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(parent, &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(right, &update, FALSE));
}

TEST_F(PaintCycle, BeginPaintErasesFirstWhileGetUpdateRectStillAnswers) {
    Make(WS_POPUP | WS_CLIPCHILDREN);
    RECT part{120, 40, 150, 60};
    InvalidateRect(parent, &part, TRUE);
    size_t mark = qxwin::MarkWindowDrawing(parent);
    qxwin::StartMessageTrace();
    UpdateWindow(parent);
    qxwin::StopMessageTrace();
    EXPECT_EQ(qxwin::TracedNames(parent), (std::vector<std::string>{"WM_PAINT", "WM_ERASEBKGND"}));
    EXPECT_TRUE(g_updateAnsweredInErase);
    EXPECT_TRUE(EqualRect(&g_updateSeenByErase, &part));
    EXPECT_TRUE(qxwin::TracedNames(left).empty()) << "a parent that clips its children leaves them alone";

    // The paint DC reaches the update rectangle only: the erase is clipped to it, and the
    // rectangle the paint draws outside it is not recorded.
    std::vector<const DrawOp*> drawn = DrawnSince(parent, mark);
    ASSERT_EQ(Kinds(drawn), (std::vector<DrawKind>{DrawKind::FillRect}));
    EXPECT_EQ(drawn[0]->State().clip, qxwin::Region(part));
}

TEST_F(PaintCycle, PaintStructTellsWhetherTheBackgroundStillNeedsErasing) {
    Make(WS_POPUP);
    SetClassLongPtrA(parent, GCLP_HBRBACKGROUND, 0);
    RECT part{0, 0, 20, 20};
    for (BOOL erase : {TRUE, FALSE}) {
        InvalidateRect(parent, &part, erase);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(parent, &paint);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(paint.fErase, erase) << "no class brush erased it";
        EXPECT_TRUE(EqualRect(&paint.rcPaint, &part));
        RECT update{};
        EXPECT_FALSE(GetUpdateRect(parent, &update, FALSE));
        EXPECT_TRUE(EndPaint(parent, &paint));
        EXPECT_EQ(ReleaseDC(parent, dc), 0) << "EndPaint released it";
    }
}

TEST_F(PaintCycle, RedrawOffStopsInvalidationAndClearsTheVisibleStyle) {
    Make(WS_POPUP);
    SendMessageA(parent, WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(GetWindowLongA(parent, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(left));
    InvalidateRect(parent, nullptr, TRUE);
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(parent, &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(left, &update, FALSE));

    size_t mark = qxwin::MarkWindowDrawing(parent);
    qxwin::StartMessageTrace();
    SendMessageA(parent, WM_SETREDRAW, TRUE, 0);
    qxwin::Pump();
    qxwin::StopMessageTrace();
    EXPECT_TRUE(GetWindowLongA(parent, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(qxwin::TracedNames(), (std::vector<std::string>{"WM_SETREDRAW"})) << "redraw on paints nothing";
    EXPECT_EQ(qxwin::MarkWindowDrawing(parent), mark);
}

struct RedrawCase {
    const char* name;
    DWORD parentStyle;
    UINT flags;
    bool parentUpdated;
    bool childUpdated;
};

TEST_F(PaintCycle, RedrawWindowFlagsChooseTheWindowsItReaches) {
    const RedrawCase cases[] = {
        {"a parent that does not clip covers its children", WS_POPUP, RDW_INVALIDATE, true, true},
        {"no children", WS_POPUP, RDW_INVALIDATE | RDW_NOCHILDREN, true, false},
        {"a clipping parent alone", WS_POPUP | WS_CLIPCHILDREN, RDW_INVALIDATE, true, false},
        {"all children of a clipping parent", WS_POPUP | WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true, true},
        {"painted at once", WS_POPUP, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW, false, false},
        {"validated", WS_POPUP, RDW_VALIDATE, false, false},
    };
    for (const RedrawCase& c : cases) {
        Make(c.parentStyle);
        InvalidateRect(parent, nullptr, FALSE);
        ValidateRect(parent, nullptr);
        ValidateRect(left, nullptr);
        if (c.flags & RDW_VALIDATE) InvalidateRect(parent, nullptr, FALSE);
        ASSERT_TRUE(RedrawWindow(parent, nullptr, nullptr, c.flags));
        RECT update{};
        EXPECT_EQ(GetUpdateRect(parent, &update, FALSE) != FALSE, c.parentUpdated) << c.name;
        EXPECT_EQ(GetUpdateRect(left, &update, FALSE) != FALSE, c.childUpdated) << c.name;
        qxwin::ResetWindowManager();
    }
}

TEST_F(PaintCycle, InvalidatingAParentPartReachesOnlyTheChildUnderIt) {
    Make(WS_POPUP);
    qxwin::Pump();
    RECT part{0, 0, 30, 100};
    HRGN region = CreateRectRgnIndirect(&part);
    ASSERT_TRUE(InvalidateRgn(parent, region, FALSE));
    DeleteObject(region);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(left, &update, FALSE));
    EXPECT_EQ(update.right, 20) << "the child's part under the region, in its own coordinates";
    EXPECT_FALSE(GetUpdateRect(right, &update, FALSE));
}

// A change of order shows what lay under a window: a child lowered under the one beside it
// draws again with the one now over it (which then lies on top of its drawing); raised over it,
// it draws again alone, where the cover lay; an order that stays, or one asked not to redraw,
// leaves everything as painted. (A child made later goes below those made before.)
TEST_F(PaintCycle, AChildRaisedOrLoweredRepaintsWhatTheNewOrderShows) {
    struct Case {
        const char* what;
        HWND insertAfter;
        UINT flags;
        bool leftRepaints, coverRepaints;
        RECT leftUpdate;  // when it repaints
    };
    Make(WS_POPUP);
    HWND cover = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 20, 10, 40, 20, parent, nullptr, nullptr, nullptr);
    qxwin::Pump();
    const Case cases[] = {
        {"lowered under the cover", HWND_BOTTOM, 0, true, true, {0, 0, 40, 20}},
        {"raised over it", HWND_TOP, 0, true, false, {10, 0, 40, 20}},
        {"already on top", HWND_TOP, 0, false, false, {}},
        {"lowered without redrawing", HWND_BOTTOM, SWP_NOREDRAW, false, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(SetWindowPos(left, test.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | test.flags));
        RECT update{};
        EXPECT_EQ(GetUpdateRect(left, &update, FALSE) != FALSE, test.leftRepaints);
        if (test.leftRepaints) {
            EXPECT_TRUE(EqualRect(&update, &test.leftUpdate)) << update.left << "," << update.top << "-" << update.right << "," << update.bottom;
        }
        EXPECT_EQ(GetUpdateRect(cover, &update, FALSE) != FALSE, test.coverRepaints);
        EXPECT_FALSE(GetUpdateRect(right, &update, FALSE)) << "it overlaps neither";
        qxwin::Pump();
    }
}

// A menu bar put in the place of another leaves the client area where it was: the frame paints
// its bar again and the children keep what they drew; a bar taken away moves the client area,
// which paints again whole.
TEST_F(PaintCycle, AMenuBarReplacedRepaintsTheFrameAloneAndOneTakenAwayTheClientToo) {
    Make(WS_OVERLAPPEDWINDOW);
    HMENU first = CreateMenu(), second = CreateMenu();
    AppendMenuA(first, MF_STRING, 1, "&File");
    AppendMenuA(second, MF_STRING, 2, "&Edit");
    ASSERT_TRUE(SetMenu(parent, first));
    qxwin::Pump();
    static int framesPainted;
    static WNDPROC original;
    framesPainted = 0;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_NCPAINT) ++framesPainted;
        return CallWindowProcA(original, h, m, w, l);
    })));
    struct Step {
        const char* what;
        HMENU bar;
        bool clientRepaints;
    };
    const Step steps[] = {{"another bar", second, false}, {"no bar", nullptr, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        framesPainted = 0;
        ASSERT_TRUE(SetMenu(parent, step.bar));
        RECT update{};
        EXPECT_EQ(GetUpdateRect(left, &update, FALSE) != FALSE, step.clientRepaints);
        EXPECT_EQ(GetUpdateRect(parent, &update, FALSE) != FALSE, step.clientRepaints);
        qxwin::Pump();
        EXPECT_GE(framesPainted, 1) << "the frame paints its bar";
    }
    SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    DestroyMenu(first);
    DestroyMenu(second);
}

// Where a child lies after it moves (also far away, at negative places, millions of pixels out,
// or wide) is where an invalidated part of its parent reaches it.
TEST_F(PaintCycle, InvalidatingAParentPartReachesAChildWhereItLiesNow) {
    struct Case {
        const char* name;
        RECT moveTo;  // the left child's new rectangle
        RECT part;    // invalidated in the parent
        bool reached;
    };
    const Case cases[] = {
        {"the new place", {500, 300, 540, 320}, {510, 305, 520, 310}, true},
        {"the old place", {500, 300, 540, 320}, {10, 10, 50, 30}, false},
        {"a negative place", {-150, -90, 15, 15}, {0, 0, 5, 5}, true},
        {"a wide child, far corner", {0, 0, 2000, 1500}, {1900, 1400, 1950, 1450}, true},
        {"a large child short of wide, far corner", {0, 0, 250, 250}, {245, 245, 250, 250}, true},
        {"a line of text high, its last pixel", {31, 63, 97, 75}, {96, 74, 97, 75}, true},
        {"a line of text high, just past it", {31, 63, 97, 75}, {97, 64, 128, 96}, false},
        {"touching only the edge", {100, 100, 150, 150}, {150, 100, 160, 150}, false},
        {"millions of pixels out", {3000000, 2500000, 3000040, 2500020}, {3000010, 2500005, 3000020, 2500010}, true},
        {"far out, the part farther", {3000000, 10, 3000040, 30}, {5000000, 15, 5000010, 20}, false},
        {"millions of pixels before", {-4000000, 10, -3999960, 30}, {-3999990, 15, -3999980, 20}, true},
        {"across two million pixels", {2097100, 10, 2097200, 30}, {2097190, 15, 2097195, 20}, true},
    };
    for (const Case& c : cases) {
        Make(WS_POPUP);
        MoveWindow(left, c.moveTo.left, c.moveTo.top, c.moveTo.right - c.moveTo.left, c.moveTo.bottom - c.moveTo.top,
                   FALSE);
        qxwin::Pump();
        RedrawWindow(parent, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        RedrawWindow(parent, &c.part, nullptr, RDW_INVALIDATE);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(left, &update, FALSE) != FALSE, c.reached) << c.name;
        EXPECT_FALSE(GetUpdateRect(right, &update, FALSE)) << c.name;
        qxwin::ResetWindowManager();
    }
}

TEST_F(PaintCycle, WindowDCsReachTheVisiblePartOfTheWindow) {
    Make(WS_POPUP);
    HWND above = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 30, 0, 40, 40, parent, nullptr, nullptr, nullptr);
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowLongA(left, GWL_STYLE, GetWindowLongA(left, GWL_STYLE) | WS_CLIPSIBLINGS);
    qxwin::Pump();

    HDC dc = GetDC(left);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20) << "the sibling above covers the rest";
    EXPECT_EQ(ReleaseDC(right, dc), 0) << "not that window's DC";
    EXPECT_EQ(ReleaseDC(left, dc), 1);

    HDC parentClip = GetDCEx(left, nullptr, DCX_PARENTCLIP | DCX_CACHE);
    GetClipBox(parentClip, &box);
    RECT parentClient{-10, -10, 190, 90};
    EXPECT_TRUE(EqualRect(&box, &parentClient)) << "the parent's client area, from the child's corner";
    EXPECT_EQ(qxwin::DisplayListOf(parentClip), qxwin::WindowDisplayList(parent));
    ReleaseDC(left, parentClip);

    ShowWindow(parent, SW_HIDE);
    dc = GetDC(left);
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION) << "a hidden window shows nothing";
    ReleaseDC(left, dc);
}

// The DC of a window's frame reaches the part of the frame that shows: the ring round the client
// area, less a sibling above that the window clips and what lies past its parent's edge,
// nothing for a window without a frame.
TEST_F(PaintCycle, TheFrameDCReachesTheFrameThatShows) {
    struct Case {
        const char* name;
        DWORD leftStyle, leftExStyle;
        POINT leftAt;                    // in the parent (200x100), `left` being 40x20
        std::optional<RECT> siblingAbove;  // in the parent
        RECT client;                     // of `left`, in its window coordinates
        std::optional<RECT> shown;       // of `left`'s window rectangle, when not all of it
    };
    const RECT outer{0, 0, 40, 20}, border{1, 1, 39, 19}, edge{2, 2, 38, 18};
    const Case kCases[] = {
        {"alone", WS_BORDER, 0, {10, 10}, std::nullopt, border, std::nullopt},
        {"under a sibling", WS_BORDER | WS_CLIPSIBLINGS, 0, {10, 10}, RECT{30, 0, 70, 40}, border, std::nullopt},
        {"under a sibling's corner", WS_BORDER | WS_CLIPSIBLINGS, 0, {10, 10}, RECT{45, 25, 85, 65}, border, std::nullopt},
        {"a pixel past its parent's edge", 0, WS_EX_CLIENTEDGE, {161, 10}, std::nullopt, edge, RECT{0, 0, 39, 20}},
        {"its client edge alone shown", 0, WS_EX_CLIENTEDGE, {198, 10}, std::nullopt, edge, RECT{0, 0, 2, 20}},
        {"no frame", 0, 0, {10, 10}, std::nullopt, outer, std::nullopt},
    };
    for (const Case& test : kCases) {
        Make(WS_POPUP, test.leftStyle, test.leftExStyle);
        SetWindowPos(left, nullptr, test.leftAt.x, test.leftAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        qxwin::Region reached = qxwin::Region::Frame(outer, test.client);
        if (test.shown) reached = reached.Intersect(qxwin::Region(*test.shown));
        if (test.siblingAbove) {
            const RECT& at = *test.siblingAbove;
            HWND above = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, at.left, at.top, at.right - at.left,
                                         at.bottom - at.top, parent, nullptr, nullptr, nullptr);
            SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            reached = qxwin::Region::Combine(reached, qxwin::Region(qxwin::RectOffset(at, -test.leftAt.x, -test.leftAt.y)), RGN_DIFF);
        }
        qxwin::Pump();
        const size_t mark = qxwin::MarkWindowDrawing(left);
        HDC dc = qxwin::OpenFrameDC(left);
        FillRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(left, dc);
        const std::vector<const DrawOp*> drawn = DrawnSince(left, mark);
        if (reached.Empty()) {
            EXPECT_TRUE(drawn.empty()) << test.name;
        } else {
            ASSERT_EQ(drawn.size(), 1u) << test.name;
            EXPECT_EQ(drawn[0]->State().clip, reached) << test.name;
        }
        DestroyWindow(parent);
    }
}

// What a window's DC reaches follows every change of the windows round it, however many DCs
// the window opened before the change: `cover` is a sibling that clips `left` (10,10 40x20)
// once a case's change is made.
TEST_F(PaintCycle, WindowDCsFollowEachChangeOfTheWindowsRoundThem) {
    struct Case {
        const char* name;
        RECT coverAt;       // the sibling's place before the change, in the parent
        bool coverShown;
        bool coverOnTop;
        std::function<void(HWND parent, HWND left, HWND cover)> change;
        RECT boxBefore, boxAfter;  // in the DC's coordinates
        int kindAfter;
    };
    const RECT whole{0, 0, 40, 20};
    const Case cases[] = {
        {"a sibling moved over it", {100, 60, 140, 80}, true, true,
         [](HWND, HWND, HWND cover) { MoveWindow(cover, 30, 0, 40, 40, FALSE); }, whole, {0, 0, 20, 20}, SIMPLEREGION},
        {"a hidden sibling shown over it", {30, 0, 70, 40}, false, true,
         [](HWND, HWND, HWND cover) { ShowWindow(cover, SW_SHOWNA); }, whole, {0, 0, 20, 20}, SIMPLEREGION},
        {"a sibling raised above it", {30, 0, 70, 40}, true, false,
         [](HWND, HWND, HWND cover) { SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
         whole, {0, 0, 20, 20}, SIMPLEREGION},
        {"the sibling over it destroyed", {30, 0, 70, 40}, true, true, [](HWND, HWND, HWND cover) { DestroyWindow(cover); },
         {0, 0, 20, 20}, whole, SIMPLEREGION},
        {"its clipping style taken away", {30, 0, 70, 40}, true, true,
         [](HWND, HWND left, HWND) { SetWindowLongA(left, GWL_STYLE, GetWindowLongA(left, GWL_STYLE) & ~WS_CLIPSIBLINGS); },
         {0, 0, 20, 20}, whole, SIMPLEREGION},
        {"the parent made narrower", {100, 60, 140, 80}, true, true,
         [](HWND parent, HWND, HWND) { MoveWindow(parent, 0, 0, 30, 100, FALSE); }, whole, {0, 0, 20, 20}, SIMPLEREGION},
        {"a window over the parent shown over it", {100, 60, 140, 80}, true, true,
         [](HWND, HWND, HWND) { CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 30, 0, 40, 40, nullptr, nullptr, nullptr, nullptr); },
         whole, {0, 0, 20, 20}, SIMPLEREGION},
        {"moved itself under a corner of the sibling", {100, 60, 140, 80}, true, true,
         [](HWND, HWND left, HWND) { MoveWindow(left, 80, 50, 40, 20, FALSE); }, whole, whole, COMPLEXREGION},
    };
    for (const Case& c : cases) {
        Make(WS_POPUP, WS_CLIPSIBLINGS);
        HWND cover = CreateWindowExA(0, kClass, "", WS_CHILD | (c.coverShown ? WS_VISIBLE : 0), c.coverAt.left, c.coverAt.top,
                                     c.coverAt.right - c.coverAt.left, c.coverAt.bottom - c.coverAt.top, parent, nullptr, nullptr, nullptr);
        SetWindowPos(cover, c.coverOnTop ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        qxwin::Pump();
        auto clipBox = [&](RECT* box) {
            HDC dc = GetDC(left);
            int kind = GetClipBox(dc, box);
            ReleaseDC(left, dc);
            return kind;
        };
        RECT box{};
        for (int i = 0; i < 3; ++i) {
            clipBox(&box);
            EXPECT_TRUE(EqualRect(&box, &c.boxBefore)) << c.name << ": before, DC " << i;
        }
        c.change(parent, left, cover);
        EXPECT_EQ(clipBox(&box), c.kindAfter) << c.name;
        EXPECT_TRUE(EqualRect(&box, &c.boxAfter)) << c.name << ": " << box.left << "," << box.top << "-" << box.right << "," << box.bottom;
        qxwin::ResetWindowManager();
    }
}

// A child's DCs follow its parent's place on the screen, however many DCs the child opened
// before: the parent (0,0 200x100, the child at 10,10 40x20 in it) moves or grows a frame, and
// the child slides under a window above the parent (0,200 200x100).
TEST_F(PaintCycle, WindowDCsFollowTheParentsPlace) {
    struct Case {
        const char* name;
        std::function<void(HWND parent)> change;
        RECT boxAfter;  // in the DC's coordinates
    };
    const Case cases[] = {
        {"moved down", [](HWND parent) { SetWindowPos(parent, nullptr, 0, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, {0, 0, 40, 10}},
        {"moved down, then its frame made thicker", [](HWND parent) {
             SetWindowPos(parent, nullptr, 0, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
             SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) | WS_BORDER);
             SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
         }, {0, 0, 40, 9}},
    };
    for (const Case& c : cases) {
        Make(WS_POPUP);
        HWND above = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 200, 200, 100, nullptr, nullptr, nullptr, nullptr);
        SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        qxwin::Pump();
        RECT box{};
        for (int i = 0; i < 3; ++i) {
            HDC dc = GetDC(left);
            GetClipBox(dc, &box);
            ReleaseDC(left, dc);
            EXPECT_EQ(box.bottom, 20) << c.name << ": before, DC " << i;
        }
        c.change(parent);
        HDC dc = GetDC(left);
        EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION) << c.name;
        ReleaseDC(left, dc);
        EXPECT_TRUE(EqualRect(&box, &c.boxAfter)) << c.name << ": " << box.left << "," << box.top << "-" << box.right << "," << box.bottom;
        qxwin::ResetWindowManager();
    }
}

// A window out of its parent's view draws through DCs that reach nothing and read nothing; once
// moved into view it paints what it draws.
TEST_F(PaintCycle, AWindowOutOfViewDrawsNothingUntilMovedIntoView) {
    Make(WS_POPUP);
    HWND far = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 300, 10, 40, 20, parent, nullptr, nullptr, nullptr);
    qxwin::Pump();
    HDC dc = GetDC(far);
    const RECT box{0, 0, 10, 10};
    EXPECT_NE(FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    EXPECT_TRUE(qxwin::DisplayListOf(dc)->Ops().empty());
    ReleaseDC(far, dc);

    MoveWindow(far, 100, 50, 40, 20, TRUE);
    qxwin::Pump();
    EXPECT_EQ(qxwin::RenderWindow(parent).At(101, 51), RGB(0, 0, 0)) << "the corner of the rectangle it paints";
    EXPECT_EQ(qxwin::RenderWindow(parent).At(101, 51), qxwin::RenderWindow(parent).At(61, 11)) << "as its sibling in view paints";
}

// DCs opened in turn on more windows than are kept at once, falling on one another's entries,
// each reach their own window's visible part: 40 siblings in a row that clip their siblings, each
// under the one before it over its left half; every fourth clips its children and has one over
// its right quarter.
TEST_F(PaintCycle, DCsOpenedInTurnOnManyWindowsEachReachTheirOwnVisiblePart) {
    constexpr int kCount = 40;
    // The windows whose DCs are opened, in order: each window twice; taken in turn, another
    // window's DC comes between a window's two.
    auto inTurn = [](std::function<int(int)> partner) {
        std::vector<int> order;
        for (int i = 0; i < kCount / 2; ++i) order.insert(order.end(), {i, partner(i), i, partner(i)});
        return order;
    };
    std::vector<int> oneAfterAnother;
    for (int i = 0; i < kCount; ++i) oneAfterAnother.insert(oneAfterAnother.end(), {i, i});
    struct Case {
        const char* name;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"one after another", oneAfterAnother},
        {"in turn with the one half a row on", inTurn([](int i) { return i + kCount / 2; })},
        {"in turn from both ends", inTurn([](int i) { return kCount - 1 - i; })},
    };
    for (const Case& c : cases) {
        HWND row = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
        std::vector<HWND> windows;
        std::vector<RECT> expected;
        for (int i = 0; i < kCount; ++i) {
            const bool parentOfOne = i % 4 == 3;
            windows.push_back(CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (parentOfOne ? WS_CLIPCHILDREN : 0),
                                              i * 8, 0, 16, 20, row, nullptr, nullptr, nullptr));
            if (parentOfOne) CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 12, 0, 4, 20, windows.back(), nullptr, nullptr, nullptr);
            expected.push_back(RECT{i == 0 ? 0 : 8, 0, parentOfOne ? 12 : 16, 20});
        }
        qxwin::Pump();
        for (size_t n = 0; n < c.order.size(); ++n) {
            const int i = c.order[n];
            HDC dc = GetDC(windows[i]);
            RECT box{};
            GetClipBox(dc, &box);
            ReleaseDC(windows[i], dc);
            EXPECT_TRUE(EqualRect(&box, &expected[i])) << c.name << ": window " << i << ", DC " << n << ": " << box.left << "-" << box.right;
        }
        qxwin::ResetWindowManager();
    }
}

// Each repaint erases what it repaints, so what the earlier paints drew there is dropped: after
// many repaints, whole or in part, the window keeps what its last paints show, and its
// picture is the one it had after the first.
TEST_F(PaintCycle, RepaintingAWindowManyTimesKeepsOnePaintsWorthOfDrawing) {
    struct Case {
        const char* name;
        std::optional<RECT> part;  // invalidated each time; none: the whole window
        DWORD style, exStyle;      // of the repainted child
        UINT frame;                // RDW_FRAME to repaint its border too
        size_t most;
    };
    // An erase and a rectangle, for the whole and for the part; with a frame, its border too.
    const Case cases[] = {{"whole", std::nullopt, 0, 0, 0, 4},
                          {"a part", RECT{20, 0, 40, 20}, 0, 0, 0, 4},
                          {"whole with a border", std::nullopt, WS_BORDER, 0, RDW_FRAME, 5},
                          {"a part with a sunken edge", RECT{20, 0, 40, 20}, 0, WS_EX_CLIENTEDGE, RDW_FRAME, 5}};
    for (const Case& c : cases) {
        Make(WS_OVERLAPPEDWINDOW, c.style, c.exStyle);
        qxwin::Image first = qxwin::RenderWindow(parent);
        size_t kept = 0;
        for (int i = 0; i < 1000; ++i) {
            const RECT* part = c.part ? &*c.part : nullptr;
            if (c.frame != 0) RedrawWindow(left, part, nullptr, RDW_INVALIDATE | RDW_ERASE | c.frame);
            else InvalidateRect(left, part, TRUE);
            UpdateWindow(left);
            if (i == 1) kept = qxwin::WindowDisplayList(left)->Ops().size();
        }
        EXPECT_EQ(qxwin::WindowDisplayList(left)->Ops().size(), kept) << c.name;
        EXPECT_LE(kept, c.most) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(qxwin::RenderWindow(parent), first)) << c.name;
        qxwin::ResetWindowManager();
    }
}

size_t OpsKept(const std::vector<HWND>& windows) {
    size_t kept = 0;
    for (HWND window : windows) kept += qxwin::WindowDisplayList(window)->Ops().size();
    return kept;
}

// A framed parent that clips its children, with 1,000 children on a grid that runs past its
// client area (those out of sight draw with an empty clip), every tenth overlapped by the next
// (those draw with a clip of more than one rectangle), repainted many times: whole with its
// frame, in a part, or with small marks drawn over the parent through GetDC and erased again
// (as selection handles are). The parent and its children keep what their last paints show.
TEST_F(PaintCycle, RepaintingAParentOfManyChildrenKeepsOnePaintsWorthOfDrawing) {
    struct Case {
        const char* name;
        std::function<void(HWND parent)> repaint;
    };
    const RECT part{100, 50, 300, 200};
    const Case cases[] = {
        {"whole", [](HWND parent) {
             RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
         }},
        {"a part", [&](HWND parent) {
             RedrawWindow(parent, &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
         }},
        {"marks", [&](HWND parent) {
             RedrawWindow(parent, &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
             HDC dc = GetDC(parent);
             for (LONG x = part.left; x < part.right; x += 30) {
                 RECT mark{x, part.top + 2, x + 6, part.top + 8};
                 FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             }
             ReleaseDC(parent, dc);
         }},
    };
    for (const Case& c : cases) {
        HWND parent = CreateWindowExA(0, kClass, "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr, nullptr, nullptr);
        std::vector<HWND> windows{parent};
        for (int i = 0; i < 1000; ++i) {
            int x = (i % 40) * 24 + (i % 10 == 1 ? -8 : 0), y = (i / 40) * 24;
            windows.push_back(CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, 20, 20, parent,
                                              nullptr, nullptr, nullptr));
        }
        UpdateWindow(parent);
        c.repaint(parent);
        qxwin::Image first = qxwin::RenderWindow(parent);
        size_t kept = 0;
        for (int i = 0; i < 20; ++i) {
            c.repaint(parent);
            if (i == 0) kept = OpsKept(windows);
        }
        EXPECT_EQ(OpsKept(windows), kept) << c.name;
        EXPECT_LE(qxwin::WindowDisplayList(parent)->Ops().size(), 40u) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(qxwin::RenderWindow(parent), first)) << c.name;
        qxwin::ResetWindowManager();
    }
}

TEST_F(PaintCycle, TheFrameIsRepaintedWithANewCaptionAndNothingElse) {
    Make(WS_OVERLAPPEDWINDOW);
    size_t mark = qxwin::MarkWindowDrawing(parent);
    SetWindowTextA(parent, "Renamed");
    qxwin::Pump();
    std::vector<const DrawOp*> captions = qxwin::WindowDisplayList(parent)->Since(
        mark, [](const DrawOp& op) { return op.kind == DrawKind::FormattedText; });
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0]->Text(), "Renamed");
    EXPECT_TRUE(qxwin::WindowDisplayList(parent)->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Rectangle; }).empty());
}

TEST_F(PaintCycle, TheFrameShowsItsCaptionButtonsAndScrollArrows) {
    struct Case {
        DWORD style;
        size_t arrows;       // one filled triangle per scroll arrow
        size_t buttonEdges;  // a raised box per caption button and scroll part
    };
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, 3},                             // close, maximize, minimize
        {WS_CAPTION | WS_SYSMENU | WS_VSCROLL, 2, 1 + 2 + 1},    // close; two arrows and the thumb
        {WS_CAPTION | WS_HSCROLL | WS_VSCROLL, 4, 4 + 2},        // no system menu: no buttons
    };
    for (const Case& c : cases) {
        Make(c.style);
        SetScrollRange(parent, SB_VERT, 0, 10, FALSE);
        SetScrollRange(parent, SB_HORZ, 0, 10, FALSE);
        size_t mark = qxwin::MarkWindowDrawing(parent);
        RedrawWindow(parent, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        const qxwin::DisplayList* list = qxwin::WindowDisplayList(parent);
        EXPECT_EQ(list->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Polygon; }).size(), c.arrows) << c.style;
        size_t raised = list->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Edge && op.Edge() == EDGE_RAISED; }).size();
        EXPECT_GE(raised, c.buttonEdges) << c.style;
        DestroyWindow(parent);
    }
}

TEST_F(PaintCycle, ASnapshotDecodesToTheWindowsSizeWithItsFrameAndWhatItsChildrenDrew) {
    Make(WS_OVERLAPPEDWINDOW);
    HDC dc = GetDC(left);
    RECT all{0, 0, 40, 20};
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(left, dc);

    const qxtest::TemporaryDirectory folder;
    const std::string path = (folder / "snapshot.png").string();
    ASSERT_TRUE(qxwin::SnapshotWindow(parent, path.c_str()));
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << png.message;
    EXPECT_EQ(png.width, 200u);
    EXPECT_EQ(png.height, 100u);
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << png.message;
    std::remove(path.c_str());
    auto at = [&](POINT p) { return RGB(pixels[(p.y * 200 + p.x) * 3], pixels[(p.y * 200 + p.x) * 3 + 1], pixels[(p.y * 200 + p.x) * 3 + 2]); };

    POINT client{};
    ClientToScreen(parent, &client);
    RECT window{};
    GetWindowRect(parent, &window);
    POINT inLeft{client.x - window.left + 10 + 30, client.y - window.top + 10 + 15};
    EXPECT_EQ(at(inLeft), RGB(200, 0, 0));
    POINT caption{100, GetSystemMetrics(SM_CYFRAME) + 2};
    EXPECT_EQ(at(caption), GetSysColor(GetActiveWindow() == parent ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    POINT rectangleCorner{client.x - window.left + 1, client.y - window.top + 1};
    EXPECT_EQ(at(rectangleCorner), RGB(0, 0, 0)) << "the parent's own painting";
}

}  // namespace
