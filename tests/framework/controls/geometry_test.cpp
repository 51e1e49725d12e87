/*
 * Exercises the helpers that align, size, space, snap, step and scroll controls on a real painter
 * surface. Most tests place controls, select them in a chosen order, run one helper and compare
 * the resulting coordinates. The selection order is part of the input, because the first control
 * selected is the reference that the others are measured against. Loops that add controls clear
 * the selection on each pass, since controls from earlier passes stay on the surface. Grid, mouse
 * mode and drag origin are fields of the painter that the snapping and key helpers work from, so
 * tests set them before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/geometry.h"
#include "framework/controls/selection.h"
#include "platform/win32/synthetic_input.h"
#include "tests/framework/controls/surface_controls_fixture.h"

namespace {

using namespace qxtest;

// Takes over the caller's reference: the characters are copied first and the string is released
// after, because the pointer is good only while the string lives. A missing string or text comes
// back as "<null>", which no expected description equals.
std::string Text(IQXVM_String* string) {
    const char* text = nullptr;
    if (string != nullptr) string->GetText(&text);
    std::string copy = text != nullptr ? text : "<null>";
    if (string != nullptr) string->Release();
    return copy;
}

class GeometryTest : public SurfaceControlsTest {
protected:
    // Selects in list order, so the first control given becomes the reference.
    void SelectAll(std::initializer_list<CQXWS_Object*> controls) {
        for (CQXWS_Object* control : controls) QXWS_UtilSelectObject(painter, control, {.select = true});
    }
    std::string UndoDescription() {
        IQXVM_String* description = nullptr;
        painter->undoManager->GetUndoDescription(&description);
        return Text(description);
    }
};

// The reference (first selected) stays; the others line up in one undo step that restores
// them all.
TEST_F(GeometryTest, AlignLeftIsOneUndoStepThatRestoresEveryControl) {
    TestControl* reference = Button(30, 10);
    TestControl* second = Button(75, 50);
    TestControl* third = Button(122, 90);
    SelectAll({reference, second, third});
    QXWS_UtilAlignSize(painter, QXWS_CMD_ALIGN_LEFT);
    EXPECT_EQ(reference->Definition->X, 30);
    EXPECT_EQ(second->Definition->X, 30);
    EXPECT_EQ(third->Definition->X, 30);
    // One bracket and a depth back at 0 show that the whole move was opened and closed once for
    // this control, with no change left open.
    EXPECT_EQ(third->moveSizeBrackets, 1);
    EXPECT_EQ(third->moveSizeDepth, 0);
    EXPECT_EQ(painter->Modified, 1u);
    EXPECT_EQ(UndoDescription(), "Size/Move");

    EXPECT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(second->Definition->X, 75);
    EXPECT_EQ(third->Definition->X, 122);
    EXPECT_EQ(second->Definition->Y, 50);
    // Starts at TRUE so that the check below passes only if CanUndo really writes FALSE, which
    // proves that the single undo used up the whole step.
    BOOL more = TRUE;
    painter->undoManager->CanUndo(&more);
    EXPECT_FALSE(more);
}

TEST_F(GeometryTest, EachCommandMovesOrSizesOnTheReference) {
    struct Case {
        UINT command;
        RECT expected;  // x, y, width, height of the second control
    };
    // The reference spans x 20 to 100 and y 10 to 50. Right gives 100 - 60 = 40 and bottom gives
    // 50 - 30 = 20. Horizontal center lines up the middles on a horizontal line and so changes y:
    // 10 + (40 - 30) / 2 = 15. Vertical center changes x: 20 + (80 - 60) / 2 = 30. The command
    // 9999 is unknown and must leave the control alone.
    const Case kCases[] = {
        {QXWS_CMD_ALIGN_LEFT, {20, 100, 60, 30}},      {QXWS_CMD_ALIGN_TOP, {200, 10, 60, 30}},
        {QXWS_CMD_ALIGN_RIGHT, {40, 100, 60, 30}},     {QXWS_CMD_ALIGN_BOTTOM, {200, 20, 60, 30}},
        {QXWS_CMD_ALIGN_HORIZONTAL_CENTER, {200, 15, 60, 30}},   {QXWS_CMD_ALIGN_VERTICAL_CENTER, {30, 100, 60, 30}},
        {QXWS_CMD_SIZE_WIDTH, {200, 100, 80, 30}},     {QXWS_CMD_SIZE_HEIGHT, {200, 100, 60, 40}},
        {QXWS_CMD_SIZE_BOTH, {200, 100, 80, 40}},      {9999, {200, 100, 60, 30}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        TestControl* reference = Button(20, 10, 80, 40);
        TestControl* second = Button(200, 100, 60, 30);
        // Without this the reference of the pass before would still be the first selected, and the
        // commands would measure from it.
        QXWS_UtilDeselectAll(painter, FALSE);
        SelectAll({reference, second});
        QXWS_UtilAlignSize(painter, c.command);
        EXPECT_EQ(Rect(second->Definition), c.expected);
        EXPECT_EQ(Rect(reference->Definition), (RECT{20, 10, 80, 40}));
    }
}

// A line keeps its length and direction; its far end meets a line reference's far end.
TEST_F(GeometryTest, LinesMoveBothEnds) {
    struct Case {
        UINT command;
        RECT line;      // the two end points
        RECT expected;
    };
    // The reference runs from x 50 to 150. Aligning left shifts both ends by 30, from 20 and 90 to
    // 50 and 120. Aligning right shifts them by 60, and the end with the larger x meets 150
    // whether it is stored first or second, so a reversed line stays reversed.
    const Case kCases[] = {
        {QXWS_CMD_ALIGN_LEFT, {20, 40, 90, 60}, {50, 40, 120, 60}},
        {QXWS_CMD_ALIGN_RIGHT, {20, 40, 90, 60}, {80, 40, 150, 60}},
        {QXWS_CMD_ALIGN_RIGHT, {90, 40, 20, 60}, {150, 40, 80, 60}},
        {QXWS_CMD_ALIGN_TOP, {20, 40, 90, 60}, {20, 10, 90, 30}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        TestControl* reference = Line(50, 10, 150, 10);
        TestControl* line = Line(c.line.left, c.line.top, c.line.right, c.line.bottom);
        QXWS_UtilDeselectAll(painter, FALSE);
        SelectAll({reference, line});
        QXWS_UtilAlignSize(painter, c.command);
        EXPECT_EQ(Rect(line->Definition), c.expected);
    }
}

// The second control fixes the gap and stays; the third follows it with the same gap, on the
// side where the second lies.
TEST_F(GeometryTest, SpacingKeepsTheGapOfTheSecondControl) {
    struct Case {
        UINT command;
        RECT second, third;
        LONG secondAt, thirdAt;
    };
    // The reference covers x 250 to 290. A second control at 310 leaves a gap of 20, so the third
    // goes to 310 + 40 + 20 = 370. A second one at 200, 20 wide, ends at 220 and leaves 30, so the
    // third goes to its left at 200 - 30 - 40 = 130. The vertical rows work the same way with y
    // and heights.
    const Case kCases[] = {
        {QXWS_CMD_SPACE_HORIZONTAL, {310, 10, 40, 20}, {500, 10, 40, 20}, 310, 370},
        {QXWS_CMD_SPACE_HORIZONTAL, {200, 10, 20, 20}, {500, 10, 40, 20}, 200, 130},
        {QXWS_CMD_SPACE_VERTICAL, {100, 260, 40, 20}, {100, 500, 40, 20}, 260, 320},
        {QXWS_CMD_SPACE_VERTICAL, {100, 150, 40, 20}, {100, 400, 40, 20}, 150, 100},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        TestControl* reference = Button(250, 200, 40, 20);
        TestControl* second = Add(QXVM_CLASS_COMMANDBUTTON, c.second);
        TestControl* third = Add(QXVM_CLASS_COMMANDBUTTON, c.third);
        QXWS_UtilDeselectAll(painter, FALSE);
        SelectAll({reference, second, third});
        QXWS_UtilAlignSize(painter, c.command);
        bool horizontal = c.command == QXWS_CMD_SPACE_HORIZONTAL;
        EXPECT_EQ(horizontal ? second->Definition->X : second->Definition->Y, c.secondAt);
        EXPECT_EQ(horizontal ? third->Definition->X : third->Definition->Y, c.thirdAt);
    }
}

TEST_F(GeometryTest, NothingSelectedChangesNothing) {
    TestControl* control = Button(10, 10);
    QXWS_UtilAlignSize(painter, QXWS_CMD_ALIGN_LEFT);
    // No write at all is allowed, not even one that repeats the present value.
    EXPECT_EQ(control->propertyWrites, 0);
    EXPECT_EQ(painter->Modified, 0u);
}

TEST_F(GeometryTest, SnappingMovesTheEdgesOntoTheGrid) {
    struct Case {
        const char* name;
        UINT gridOn, gridX;
        LONG mouseMode;
        WORD typeCode;
        RECT rect, expected;
    };
    constexpr WORD kButton = QXVM_CLASS_COMMANDBUTTON;
    // Edges round toward zero to a multiple of the step: 13 becomes 8 and -3 becomes 0. While
    // moving, the far edge follows by the same shift, so the width of 30 survives. While resizing,
    // the right edge 21 would fall on 16 and leave no width, so a button gets one step, up to 24;
    // a line may have no width and stays at 16. A step of 0 leaves that axis as it is, so it never
    // divides.
    const Case kCases[] = {
        {"moving keeps the width", 1, 8, QXWS_MOUSE_MOVING, kButton, {13, 16, 43, 36}, {8, 16, 38, 36}},
        {"a narrow resize is one step", 1, 8, 1, kButton, {16, 16, 21, 36}, {16, 16, 24, 32}},
        {"a narrow line is none", 1, 8, 1, QXVM_CLASS_LINE, {16, 16, 21, 36}, {16, 16, 16, 32}},
        {"negative toward 0", 1, 8, QXWS_MOUSE_MOVING, kButton, {-3, 16, 27, 36}, {0, 16, 30, 36}},
        {"grid off", 0, 8, QXWS_MOUSE_MOVING, kButton, {13, 13, 43, 33}, {13, 13, 43, 33}},
        {"a zero step", 1, 0, QXWS_MOUSE_MOVING, kButton, {13, 16, 43, 36}, {13, 16, 43, 36}},
    };
    for (const Case& c : kCases) {
        painter->GridOn = c.gridOn;
        painter->GridX = c.gridX;
        painter->GridY = 8;
        painter->MouseMode = c.mouseMode;
        RECT rect = c.rect;
        QXWS_UtilSnapToGrid(painter, &rect, FALSE, c.typeCode);
        EXPECT_EQ(rect, c.expected) << c.name;
    }
    painter->GridX = 8;
    painter->MouseMode = QXWS_MOUSE_MOVING;
    // With the TRUE flag the drag origin shifts along with the rectangle. The edge 13 snaps to 8
    // and 19 to 16, so the origin moves by -5 and -3, to 95 and 97.
    painter->DragOrigin = {100, 100};
    RECT rect{13, 19, 43, 39};
    QXWS_UtilSnapToGrid(painter, &rect, TRUE, kButton);
    EXPECT_EQ(painter->DragOrigin.x, 95);
    EXPECT_EQ(painter->DragOrigin.y, 97);
}

// The arrow keys step the CachedRects and commit them; a step that would leave the surface
// stops the key.
TEST_F(GeometryTest, ArrowKeysStepTheSelectionAndStopAtTheEdges) {
    // The height must stay above this value. From smallest + 2 one step up is taken, but from
    // smallest + 1 it would land on the limit, so it is refused.
    const LONG smallest = GetSystemMetrics(SM_CYSIZE) / 2;
    struct Case {
        const char* name;
        UINT gridOn;
        bool shift;
        UINT key;
        RECT place, expected;  // CachedRect after the key
    };
    // Places are given as x, y, width and height, but the expected values are edges: {16, 40, 40,
    // 20} covers 16 to 56 and 40 to 60. With the grid on, a key moves by the grid step, so 16 goes
    // to 8; with it off, it moves by one pixel.
    const Case kCases[] = {
        {"left on the grid", 1, false, VK_LEFT, {16, 40, 40, 20}, {8, 40, 48, 60}},
        {"left at 0", 1, false, VK_LEFT, {0, 40, 40, 20}, {0, 40, 40, 60}},
        {"right", 0, false, VK_RIGHT, {16, 40, 40, 20}, {17, 40, 57, 60}},
        {"sizing down", 0, true, VK_DOWN, {16, 40, 40, 20}, {16, 40, 56, 61}},
        {"sizing up to the smallest", 0, true, VK_UP, {16, 40, 40, smallest + 1}, {16, 40, 56, 40 + smallest + 1}},
        {"sizing up above it", 0, true, VK_UP, {16, 40, 40, smallest + 2}, {16, 40, 56, 40 + smallest + 1}},
    };
    painter->GridX = painter->GridY = 8;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        painter->GridOn = c.gridOn;
        TestControl* control = Add(QXVM_CLASS_COMMANDBUTTON, c.place);
        QXWS_UtilDeselectAll(painter, FALSE);
        QXWS_UtilSelectObject(painter, control, {.select = true});
        // The helper is given just the key, so Shift has to be down in the keyboard state during
        // the call. It is released afterwards so that the next row does not turn from moving into
        // sizing.
        if (c.shift) qxwin::KeyDown(VK_SHIFT);
        QXWS_UtilKeyMove(painter, c.key);
        if (c.shift) qxwin::KeyUp(VK_SHIFT);
        EXPECT_EQ(control->CachedRect, c.expected);
        EXPECT_EQ(Bounds(control->Definition), c.expected);  // applied by the surface's button-up handling
        EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
    }
}

// Page steps stop exactly at the range's ends; the surface window follows the position.
TEST_F(GeometryTest, ScrollingStopsAtTheRangeEnds) {
    HWND host = painter->SurfaceHost;
    SetScrollRange(host, SB_HORZ, 0, 50, FALSE);
    SetScrollRange(host, SB_VERT, 0, 30, FALSE);
    painter->SurfaceOrigin = {4, 6};
    struct Case {
        int bar;
        int from;
        WPARAM request;
        int expected;
    };
    // The vertical bar is driven with the horizontal names because Windows gives both the same
    // codes. A thumb request carries its position in the high word, here 33. The end-of-scroll
    // request changes nothing.
    const Case kCases[] = {
        {SB_HORZ, 45, SB_PAGERIGHT, 50}, {SB_HORZ, 50, SB_PAGERIGHT, 50}, {SB_HORZ, 10, SB_PAGELEFT, 0},
        {SB_HORZ, 0, SB_LINELEFT, 0},    {SB_HORZ, 7, SB_LINERIGHT, 8},   {SB_HORZ, 7, MAKELONG(SB_THUMBPOSITION, 33), 33},
        {SB_VERT, 25, SB_PAGERIGHT, 30}, {SB_VERT, 12, SB_PAGELEFT, 0},   {SB_HORZ, 7, 8 /* SB_ENDSCROLL */, 7},
    };
    for (const Case& c : kCases) {
        SetScrollPos(host, c.bar, c.from, FALSE);
        (c.bar == SB_HORZ ? QXWS_UtilScrollHorz : QXWS_UtilScrollVert)(painter, c.request);
        EXPECT_EQ(GetScrollPos(host, c.bar), c.expected) << c.bar << " from " << c.from;
    }
    SetScrollPos(host, SB_HORZ, 0, FALSE);
    QXWS_UtilScrollHorz(painter, SB_LINERIGHT);
    RECT rect{};
    GetWindowRect(painter->SurfaceWindow, &rect);
    // The window rectangle comes in screen coordinates and is mapped into the host as two corner
    // points, since the surface origin is measured in the host.
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rect), 2);
    // One position moves the surface left by a quarter of the thumb width from its origin at 4. A
    // thumb width of 16 gives 4 - 4 = 0.
    EXPECT_EQ(rect.left, 4 - GetSystemMetrics(SM_CXHTHUMB) / 4);
}

