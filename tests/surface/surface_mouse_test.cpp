/*
 * Drives a painted surface with simulated mouse and keyboard input, then compares selection,
 * control positions, undo state and drawn pixels with expected values. The fixtures place controls
 * at fixed pixel positions and build the surface, so the coordinates in the tests follow from
 * those rectangles. Input goes through the qxwin helpers in screen coordinates that OnSurface
 * supplies, and the results are read back from the painter and the control definitions. Time is
 * simulated too: tests move the clock past the double-click time between gestures, so that a new
 * press is not paired with the one before it. The picture tests render the surface as it stands,
 * force a full repaint and require both images to be equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/controls/go_to_location.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/name_atoms.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/win32/headless.h"
#include "surface/surface_mouse.h"
#include "surface/surface_objects.h"
#include "surface/surface_window.h"
#include "tests/support/painted_surface_fixture.h"
#include "tests/support/test_object.h"

namespace {

using qxtest::PaintedSurfaceTest;
using qxwin::MouseButton;

// The handle squares (fills of the handle size) drawn into the window since the mark.
size_t HandleFills(HWND window, size_t mark, LONG handle) {
    // Only drawing recorded after the mark counts, so a caller has to take the mark before it
    // causes the repaint it wants to measure.
    return qxwin::WindowDisplayList(window)
        ->Since(mark, [handle](const qxwin::DrawOp& op) {
            // The one size is compared with both width and height, so a fill counts only if it is
            // exactly square.
            return op.kind == qxwin::DrawKind::FillRect && op.rect.right - op.rect.left == handle && op.rect.bottom - op.rect.top == handle;
        })
        .size();
}

// Names come out in the order of the selection list. Comparing the result with a vector therefore
// checks the order of selection as well as its members.
std::vector<std::string> SelectedNames(const CQXWS_ControlPainter* painter) {
    std::vector<std::string> names;
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
        names.push_back(static_cast<CQXWS_Object*>(node->item)->Name());
    return names;
}

class SurfaceMouseTest : public PaintedSurfaceTest {
protected:
    // Both buttons are 50 by 24 pixels, with free surface from x 66 to 100 between them and to the
    // left of x 16. Tests start bands in those gaps and press inside the buttons, so moving a
    // rectangle means rechecking their coordinates.
    SurfaceMouseTest() {
        AddButton("cb_1", {16, 16, 66, 40});
        AddButton("cb_2", {100, 16, 150, 40});
        Build();
    }
    // Tests leave the Control key down and a drag-drop responder installed, and both live outside
    // the fixture. Resetting them here keeps them from reaching the next test, even when an
    // assertion ended the body early.
    ~SurfaceMouseTest() override {
        qxwin::KeyUp(VK_CONTROL);
        qxdev::SetDragDropResponder({});
    }

    void Press(POINT at) { qxwin::MouseDown(MouseButton::Left, OnSurface(at.x, at.y)); }
    void MoveTo(POINT at) { qxwin::MouseMove(OnSurface(at.x, at.y)); }
    void Release(POINT at) { qxwin::MouseUp(MouseButton::Left, OnSurface(at.x, at.y)); }
    void DragOnSurface(POINT from, POINT to) {
        qxwin::Drag(MouseButton::Left, OnSurface(from.x, from.y), OnSurface(to.x, to.y));
    }
    std::vector<std::string> Selected() { return SelectedNames(painter); }
};

// The pointer travels 13 pixels, so the left edge goes from 16 to 29. One Undo brings back 16 and
// leaves nothing more to undo, which shows that the whole drag was recorded as a single step.
TEST_F(SurfaceMouseTest, ADragMovesTheButtonOnceUnderOneSizeMoveStepThatUndoReverts) {
    DragOnSurface({20, 20}, {33, 20});
    EXPECT_EQ(X("cb_1"), 29);
    EXPECT_EQ(Y("cb_1"), 16);
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(UndoDescription(), "Size/Move");
    EXPECT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(X("cb_1"), 16);
    EXPECT_FALSE(CanUndo());
}

// Three pixels within the double-click time leave the button at 16. In the second round the clock
// passes that time while the button is held, so the next move takes effect with the full distance
// from the press: 24 - 20 = 4, giving x 20.
TEST_F(SurfaceMouseTest, ASmallDragWaitsForTheDoubleClickTime) {
    Press({20, 20});
    MoveTo({23, 20});
    Release({23, 20});
    EXPECT_EQ(X("cb_1"), 16);
    EXPECT_FALSE(CanUndo());

    // Without this wait the second press, at the same point as the first, could count as a double
    // click.
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    Press({20, 20});
    MoveTo({23, 20});
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    MoveTo({24, 20});
    Release({24, 20});
    EXPECT_EQ(X("cb_1"), 20);
}

// The left edge is held between 0 and 14 pixels short of the client's right edge, so part of the
// button stays reachable. The first case asks for 16 - 30 = -14 and gets 0; the second asks for
// 400 more and stops at the right limit.
TEST_F(SurfaceMouseTest, AMoveStopsAtTheParentsEdges) {
    RECT client{};
    GetClientRect(surface, &client);
    const struct {
        POINT to;
        LONG x;
    } kCases[] = {
        {{20 - 30, 28}, 0},
        {{20 + 400, 28}, client.right - 14},
    };
    for (const auto& c : kCases) {
        // The second case starts where the first left the button, so the press point is taken 10
        // pixels inside its current left edge. Subtracting 20 from the case's target turns it into
        // a distance: -10 - 20 = -30.
        LONG from = X("cb_1") + 10;
        DragOnSurface({from, 28}, {from + c.to.x - 20, c.to.y});
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        EXPECT_EQ(X("cb_1"), c.x);
    }
}

TEST_F(SurfaceMouseTest, ControlClickTogglesTheSelectionWithoutMoving) {
    qxwin::Click(MouseButton::Left, OnSurface(20, 20));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_1"}));
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    // The key stays down through both cases; the fixture's destructor lifts it.
    qxwin::KeyDown(VK_CONTROL);
    // The cases build on each other: cb_2 joins the selected cb_1, then a second click on cb_1
    // takes it out and leaves cb_2.
    const struct {
        POINT at;
        std::vector<std::string> selected;
    } kCases[] = {
        {{104, 20}, {"cb_1", "cb_2"}},
        {{20, 20}, {"cb_2"}},
    };
    for (const auto& c : kCases) {
        qxwin::Click(MouseButton::Left, OnSurface(c.at.x, c.at.y));
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
    }
    EXPECT_EQ(X("cb_1"), 16);
    EXPECT_FALSE(CanUndo());
}

TEST_F(SurfaceMouseTest, ARubberBandSelectsWhatItMeets) {
    // The band ends at y 30 while the buttons reach down to 40, so touching a control is enough to
    // select it; it need not be enclosed.
    DragOnSurface({8, 8}, {200, 30});
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_1", "cb_2"}));
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    // A plain click on empty surface clears the selection, which gives the Control case below a
    // known start.
    qxwin::Click(MouseButton::Left, OnSurface(300, 200));
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    EXPECT_TRUE(Selected().empty());
    qxwin::Click(MouseButton::Left, OnSurface(20, 20));
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_1"}));
    qxwin::KeyDown(VK_CONTROL);
    // This band begins at x 90, beyond cb_1's right edge at 66, so it meets cb_2 alone. cb_1
    // remains in the result because Control makes the band add to the selection.
    DragOnSurface({90, 8}, {200, 30});
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_1", "cb_2"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// Controls of the kinds whose selection shows differently: handles alone (a button, an edit,
// a static text) and a drop-down list, which frames its whole window while selected.
class SelectionPictureTest : public PaintedSurfaceTest {
protected:
    SelectionPictureTest() {
        AddButton("cb_1", {16, 16, 66, 40});
        AddPlacedControl("sle_1", QXVM_CLASS_SINGLELINEEDIT, {80, 16, 140, 40});
        AddPlacedControl("st_1", QXVM_CLASS_STATICTEXT, {150, 16, 210, 40});
        AddPlacedControl("ddlb_1", QXVM_CLASS_DROPDOWNLISTBOX, {220, 16, 290, 40});
        Build();
        // The point lies right of and below the four controls, so the click selects none of them.
        qxwin::Click(MouseButton::Left, OnSurface(300, 200));  // the painter is active from here on
        qxwin::Pump();
    }
    std::vector<std::string> Selected() { return SelectedNames(painter); }
};

// Each step selects, deselects or moves controls and paints each window at most once (a control
// deselected at the press and selected again at the release too); what the surface then shows,
// handles and frames included, is what a repaint of everything shows.
TEST_F(SelectionPictureTest, SelectingAndDeselectingShowWhatAWholeRepaintShows) {
    // Each step starts from the selection the previous one left. The band ends separate the
    // controls: x 145 falls between sle_1, which ends at 140, and st_1, which starts at 150, while
    // a start at 76 leaves out cb_1. The last step presses on a selected control and moves the
    // three by 8 pixels each way, keeping them selected.
    const struct {
        const char* step;
        POINT from, to;  // a click where they are equal
        std::vector<std::string> selected;
    } kSteps[] = {
        {"a band over all", {8, 8}, {300, 48}, {"cb_1", "sle_1", "st_1", "ddlb_1"}},
        {"a click on the empty surface", {300, 200}, {300, 200}, {}},
        {"a band over two", {8, 8}, {145, 48}, {"cb_1", "sle_1"}},
        {"a click on another", {160, 20}, {160, 20}, {"st_1"}},
        {"a band over the others", {76, 8}, {300, 48}, {"sle_1", "st_1", "ddlb_1"}},
        {"a drag of them", {110, 28}, {118, 36}, {"sle_1", "st_1", "ddlb_1"}},
    };
    for (const auto& s : kSteps) {
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        // The trace spans the gesture and the pump after it, so paints caused by the comparison
        // further down are not counted against the control.
        qxwin::StartMessageTrace();
        if (s.from.x == s.to.x && s.from.y == s.to.y)
            qxwin::Click(MouseButton::Left, OnSurface(s.from.x, s.from.y));
        else
            qxwin::Drag(MouseButton::Left, OnSurface(s.from.x, s.from.y), OnSurface(s.to.x, s.to.y));
        qxwin::Pump();
        qxwin::StopMessageTrace();
        EXPECT_EQ(Selected(), s.selected) << s.step;
        // (A drop-down list shown dropped repaints itself again when its list closes.)
        const auto& trace = qxwin::MessageTrace();
        for (const char* name : {"cb_1", "sle_1", "st_1"}) {
            HWND window = Control(name)->Definition->Window;
            // The limit is at most one, not exactly one, because a step may leave a control
            // untouched and then it has no reason to paint.
            EXPECT_LE(std::count_if(trace.begin(), trace.end(),
                                    [&](const qxwin::TracedMessage& m) { return m.window == window && m.message == WM_PAINT; }),
                      1)
                << s.step << ": " << name;
        }
        // The image has to be taken before the forced repaint, which would otherwise cover up
        // stale or absent handles. RDW_UPDATENOW makes that repaint finish before the second image
        // is rendered.
        const qxwin::Image shown = qxwin::RenderWindow(surface);
        RedrawWindow(surface, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(shown == qxwin::RenderWindow(surface)) << s.step;
    }
}

// The surface's repaint leaves the handles of a selected control that repainted inside it to
// that control and still draws those of the selected controls that did not repaint.
TEST_F(SelectionPictureTest, TheSurfaceDrawsTheHandlesOfTheSelectedControlsThatDidNotRepaint) {
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    qxwin::Drag(MouseButton::Left, OnSurface(8, 8), OnSurface(145, 48));
    qxwin::Pump();
    ASSERT_EQ(Selected(), (std::vector<std::string>{"cb_1", "sle_1"}));
    // HandleFills takes one size for both directions, so the width alone is passed and the handles
    // are expected to be square.
    const LONG handle = static_cast<LONG>(painter->HandleWidth);
    // Each control takes both roles in turn, so the result does not hinge on which one comes first
    // in the selection.
    const struct {
        const char* repainted;  // the control invalidated with the surface
        const char* other;
    } kCases[] = {{"cb_1", "sle_1"}, {"sle_1", "cb_1"}};
    for (const auto& c : kCases) {
        HWND repainted = Control(c.repainted)->Definition->Window, other = Control(c.other)->Definition->Window;
        // Both marks precede the invalidation, so handles drawn when the band selected the
        // controls are left out of the counts.
        const size_t repaintedMark = qxwin::MarkWindowDrawing(repainted), otherMark = qxwin::MarkWindowDrawing(other);
        InvalidateRect(repainted, kWholeClientArea, kEraseBackground);
        InvalidateRect(surface, kWholeClientArea, kEraseBackground);
        UpdateWindow(surface);
        // Exactly four squares per control are wanted. More would mean that the control and the
        // surface both drew them, fewer that neither did.
        EXPECT_EQ(HandleFills(repainted, repaintedMark, handle), 4u) << c.repainted;
        // This window was not invalidated itself, so the four squares recorded in it come with the
        // surface's repaint.
        EXPECT_EQ(HandleFills(other, otherMark, handle), 4u) << c.other;
        const qxwin::Image shown = qxwin::RenderWindow(surface);
        RedrawWindow(surface, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(shown == qxwin::RenderWindow(surface)) << c.repainted;
    }
}

// Selected controls brought to a new place or size through their move bracket: the surface is
// to repaint the area of the handles round the new place, and what it then shows is what a
// repaint of everything shows (the old place wiped), whether the control moved, grew, shrank,
// both or stayed.
class PlacingPictureTest : public PaintedSurfaceTest {
protected:
    // The click lands on empty surface, and the band from (8, 8) to (300, 130) then meets all four
    // controls, so each case below places a control that is selected.
    PlacingPictureTest() {
        AddButton("cb_1", {16, 16, 66, 40});
        AddPlacedControl("sle_1", QXVM_CLASS_SINGLELINEEDIT, {80, 16, 140, 40});
        AddPlacedControl("gb_1", QXVM_CLASS_GROUPBOX, {16, 60, 140, 120});
        AddPlacedControl("st_1", QXVM_CLASS_STATICTEXT, {200, 60, 290, 84});
        Build();
        qxwin::Click(MouseButton::Left, OnSurface(400, 200));
        qxwin::Drag(MouseButton::Left, OnSurface(8, 8), OnSurface(300, 130));
        qxwin::Pump();
    }
    // Where the control's handles lie round it on the surface.
    RECT HandleArea(const char* name) {
        // The area reaches one handle size beyond the left and top edges and two beyond the right
        // and bottom ones. It is computed from the current definition, so a call before a move
        // gives the old area and a call after it the new one.
        const LONG hw = static_cast<LONG>(painter->HandleWidth), hh = static_cast<LONG>(painter->HandleHeight);
        const ControlDefinition& d = *Control(name)->Definition;
        return RECT{d.X - hw, d.Y - hh, d.X + d.Width + 2 * hw, d.Y + d.Height + 2 * hh};
    }
    // Whether the surface's update holds all of the area, less the rectangle left out.
    bool SurfaceWillRepaint(const RECT& area, const RECT& leftOut = RECT{}) {
        // GetUpdateRgn and CombineRgn write into regions that must already exist, so empty ones
        // are created first. The wanted area loses the part left out, then whatever the update
        // region covers; if nothing remains, the area will be repainted. The default leftOut is
        // empty and removes nothing.
        HRGN update = CreateRectRgn(0, 0, 0, 0), wanted = CreateRectRgnIndirect(&area), left = CreateRectRgn(0, 0, 0, 0);
        HRGN out = CreateRectRgnIndirect(&leftOut);
        CombineRgn(wanted, wanted, out, RGN_DIFF);
        // FALSE leaves the background unerased, so asking does not itself paint on the surface.
        GetUpdateRgn(surface, update, FALSE);
        const bool all = CombineRgn(left, wanted, update, RGN_DIFF) == NULLREGION;
        for (HRGN region : {update, wanted, left, out}) DeleteObject(region);
        return all;
    }
};

TEST_F(PlacingPictureTest, APlacedControlShowsWhatAWholeRepaintShows) {
    // The changes are relative and add up over the cases. For st_1, x runs 200, 180, 174, 184,
    // 184, 188, 188 and the width 90, 59, 47, 47, 61, 61, 61. A new or reordered case shifts the
    // ones after it and can make controls overlap.
    const struct {
        const char* name;
        LONG dx, dy, dwidth;
        bool handleArea;  // a group box and a static text have a box border and repaint nothing round their new place
    } kCases[] = {  // (no two controls come to overlap)
        {"cb_1", 8, 0, 0, true},     {"cb_1", 0, 0, 0, true},    {"cb_1", 0, 0, -12, true}, {"sle_1", -4, 6, 0, true},
        {"sle_1", 0, 8, 12, true},   {"sle_1", 6, 0, -10, true}, {"gb_1", 8, 4, 0, false},  {"gb_1", 0, 0, 0, false},
        {"st_1", -20, 0, -31, false}, {"st_1", -6, 4, -12, false}, {"st_1", 10, 0, 0, false}, {"st_1", 0, 0, 14, false},
        {"st_1", 4, -6, 0, false},    {"st_1", 0, 40, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " by " + std::to_string(c.dx) + "," + std::to_string(c.dy) + " wider by " +
                     std::to_string(c.dwidth));
        ASSERT_EQ(SelectedNames(painter).size(), 4u);
        CQXWS_Object* control = Control(c.name);
        const LONG x = X(c.name) + c.dx, y = Y(c.name) + c.dy, width = Width(c.name) + c.dwidth;
        // Read before the move, because HandleArea follows the definition, which the property
        // writes change.
        const RECT oldArea = HandleArea(c.name);
        {
            // The inner block ends the batch before the checks below look at the update region.
            CQXWS_PaintBatch batch(painter);
            control->BeginMoveSize();
            // Positions are kept in pixels here but the properties take units, with axis 1 for
            // horizontal and 2 for vertical values. The checks after the block require the
            // conversion to lead back to the same pixel.
            control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), static_cast<SHORT>(QXVM_PixelsToUnits(x, 1)));
            control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Y), static_cast<SHORT>(QXVM_PixelsToUnits(y, 2)));
            control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), static_cast<SHORT>(QXVM_PixelsToUnits(width, 1)));
            control->EndMoveSize();
        }
        EXPECT_EQ(X(c.name), x);
        EXPECT_EQ(Width(c.name), width);
        // The update region has to be queried before UpdateWindow, since painting validates it and
        // would leave nothing to find.
        EXPECT_TRUE(!c.handleArea || SurfaceWillRepaint(HandleArea(c.name)));
        // What the control and its handles leave of their old place (a control that stays leaves nothing).
        const RECT now{x, y, x + width, y + control->Definition->Height};
        EXPECT_TRUE((c.dx == 0 && c.dy == 0 && c.dwidth == 0) || SurfaceWillRepaint(oldArea, now));
        UpdateWindow(surface);
        const qxwin::Image shown = qxwin::RenderWindow(surface);
        RedrawWindow(surface, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(shown == qxwin::RenderWindow(surface));
    }
}

// The left edge is at 16 and the vertical middle at 28, so (17, 28) is on the left sizing spot.
// Dragging it 45 pixels would leave a width of 50 - 45 = 5, which is refused: the cursor returns
// to the press point and no undo step appears.
TEST_F(SurfaceMouseTest, ATooNarrowResizeIsRefusedAndTheCursorGoesBack) {
    qxwin::Click(MouseButton::Left, OnSurface(30, 20));
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    MoveTo({17, 28});
    // The mode is already set by hovering, before any button goes down, so the move must come
    // before the press.
    ASSERT_EQ(painter->MouseMode, 2);
    Press({17, 28});
    MoveTo({17 + 45, 28});
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT anchor = OnSurface(17, 28);
    EXPECT_EQ(cursor.x, anchor.x);
    EXPECT_EQ(cursor.y, anchor.y);
    Release({17 + 45, 28});
    EXPECT_EQ(X("cb_1"), 16);
    EXPECT_EQ(Width("cb_1"), 50);
    EXPECT_FALSE(CanUndo());
    // A resize that keeps the minimum width is written.
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    // Moving the left edge by 10 keeps the right edge at 66: x becomes 26 and the width 40.
    MoveTo({17, 28});
    Press({17, 28});
    MoveTo({27, 28});
    Release({27, 28});
    EXPECT_EQ(X("cb_1"), 26);
    EXPECT_EQ(Width("cb_1"), 40);
    EXPECT_EQ(UndoDescription(), "Size/Move");
}

TEST_F(SurfaceMouseTest, TheOnlySelectionDraggedOutOfTheViewGoesToTheScriptView) {
    std::vector<EntryLocation> dragged;
    qxdev::SetDragDropResponder([&](DWORD kind, LPVOID data, DWORD allowed, qxdev::DropPlan&) {
        EXPECT_EQ(kind, 1u);
        EXPECT_EQ(allowed, 4u);
        // The entry is copied out of the callback's data, so the checks after the drag do not
        // depend on how long that pointer stays valid.
        dragged.push_back(*static_cast<const EntryLocation*>(data));
        return false;
    });
    RECT view{};
    GetWindowRect(painter->SurfaceHost, &view);
    POINT from = OnSurface(20, 20);
    // OnSurface and GetWindowRect both give screen coordinates, so the target is 20 pixels beyond
    // the host's right edge at the same height. The button itself must stay at 16.
    qxwin::Drag(MouseButton::Left, from, POINT{view.right + 20, from.y});
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0].ClassId, Control("cb_1")->ClassId);
    EXPECT_EQ(dragged[0].RoutineNumber, 0xFFFF);
    EXPECT_STREQ(dragged[0].ViewCode, "WSS");
    EXPECT_EQ(dragged[0].EventListFlag, 1u);
    EXPECT_EQ(X("cb_1"), 16);
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
}

// The script requests the views were sent.
class ScriptRequests final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // For an open request, wParam carries a pointer to the entry and lParam a pointer to a BOOL
    // for the answer. Other notifications are accepted without being recorded.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != QXWSN_OPENOBJECT) return S_OK;
        classes.push_back(reinterpret_cast<const EntryLocation*>(wParam)->ClassId);
        *reinterpret_cast<BOOL*>(lParam) = TRUE;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<TypeId> classes;
};

TEST_F(SurfaceMouseTest, ADoubleClickOpensTheScriptOfWhatIsUnderIt) {
    ScriptRequests requests;
    painter->bus->Advise(&requests);
    // The empty surface stands for the window itself, so the first request carries the class of
    // main and the second that of the button.
    qxwin::DoubleClick(MouseButton::Left, OnSurface(200, 200));
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    qxwin::DoubleClick(MouseButton::Left, OnSurface(20, 20));
    // The sink lives on the stack, so it has to leave the bus before the test returns.
    painter->bus->Unadvise(&requests);
    EXPECT_EQ(requests.classes, (std::vector<TypeId>{main->ClassId, Control("cb_1")->ClassId}));
    EXPECT_EQ(painter->CurrentControl, Control("cb_1"));
}

}  // namespace

namespace {

// A drag of 13 pixels would put the edge at 29. It lands on 24, the step of 8 below, although 32
// is nearer, which tells rounding down from rounding to the nearest.
TEST_F(SurfaceMouseTest, OnTheGridAMoveRoundsDownAndTheArrowKeysCommitAStep) {
    painter->GridOn = 1;
    DragOnSurface({20, 28}, {33, 28});
    EXPECT_EQ(X("cb_1"), 24);
    EXPECT_EQ(Y("cb_1"), 16);
    EXPECT_EQ(UndoDescription(), "Size/Move");
    qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    // The cases continue from x 24: left goes to 16, right back to 24, and right with Shift keeps
    // x and widens the button from 50 to 58.
    const struct {
        UINT key;
        bool shift;
        LONG x;
        LONG width;
    } kCases[] = {
        {VK_LEFT, false, 16, 50},
        {VK_RIGHT, false, 24, 50},
        {VK_RIGHT, true, 24, 58},
    };
    for (const auto& c : kCases) {
        // WM_KEYDOWN is sent straight to the surface and does not carry the Shift state, so the
        // simulated key has to be down around it.
        if (c.shift) qxwin::KeyDown(VK_SHIFT);
        SendMessageA(surface, WM_KEYDOWN, c.key, 0);
        if (c.shift) qxwin::KeyUp(VK_SHIFT);
        EXPECT_EQ(X("cb_1"), c.x) << c.key;
        EXPECT_EQ(Width("cb_1"), c.width) << c.key;
        EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
        EXPECT_EQ(UndoDescription(), "Size/Move");
    }
}

}  // namespace

namespace {

// A window holding one selected line, drawn from its begin point at the lower left to its end
// point at the upper right.
class LineMouseTest : public PaintedSurfaceTest {
protected:
    // The begin point is lower than the end point, so its y is the larger one. Code that treated
    // the two points as an ordered rectangle would show up here.
    static constexpr POINT kBegin{20, 80}, kEnd{80, 30};

    LineMouseTest() {
        TypeId line = WindowClass().AddControl("ln_1", QXVM_CLASS_LINE);
        auto units = [](LONG pixels, int axis) { return std::to_string(QXVM_PixelsToUnits(pixels, axis)); };
        WindowClass().Set(line, "BeginX", units(kBegin.x, 1).c_str()).Set(line, "BeginY", units(kBegin.y, 2).c_str());
        WindowClass().Set(line, "EndX", units(kEnd.x, 1).c_str()).Set(line, "EndY", units(kEnd.y, 2).c_str());
        Build();
        // Selecting through the utility call keeps the mouse out of the setup, so the tests begin
        // without an earlier press.
        QXWS_UtilSelectObject(painter, Control("ln_1"), {.select = true, .force = true});
    }
    // Lifts the button in case a test stopped in the middle of a drag, so the next one does not
    // start with it held.
    ~LineMouseTest() override { qxwin::MouseUp(MouseButton::Left, OnSurface(0, 0)); }

    void MoveTo(POINT at) { qxwin::MouseMove(OnSurface(at.x, at.y)); }
    // The line's begin and end point.
    RECT Points() {
        const ControlDefinition* line = Control("ln_1")->Definition;
        // For a line, the definition's Width and Height hold the end point, not a size. The RECT
        // is just four numbers here, with top 80 greater than bottom 30.
        return RECT{line->X, line->Y, line->Width, line->Height};
    }
};

TEST_F(LineMouseTest, OnlyTheTwoEndPointsGiveASizingCursor) {
    // The corners and edges of the box round the line get the plain cross, although the end points
    // at the other two corners give a sizing cursor. The middle, (50, 55), lies exactly on the
    // line and gets the cross as well.
    const struct {
        const char* where;
        POINT at;
        LPCSTR cursor;
        LONG mode;  // 1 moves the begin point, 7 the end point
    } kCases[] = {
        {"begin point", kBegin, IDC_SIZENESW, 1},
        {"end point", kEnd, IDC_SIZENESW, 7},
        {"top-left corner", {kBegin.x, kEnd.y}, IDC_CROSS, 0},
        {"bottom-right corner", {kEnd.x, kBegin.y}, IDC_CROSS, 0},
        {"top edge", {50, kEnd.y}, IDC_CROSS, 0},
        {"left edge", {kBegin.x, 55}, IDC_CROSS, 0},
        {"middle", {50, 55}, IDC_CROSS, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.where);
        // Hovering over an end point leaves a mode behind, so it is cleared to keep one case from
        // deciding the next.
        painter->MouseMode = QXWS_MOUSE_IDLE;
        MoveTo(c.at);
        // LoadCursorA with a null instance returns the shared system cursor, so comparing handles
        // is enough.
        EXPECT_EQ(painter->CrossCursor, LoadCursorA(nullptr, c.cursor));
        if (c.mode != 0) {
            EXPECT_EQ(painter->MouseMode, c.mode);
        }
    }
}

TEST_F(LineMouseTest, DraggingAnEndPointMovesOnlyThatPointInOneUndoStep) {
    const struct {
        const char* what;
        POINT from, to;
        RECT points;  // begin and end point afterwards
    } kCases[] = {
        {"the upper end", kEnd, {100, 20}, {kBegin.x, kBegin.y, 100, 20}},
        {"the lower begin", kBegin, {10, 90}, {10, 90, kEnd.x, kEnd.y}},
    };
    // Each case ends with an undo back to these points, which is why the second case again expects
    // the end point at (80, 30).
    const RECT before = Points();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        painter->MouseMode = QXWS_MOUSE_IDLE;
        // The hover picks which end point the following press will drag.
        MoveTo(c.from);
        qxwin::MouseDown(MouseButton::Left, OnSurface(c.from.x, c.from.y));
        MoveTo(c.to);
        qxwin::MouseUp(MouseButton::Left, OnSurface(c.to.x, c.to.y));
        const RECT after = Points();
        // All four coordinates are compared, so a drag that also shifted the other end point would
        // fail.
        EXPECT_TRUE(EqualRect(&after, &c.points)) << after.left << "," << after.top << " " << after.right << ","
                                                  << after.bottom;
        EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
        EXPECT_EQ(UndoDescription(), "Size/Move");
        EXPECT_EQ(painter->undoManager->Undo(), S_OK);
        const RECT undone = Points();
        EXPECT_TRUE(EqualRect(&undone, &before));
    }
}

}  // namespace
