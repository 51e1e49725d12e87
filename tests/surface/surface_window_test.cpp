/*
 * Drives a surface window with window messages and direct calls, then reads back what they left:
 * frame sizes, scroll ranges, recorded pixels, class cursors, queued commands, reference counts
 * and update rectangles. The base fixture supplies the surface, its layout view, the painter and
 * the main object, whose fields the tests set before they send a message. Windows keep their state
 * from one table row to the next, so the loops flush painting, drain queues, empty the selection
 * or shrink the window in between. Drawing is checked by taking a mark, forcing the paint and
 * reading the display list since that mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/invalidate_arguments.h"
#include "framework/painter/command_ids.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "surface/objects/object_root.h"
#include "surface/paint_surface.h"
#include "surface/surface_objects.h"
#include "tests/support/surface_fixture.h"

namespace {

using qxtest::SurfaceTest;

class SurfaceWindowTest : public SurfaceTest {
protected:
    // MoveWindow sends its size messages before it returns, so the frame size they leave in the
    // main object can be read straight after. A move to the size the window already has brings no
    // WM_SIZE, and the values read would be those of an earlier call.
    SIZE OuterSizeAfter(int width, int height) {
        MoveWindow(surface, 0, 0, width, height, TRUE);
        return SIZE{main->Main().FrameWidth, main->Main().FrameHeight};
    }
    // The pixels the grid dots were set at since the mark, in drawing order.
    std::vector<POINT> DotsSince(size_t mark) {
        std::vector<POINT> dots;
        for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(surface)->Since(
                 mark, [](const qxwin::DrawOp& drawn) { return drawn.kind == qxwin::DrawKind::SetPixel; }))
            dots.push_back(op->Points().front());
        return dots;
    }
    // The WM_COMMAND ids waiting in the window's queue (taken out).
    std::vector<UINT> PostedCommands(HWND window) {
        std::vector<UINT> commands;
        MSG message{};
        // Both ends of the filter are WM_COMMAND, so other messages stay queued. The commands
        // taken here are never dispatched to a window procedure.
        while (PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(LOWORD(message.wParam));
        return commands;
    }
    std::string StyleBarText() {
        char text[64] = {};
        GetWindowTextA(QXSYS_GetStyleBarItemWindow(Context(), painter->PainterWindow, 600), text, sizeof text);
        return text;
    }
};

TEST_F(SurfaceWindowTest, TheOuterSizeAddsEachFramePartOfThePaintedWindow) {
    // Unequal values let a wrong sum point to the metric behind it. The border and edge metrics
    // are not set here; the sums expected below count 1 and 2 pixels a side for them.
    const struct {
        int index;
        int value;
    } kMetrics[] = {{SM_CXFRAME, 4}, {SM_CYFRAME, 5}, {SM_CYCAPTION, 19}, {SM_CYSMCAPTION, 15},
                    {SM_CYHSCROLL, 16}, {SM_CXVSCROLL, 17}, {SM_CYMENU, 20}};
    for (const auto& metric : kMetrics) qxwin::SetSystemMetric(metric.index, metric.value);
    // A thick frame counts on both sides: 2 * 4 = 8 across and 2 * 5 = 10 down. WS_CAPTION
    // contains the WS_BORDER bit, so a caption adds the border's 2 and its own height less one: 2
    // + 19 - 1 = 20, or 2 + 15 - 1 = 16 for a tool window. A form painter adds nothing, whatever
    // the styles.
    const struct {
        const char* part;
        DWORD style;
        DWORD exStyle;
        DWORD kinds;
        UINT painterKind;
        SIZE added;
        DWORD hasMenu = 0;
    } kCases[] = {
        {"thick frame", WS_THICKFRAME, 0, 0, QXWS_PAINTER_WINDOW, {8, 10}},
        {"border", WS_BORDER, 0, 0, QXWS_PAINTER_WINDOW, {2, 2}},
        {"border of an external user object", WS_BORDER, 0, QXWS_FRAME_EXTERNAL_VISUAL, QXWS_PAINTER_WINDOW, {0, 0}},
        {"caption", WS_CAPTION, 0, 0, QXWS_PAINTER_WINDOW, {2, 2 + 19 - 1}},
        {"tool window caption", WS_CAPTION, WS_EX_TOOLWINDOW, 0, QXWS_PAINTER_WINDOW, {2, 2 + 15 - 1}},
        {"horizontal scroll bar", WS_HSCROLL, 0, 0, QXWS_PAINTER_WINDOW, {0, 16}},
        {"vertical scroll bar", WS_VSCROLL, 0, 0, QXWS_PAINTER_WINDOW, {17, 0}},
        {"client edge", 0, WS_EX_CLIENTEDGE, 0, QXWS_PAINTER_WINDOW, {4, 4}},
        {"menu bar", 0, 0, 0, QXWS_PAINTER_WINDOW, {0, 20}, 1},
        {"all in a form painter", WS_THICKFRAME | WS_CAPTION | WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, 0,
         QXWS_PAINTER_FORM, {0, 0}, 1},
    };
    for (const auto& c : kCases) {
        main->Main().FrameStyle = c.style;
        main->Main().FrameExStyle = c.exStyle;
        main->FrameFlags = c.kinds;
        main->Main().HasMenu = c.hasMenu;
        painter->PainterKind = c.painterKind;
        SIZE outer = OuterSizeAfter(200, 100);
        EXPECT_EQ(outer.cx, 200 + c.added.cx) << c.part;
        EXPECT_EQ(outer.cy, 100 + c.added.cy) << c.part;
        // The opening's client size takes the outer size back (its caption correction follows the
        // nonclient metrics, and it counts an external user object's border).
        if (c.painterKind != QXWS_PAINTER_FORM && (c.style & WS_CAPTION) != WS_CAPTION && c.kinds == 0) {
            LONG height = 0, width = 0;
            // Height is the first out argument, width the second. In the thick frame row the
            // stored 208 by 110 must come back as 200 by 100.
            QXWS_GetMainObjectSize(main, &height, &width);
            EXPECT_EQ(width, 200) << c.part;
            EXPECT_EQ(height, 100) << c.part;
        }
        // Shrinks the surface so that the next row's 200 by 100 is a real change of size; without
        // it no size message would come and the new styles would go uncounted.
        OuterSizeAfter(10, 10);
    }
}

TEST_F(SurfaceWindowTest, TheLayoutViewScrollsOverTheSurfaceInQuarterThumbUnits) {
    OuterSizeAfter(1000, 400);
    // Starting at -1 proves that the call wrote the 0 expected as minimum.
    int minimum = -1, maximum = -1;
    GetScrollRange(view_, SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    // A unit is 4 pixels here: 1000 pixels make 250 units, and the height of 400 makes 100.
    EXPECT_EQ(maximum, 250);
    GetScrollRange(view_, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(maximum, 100);
    // A surface narrower than one unit leaves the range as it was.
    OuterSizeAfter(3, 400);
    GetScrollRange(view_, SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(maximum, 250);
}

TEST_F(SurfaceWindowTest, GridDotsStartAtTheFirstGridLineOfTheUpdate) {
    painter->GridShow = 1;
    MoveWindow(surface, 0, 0, 40, 24, TRUE);
    UpdateWindow(surface);
    const struct {
        RECT update;
        POINT first;
    } kCases[] = {
        {{0, 0, 40, 24}, {8, 8}},
        {{21, 3, 40, 24}, {24, 8}},  // the dots of the grid line at 16 lie outside the update: not recorded
    };
    for (const auto& c : kCases) {
        size_t mark = qxwin::MarkWindowDrawing(surface);
        InvalidateRect(surface, &c.update, TRUE);
        // Paints at once and empties the update region. InvalidateRect adds to that region, so a
        // rectangle still pending would join the next row's and move its first dot.
        UpdateWindow(surface);
        std::vector<POINT> dots = DotsSince(mark);
        ASSERT_FALSE(dots.empty());
        EXPECT_EQ(dots.front().x, c.first.x);
        EXPECT_EQ(dots.front().y, c.first.y);
        for (POINT dot : dots) {
            EXPECT_NE(dot.x, 0);
            EXPECT_NE(dot.y, 0);
            EXPECT_LT(dot.x, 40);
            EXPECT_LT(dot.y, 24);
        }
    }
    painter->GridShow = 0;
    size_t mark = qxwin::MarkWindowDrawing(surface);
    // Setting GridShow invalidates nothing, so the window is invalidated by hand; the empty list
    // then comes from a paint that drew no dots, not from a missing paint.
    InvalidateRect(surface, kWholeClientArea, kEraseBackground);
    UpdateWindow(surface);
    EXPECT_TRUE(DotsSince(mark).empty());
}

TEST_F(SurfaceWindowTest, TheRightAndBottomEdgesShowSizingCursorsOnBothClasses) {
    RECT bounds{};
    // WM_NCHITTEST takes screen coordinates, which GetWindowRect returns. Right and bottom are
    // exclusive, hence the - 1 for the last column and row.
    GetWindowRect(surface, &bounds);
    // The inner point comes last, after the sizing cursors were set, so it also shows that the
    // cross and the arrow are put back. Where client is false the hit code is left unchecked.
    const struct {
        POINT point;
        LPCSTR surfaceCursor;
        LPCSTR viewCursor;
        bool client;
    } kCases[] = {
        {{bounds.right - 1, bounds.bottom - 1}, IDC_SIZENWSE, IDC_SIZENWSE, true},
        {{bounds.right - 1, bounds.top + 10}, IDC_SIZEWE, IDC_SIZEWE, true},
        {{bounds.left + 10, bounds.bottom - 1}, IDC_SIZENS, IDC_SIZENS, true},
        {{bounds.left + 10, bounds.top + 10}, IDC_CROSS, IDC_ARROW, false},
    };
    for (const auto& c : kCases) {
        // The hit test is what changes the cursors, and it does so in the window classes, so it
        // must be sent before the class values are read.
        LRESULT hit = SendMessageA(surface, WM_NCHITTEST, 0, MAKELPARAM(c.point.x, c.point.y));
        if (c.client) {
            EXPECT_EQ(hit, HTCLIENT);
        }
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(surface, GCLP_HCURSOR)), LoadCursorA(nullptr, c.surfaceCursor));
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(view_, GCLP_HCURSOR)), LoadCursorA(nullptr, c.viewCursor));
    }
}

TEST_F(SurfaceWindowTest, KeysPostPropertiesToTheFrameAndDeleteToThePainter) {
    CQXWS_Object* control = AddObject(QXWS_ATTR_VISIBLE, false);
    // Return with nothing selected asks the frame for the properties, Delete needs a selection,
    // and in tab order mode neither key posts a command.
    const struct {
        UINT key;
        bool selected;
        UINT tabOrder;
        std::vector<UINT> frame;
        std::vector<UINT> painterWindow;
    } kCases[] = {
        {VK_RETURN, false, 0, {QXWS_CMD_PROPERTIES}, {}},
        {VK_DELETE, false, 0, {}, {}},
        {VK_DELETE, true, 0, {}, {QXWS_CMD_DELETE}},
        {VK_RETURN, true, 1, {}, {}},
        {VK_DELETE, true, 1, {}, {}},
    };
    for (const auto& c : kCases) {
        if (c.selected) QXVM_ListAppend(painter->SelectionList, control);
        painter->TabOrderMode = c.tabOrder;
        SendMessageA(surface, WM_KEYDOWN, c.key, 0);
        // The painter window's queue first: the frame's also holds what its descendants got.
        EXPECT_EQ(PostedCommands(painter->PainterWindow), c.painterWindow) << c.key;
        EXPECT_EQ(PostedCommands(Context()->FrameWindow), c.frame) << c.key;
        // Empties the selection for the next row; this also runs in rows that selected nothing.
        QXVM_ListFirst(painter->SelectionList);
        QXVM_ListRemove(painter->SelectionList);
    }
    painter->TabOrderMode = 0;
}

TEST_F(SurfaceWindowTest, ACharacterReachesTheStyleBarOnlyForOneTextControl) {
    CQXWS_Object* text = AddObject(QXWS_ATTR_VISIBLE | QXWS_ATTR_OWN_TEXT, false);
    CQXWS_Object* other = AddObject(QXWS_ATTR_VISIBLE | QXWS_ATTR_OWN_TEXT, false);
    CQXWS_Object* plain = AddObject(QXWS_ATTR_VISIBLE, false);
    const struct {
        const char* selection;
        std::vector<CQXWS_Object*> selected;
        const char* expected;
    } kCases[] = {
        {"one static text", {text}, "a"},
        {"two controls", {text, other}, "xyz"},
        {"a control without text", {plain}, "xyz"},
        {"nothing", {}, "xyz"},
    };
    for (const auto& c : kCases) {
        for (CQXWS_Object* object : c.selected) QXVM_ListAppend(painter->SelectionList, object);
        // A known text goes in first: "xyz" still there afterwards means that the character did
        // not reach the bar, "a" that it replaced the whole text.
        QXSYS_SetStyleBarText(Context(), painter->PainterWindow, "xyz", TRUE);
        SendMessageA(surface, WM_CHAR, 'a', 1);
        // Lets queued messages run before the bar's text is read.
        qxwin::Pump();
        EXPECT_EQ(StyleBarText(), c.expected) << c.selection;
        while (QXVM_ListFirst(painter->SelectionList) != nullptr) QXVM_ListRemove(painter->SelectionList);
    }
}

TEST_F(SurfaceWindowTest, SurfacesShareOneStateAtomThatGoesWithTheLast) {
    // The fixture's own surface is the one counted here.
    ASSERT_EQ(QXWS_SurfaceStateCount(), 1);
    ATOM atom = QXWS_SurfaceStateAtom();
    EXPECT_NE(atom, 0);
    HWND second = MakeSurface(view_);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QXWS_SurfaceStateCount(), 2);
    EXPECT_EQ(QXWS_SurfaceStateAtom(), atom);
    EXPECT_NE(GetPropA(second, kSurfaceStateProperty), nullptr);
    DestroyWindow(second);
    EXPECT_EQ(QXWS_SurfaceStateAtom(), atom);
    DestroyWindow(surface);
    // The window is destroyed, so the painter's handle to it is cleared before anything later
    // could use it.
    painter->SurfaceWindow = nullptr;
    EXPECT_EQ(QXWS_SurfaceStateCount(), 0);
    EXPECT_EQ(QXWS_SurfaceStateAtom(), 0);
    // Looks the name up in the global atom table: 0 means that the atom is gone from there, not
    // merely forgotten by the module.
    EXPECT_EQ(GlobalFindAtomA(kSurfaceStateProperty), 0);
}

TEST_F(SurfaceWindowTest, TheStateGivesItsPainterReferenceBack) {
    // AddRef returns the raised count, so one less is the count before the call, and the Release
    // after it undoes the probe. Leaving out a Release would shift the later readings by one.
    ULONG before = painter->AddRef() - 1;
    painter->Release();
    HWND second = MakeSurface(view_);
    ULONG held = painter->AddRef() - 1;
    painter->Release();
    EXPECT_EQ(held, before + 1);
    DestroyWindow(second);
    ULONG after = painter->AddRef() - 1;
    painter->Release();
    EXPECT_EQ(after, before);
}

}  // namespace

namespace {

TEST_F(SurfaceWindowTest, InvalidatingAnObjectRepaintsItAndTheRoomOfItsHandles) {
    // Handles are SM_CXSIZE / 5 + SM_CXBORDER = 4 pixels square.
    CQXWS_Object* button = AddControl(QXVM_CLASS_COMMANDBUTTON, {10, 10, 60, 30});
    CQXWS_Object* oval = AddControl(QXVM_CLASS_OVAL, {100, 50, 140, 70});
    // With no window of its own the oval has its update on the surface: its rectangle grown by 4
    // on each side, 100 - 4 = 96 and 140 + 4 = 144.
    oval->AttributeFlags |= QXWS_ATTR_WINDOWLESS;
    const struct {
        const char* object;
        CQXWS_Object* target;
        DWORD borderStyle;
        bool surfaceUpdated;
        RECT update;
    } kCases[] = {
        {"a bordered button", button, 0, true, {6, 6, 68, 38}},
        {"a button without a border", button, 2, false, {}},
        {"a drawing object", oval, 0, true, {96, 46, 144, 74}},
    };
    for (const auto& c : kCases) {
        c.target->Definition->BorderStyle = c.borderStyle;
        // Clears what is still invalid, since a pending rectangle would be merged into the one
        // read below.
        UpdateWindow(surface);
        QXWS_InvalidateObject(painter, c.target, {.erase = true});
        RECT update{};
        EXPECT_EQ(GetUpdateRect(surface, &update, FALSE) != FALSE, c.surfaceUpdated) << c.object;
        if (c.surfaceUpdated) {
            EXPECT_EQ(update.left, c.update.left) << c.object;
            EXPECT_EQ(update.top, c.update.top) << c.object;
            EXPECT_EQ(update.right, c.update.right) << c.object;
            EXPECT_EQ(update.bottom, c.update.bottom) << c.object;
        }
        UpdateWindow(surface);
        // The control's window has an update region apart from the surface's, so it is flushed
        // separately.
        UpdateWindow(button->Definition->Window);
    }
}

// A control whose redraw is off while it is placed gets no update of its own, whole or at its
// handles; the room round it on the surface is invalidated either way.
TEST_F(SurfaceWindowTest, AControlWithItsRedrawOffLeavesItsOwnUpdateAlone) {
    CQXWS_Object* button = AddControl(QXVM_CLASS_COMMANDBUTTON, {10, 10, 60, 30});
    const HWND window = button->Definition->Window;
    const struct {
        bool redraw;
        BOOL handlesOnly;
        bool windowUpdated;
    } kCases[] = {{true, FALSE, true}, {true, TRUE, true}, {false, FALSE, false}, {false, TRUE, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.redraw ? "redraw on" : "redraw off") + (c.handlesOnly ? ", handles" : ", whole"));
        UpdateWindow(surface);
        UpdateWindow(window);
        // With redraw off the window ignores invalidation. Redraw is on again before the region is
        // read, so an empty region means that nothing was recorded; turning it on invalidates
        // nothing by itself.
        if (!c.redraw) SendMessageA(window, WM_SETREDRAW, FALSE, 0);
        QXWS_InvalidateObject(painter, button, {.erase = true, .handlesOnly = c.handlesOnly != FALSE});
        if (!c.redraw) SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        RECT own{};
        EXPECT_EQ(GetUpdateRect(window, &own, FALSE) != FALSE, c.windowUpdated);
        RECT around{};
        ASSERT_TRUE(GetUpdateRect(surface, &around, FALSE));
        EXPECT_EQ(around.left, 6);
        EXPECT_EQ(around.top, 6);
        EXPECT_EQ(around.right, 68);
        EXPECT_EQ(around.bottom, 38);
        // Drops the control's pending update without painting it, so the next row starts with
        // none.
        ValidateRect(window, nullptr);
    }
}

}  // namespace