// Radio buttons inside the group box's old place travel with it unless they are selected.
TEST_F(GeometryTest, AGroupBoxCarriesItsUnselectedRadioButtons) {
    TestControl* carried = Add(QXVM_CLASS_RADIOBUTTON, {120, 120, 60, 20}, nullptr, true);
    TestControl* selected = Add(QXVM_CLASS_RADIOBUTTON, {120, 160, 60, 20}, nullptr, true);
    TestControl* outside = Add(QXVM_CLASS_RADIOBUTTON, {400, 120, 60, 20}, nullptr, true);
    TestControl* box = Add(QXVM_CLASS_GROUPBOX, {100, 100, 200, 200}, nullptr, true);
    QXWS_UtilSelectObject(painter, selected, {.select = true});
    // The definition still holds the old place, from which the helper can tell what lay inside.
    // The box goes from (100, 100) to (150, 130), so the carried button moves by 50 and 30, from
    // (120, 120) to (170, 150).
    QXWS_UtilMoveGroupBox(painter, box, box->Definition, 150, 130);
    EXPECT_EQ(carried->Definition->X, 170);
    EXPECT_EQ(carried->Definition->Y, 150);
    EXPECT_EQ(selected->Definition->X, 120);
    EXPECT_EQ(outside->Definition->X, 400);
}

TEST_F(GeometryTest, AScrollBarOfAnotherSizeStopsBeingStandard) {
    struct Case {
        WORD type;
        RECT place;
        bool keepsFlag;
    };
    const LONG across = GetSystemMetrics(SM_CYHSCROLL);
    const LONG down = GetSystemMetrics(SM_CXVSCROLL);
    // Only the thickness counts: the height of a horizontal bar and the width of a vertical one.
    // The length of 100 plays no part, and 4 pixels more across clear the flag.
    const Case kCases[] = {
        {QXVM_CLASS_HSCROLLBAR, {10, 10, 100, across}, true},
        {QXVM_CLASS_HSCROLLBAR, {10, 10, 100, across + 4}, false},
        {QXVM_CLASS_VSCROLLBAR, {10, 10, down, 100}, true},
        {QXVM_CLASS_VSCROLLBAR, {10, 10, down + 4, 100}, false},
    };
    for (const Case& c : kCases) {
        TestControl* bar = Add(c.type, c.place);
        bar->BindingFlags |= QXWS_BIND_STANDARD_SIZE;
        QXWS_UtilControlResized(painter, bar, bar->Definition);
        EXPECT_EQ((bar->BindingFlags & QXWS_BIND_STANDARD_SIZE) != 0, c.keepsFlag) << c.type;
    }
}

}  // namespace
