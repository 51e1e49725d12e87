#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "framework/controls/control_traits.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxdev/property_source.h"
#include "platform/win32/graphics_testing.h"
#include "tests/framework/controls/surface_controls_fixture.h"

namespace {

using namespace qxtest;

ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

class SelectionTest : public SurfaceControlsTest {
protected:
    // A press at the point hits the control (or nothing).
    struct Hit {
        LONG x, y;
        CQXWS_Object* expected;
    };
    void ExpectHits(std::initializer_list<Hit> hits) {
        const HitTestFilter filter{.noFormObjectLookIn = true, .noRowsheetObjectLookIn = true, .visibleOnly = true};
        for (const Hit& hit : hits)
            EXPECT_EQ(QXWS_UtilHitTest(painter, hit.x, hit.y, filter), hit.expected) << hit.x << "," << hit.y;
    }
};

// The first of two stacked siblings is the topmost; a container never replaces a control
// inside it (whose place is relative to it); lines are hit within three pixels, a vertical one up to its exclusive right edge
// and a level one along its whole length; a closed drop-down list box over its window's height,
// even where that reaches below its definition's.
TEST_F(SelectionTest, HitTestFindsTheTopmostCandidateUnderThePoint) {
    TestControl* top = Button(10, 10, 50, 30);
    TestControl* below = Button(20, 20, 50, 30);
    TestControl* tab = Add(QXVM_CLASS_TAB, {200, 200, 100, 100});
    TestControl* inside = Button(10, 10, 20, 20, tab);  // relative to the tab
    TestControl* vertical = Line(50, 300, 50, 400);
    TestControl* level = Line(100, 500, 300, 500);
    TestControl* hidden = Button(400, 10, 40, 20);
    hidden->AttributeFlags &= ~QXWS_ATTR_VISIBLE;
    TestControl* dropDown = Add(QXVM_CLASS_DROPDOWNLISTBOX, {500, 10, 60, 10}, nullptr, true);
    MoveWindow(dropDown->Definition->Window, 500, 10, 60, 24, FALSE);

    ExpectHits({
        {30, 30, top},        {65, 45, below},        {215, 215, inside},   {290, 290, tab},
        {47, 350, vertical},  {52, 350, vertical},    {53, 350, nullptr},   {298, 502, level},
        {150, 497, level},    {150, 504, nullptr},    {410, 15, nullptr},   {520, 30, dropDown},
        {520, 34, nullptr},
    });
    painter->ShowInvisibles = 1;
    ExpectHits({{410, 15, hidden}});
}

// A later sibling brought to the top takes the point from the earlier one where they overlap;
// elsewhere each is hit on its own, and one not brought to the top never takes it.
TEST_F(SelectionTest, ASiblingBroughtToTheTopTakesTheOverlap) {
    TestControl* first = Button(10, 10, 50, 30);
    TestControl* raised = Button(40, 20, 50, 30);
    raised->BindingFlags |= QXWS_BIND_BRING_TO_TOP;
    TestControl* lower = Button(200, 10, 50, 30);
    TestControl* plain = Button(230, 20, 50, 30);
    ExpectHits({{45, 25, raised}, {15, 15, first}, {85, 45, raised}, {235, 25, lower}, {275, 45, plain}, {150, 25, nullptr}});
}

TEST_F(SelectionTest, ASlopedLineIsHitAlongItsCourseOnly) {
    TestControl* falling = Line(0, 0, 100, 100);
    TestControl* rising = Line(200, 100, 300, 0);
    ExpectHits({
        {50, 50, falling}, {50, 53, falling}, {50, 90, nullptr}, {90, 10, nullptr},
        {250, 50, rising}, {210, 90, rising}, {210, 10, nullptr},
    });
}

// The painted object and an inherited control are refused without a broadcast.
TEST_F(SelectionTest, RefusedObjectsChangeNothingAndBroadcastNothing) {
    TestControl* inherited = Button(10, 10);
    inherited->BindingFlags &= ~QXWS_BIND_OWN_GROUP;
    for (CQXWS_Object* refused : {painted, static_cast<CQXWS_Object*>(inherited)}) {
        listener.Clear();
        QXWS_UtilSelectObject(painter, refused, {.select = true, .updateStatus = true});
        EXPECT_TRUE(Selected().empty());
        EXPECT_TRUE(listener.messages.empty());
        EXPECT_EQ(painter->SelectionFlag, 1u);
    }
}

// However many selection changes come first, one publishing command waits; it publishes every
// selected control's collection, then tells the views, and releases what it took.
TEST_F(SelectionTest, SelectionChangesPublishOnceWhenTheCommandIsPumped) {
    TestControl* controls[] = {Button(10, 10), Button(60, 10), Button(110, 10)};
    IQXWS_PropertyCollection* collection = controls[0]->PropertyCollection();
    ASSERT_NE(collection, nullptr);
    ULONG before = References(collection);
    for (TestControl* control : controls) QXWS_UtilSelectObject(painter, control,
                                                                {.select = true, .updateStatus = true});
    EXPECT_EQ(painter->SelectionFlag, 0u);
    EXPECT_EQ(listener.Count(QXWSN_OBJECTSELECTION), 0);

    qxwin::Pump();
    ASSERT_EQ(listener.selections.size(), 1u);
    EXPECT_EQ(listener.selections[0].size(), 3u);
    ASSERT_EQ(listener.Count(QXWSN_SELECTIONCHANGED), 1);
    auto at = [&](UINT message) { return std::find(listener.messages.begin(), listener.messages.end(), message); };
    EXPECT_LT(at(QXWSN_OBJECTSELECTION), at(QXWSN_SELECTIONCHANGED));
    EXPECT_EQ(References(collection), before);
    EXPECT_EQ(painter->SelectionFlag, 1u);
}

TEST_F(SelectionTest, DeselectingTheOnlyControlPublishesThePaintedObjectsClass) {
    TestControl* control = Button(10, 10);
    QXWS_UtilSelectObject(painter, control, {.select = true, .updateStatus = true});
    listener.Clear();
    QXWS_UtilSelectObject(painter, control, {.select = false, .updateStatus = true});
    EXPECT_TRUE(Selected().empty());
    ASSERT_EQ(listener.Count(QXWSN_REFRESHLIST), 1);
    ASSERT_EQ(listener.classes.size(), 1u);
    EXPECT_EQ(listener.classes[0], painted->ClassId);
    EXPECT_NE(painter->StyleBarRefresh & 0x3, 0u);
}

// A closed drop-down list box occupies its window's height; selected, its full height.
TEST_F(SelectionTest, ADropDownListBoxIsClosedUnlessSelected) {
    TestControl* box = Add(QXVM_CLASS_DROPDOWNLISTBOX, {10, 10, 100, 120}, nullptr, true);
    MoveWindow(box->Definition->Window, 10, 10, 100, 24, FALSE);
    RECT rect{};
    QXWS_UtilGetObjectRect(painter, box, box->Definition, &rect);
    EXPECT_EQ(rect.bottom, 34);
    QXWS_UtilSelectObject(painter, box, {.select = true});
    QXWS_UtilGetObjectRect(painter, box, box->Definition, &rect);
    EXPECT_EQ(rect.bottom, 130);
}

// Select All offers every control but the painted object; the rubber band only the painted
// object's children. Either tells the current class once, after its last selection.
TEST_F(SelectionTest, SelectAllAndTheRubberBand) {
    TestControl* group = Add(QXVM_CLASS_GROUPBOX, {0, 0, 300, 300});
    TestControl* child = Button(10, 10, 40, 20, group);
    TestControl* loose = Button(400, 10);
    listener.Clear();
    QXWS_UtilSelectInRect(painter, nullptr);
    std::vector<CQXWS_Object*> all = Selected();
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(std::count(all.begin(), all.end(), painted), 0);
    // The current class is told once for the whole run: the last control selected.
    EXPECT_EQ(listener.Count(QXWSN_REFRESHLIST), 1);
    EXPECT_EQ(listener.classes, std::vector<TypeId>{loose->ClassId});

    QXWS_UtilDeselectAll(painter, TRUE);
    RECT band{0, 0, 500, 50};
    listener.Clear();
    QXWS_UtilSelectInRect(painter, &band);
    EXPECT_EQ(Selected(), (std::vector<CQXWS_Object*>{group, loose}));
    EXPECT_FALSE(QXWS_UtilIsSelected(painter, child));
    EXPECT_EQ(listener.classes, std::vector<TypeId>{loose->ClassId});

    // A band that takes nothing tells nothing.
    QXWS_UtilDeselectAll(painter, TRUE);
    RECT emptyBand{600, 600, 700, 700};
    listener.Clear();
    QXWS_UtilSelectInRect(painter, &emptyBand);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(listener.Count(QXWSN_REFRESHLIST), 0);
}

// An item the deselect refuses is taken out directly, so the loop ends.
TEST_F(SelectionTest, DeselectAllEndsWithAnInheritedControlInTheList) {
    TestControl* own = Button(10, 10);
    TestControl* inherited = Button(60, 10);
    QXWS_UtilSelectObject(painter, own, {.select = true, .updateStatus = true});
    QXVM_ListAppend(painter->SelectionList, inherited);
    inherited->BindingFlags &= ~QXWS_BIND_OWN_GROUP;
    QXVM_ListAppend(painter->SelectionList, painted);
    QXWS_UtilDeselectAll(painter, TRUE);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(painter->StatusHeld, 0u);
}

// A look-up that takes up where the last one found its control answers as a walk of the whole
// list: asked in and out of the selection's order, after a control leaves (its node freed) or
// comes back, and about a selection list put in the painter's place.
TEST_F(SelectionTest, IsSelectedAnswersThroughChangesOfTheSelection) {
    TestControl* a = Button(10, 10);
    TestControl* b = Button(60, 10);
    TestControl* c = Button(110, 10);
    TestControl* never = Button(160, 10);
    for (TestControl* control : {a, b, c}) QXWS_UtilSelectObject(painter, control,
                                                                 {.select = true, .updateStatus = true});
    enum class Change { None, Deselect, Select };
    const struct {
        Change change;
        TestControl* control;  // changed, then asked about
        bool selected;
    } kSteps[] = {
        {Change::None, b, true},      {Change::None, a, true},       {Change::None, c, true},
        {Change::None, never, false}, {Change::None, b, true},       {Change::Deselect, b, false},
        {Change::None, c, true},      {Change::None, a, true},       {Change::Select, b, true},
        {Change::None, a, true},      {Change::Deselect, a, false},  {Change::None, b, true},
        {Change::Deselect, b, false}, {Change::Deselect, c, false},
    };
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const auto& step = kSteps[i];
        if (step.change != Change::None)
            QXWS_UtilSelectObject(painter, step.control,
                                  {.select = step.change == Change::Select, .updateStatus = true});
        EXPECT_EQ(QXWS_UtilIsSelected(painter, step.control), step.selected) << "step " << i;
    }
    QXWS_UtilSelectObject(painter, a, {.select = true, .updateStatus = true});
    ASSERT_TRUE(QXWS_UtilIsSelected(painter, a));
    QXVM_LIST kept = painter->SelectionList;
    painter->SelectionList = QXVM_ListCreate(kept->heap, 0);
    EXPECT_FALSE(QXWS_UtilIsSelected(painter, a)) << "another list";
    QXVM_ListAppend(painter->SelectionList, c);
    EXPECT_TRUE(QXWS_UtilIsSelected(painter, c));
    QXVM_ListDestroy(painter->SelectionList);
    painter->SelectionList = kept;
    EXPECT_TRUE(QXWS_UtilIsSelected(painter, a));
    EXPECT_FALSE(QXWS_UtilIsSelected(painter, c));
}

// TAB steps through the list and wraps; the painted object, last in the list, is refused.
TEST_F(SelectionTest, SelectNextControlWrapsAtEitherEnd) {
    TestControl* first = Button(10, 10);
    TestControl* second = Button(60, 10);
    QXWS_UtilSelectNextControl(painter, FALSE);
    EXPECT_EQ(Selected(), std::vector<CQXWS_Object*>{first});
    QXWS_UtilSelectNextControl(painter, FALSE);
    EXPECT_EQ(Selected(), std::vector<CQXWS_Object*>{second});
    QXWS_UtilSelectNextControl(painter, FALSE);  // the painted object: nothing selectable
    EXPECT_TRUE(Selected().empty());
    QXWS_UtilSelectNextControl(painter, TRUE);  // from nothing backwards: the last item again
    EXPECT_TRUE(Selected().empty());
    QXWS_UtilSelectObject(painter, first, {.select = true, .updateStatus = true});
    QXWS_UtilSelectNextControl(painter, TRUE);  // before the first wraps to the last
    EXPECT_TRUE(Selected().empty());
}

// A walk over the children inside a walk over the selection, whose bodies walk the control
// list themselves, still meets every item once.
TEST_F(SelectionTest, NestedIteratorsKeepTheirOwnPositions) {
    TestControl* group = Add(QXVM_CLASS_GROUPBOX, {0, 0, 300, 300});
    TestControl* a = Button(10, 10, 40, 20, group);
    TestControl* b = Button(60, 10, 40, 20, group);
    TestControl* loose = Button(400, 10);
    for (CQXWS_Object* control : {static_cast<CQXWS_Object*>(group), static_cast<CQXWS_Object*>(loose)})
        QXWS_UtilSelectObject(painter, control, {.select = true});

    std::vector<CQXWS_Object*> selected;
    std::vector<CQXWS_Object*> children;
    CQXWS_SelectionIterator selection(painter);
    for (CQXWS_Object* s = selection.First(); s != nullptr; s = selection.Next()) {
        selected.push_back(s);
        CQXWS_ChildIterator walk(painter, group);
        for (CQXWS_Object* child = walk.First(); child != nullptr; child = walk.Next()) {
            children.push_back(child);
            QXWS_UtilHitTest(painter, 5, 5, {.noFormObjectLookIn = true, .noRowsheetObjectLookIn = true, .visibleOnly = true});
            QXWS_UtilFirstChild(painter, painted);
            QXVM_ListFirst(painter->SelectionList);
        }
    }
    EXPECT_EQ(selected, (std::vector<CQXWS_Object*>{group, loose}));
    EXPECT_EQ(children, (std::vector<CQXWS_Object*>{a, b, a, b}));
    EXPECT_EQ(selection.Count(), 2u);
}

// Hidden, invisible controls leave the selection; tab pages lose or get back their items.
TEST_F(SelectionTest, ShowInvisiblesHidesAndShowsInvisibleControlsAndTabItems) {
    HWND tabWindow = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                     painter->SurfaceWindow, nullptr, nullptr, nullptr);
    std::vector<TestControl*> pages;
    for (int index = 0; index < 2; ++index) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>("page");
        SendMessageA(tabWindow, TCM_INSERTITEM, index, reinterpret_cast<LPARAM>(&item));
        TestControl* page = Add(QXVM_CLASS_USEROBJECT, {0, 20, 300, 180});
        page->BindingFlags |= QXWS_BIND_TAB_PAGE_IN_GROUP;
        page->Definition->Window = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 20, 300, 180, tabWindow,
                                                   nullptr, nullptr, nullptr);
        pages.push_back(page);
    }
    pages[1]->AttributeFlags &= ~QXWS_ATTR_VISIBLE;
    TestControl* invisible = Add(QXVM_CLASS_COMMANDBUTTON, {400, 10, 40, 20}, nullptr, true);
    invisible->AttributeFlags &= ~QXWS_ATTR_VISIBLE;
    TestControl* visible = Add(QXVM_CLASS_COMMANDBUTTON, {400, 60, 40, 20}, nullptr, true);
    QXWS_UtilSelectObject(painter, invisible, {.select = true});
    auto pageShown = [&](int index) {
        QXTABITEM item{};
        item.item.mask = QXTCIF_PAGE;
        SendMessageA(tabWindow, TCM_GETITEM, index, reinterpret_cast<LPARAM>(&item));
        return item.Page != 0;
    };

    painter->ShowInvisibles = 0;
    listener.Clear();
    QXWS_UtilShowInvisibleControls(painter);
    EXPECT_FALSE(IsWindowVisible(invisible->Definition->Window));
    EXPECT_TRUE(IsWindowVisible(visible->Definition->Window));
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(pageShown(0));
    EXPECT_FALSE(pageShown(1));
    EXPECT_EQ(listener.Count(QXWSN_CONTROLSCHANGED), 1);
    EXPECT_EQ(listener.Count(QXWSN_SELECTIONCHANGED), 1);

    painter->ShowInvisibles = 1;
    QXWS_UtilShowInvisibleControls(painter);
    EXPECT_TRUE(IsWindowVisible(invisible->Definition->Window));
    EXPECT_TRUE(pageShown(1));
}

// The bus's requests publish the selection again; the frame's 0x428 refreshes a single
// selection's state and 0x427 (the SQL painter closed) the current class.
TEST_F(SelectionTest, ThePainterPublishesAndRefreshesOnRequest) {
    TestControl* control = Button(10, 10);
    QXWS_SelectObject(painter, control, TRUE);
    EXPECT_EQ(Selected(), std::vector<CQXWS_Object*>{control});
    qxwin::Pump();
    for (UINT request : {QXWSN_QUERYSELECTION, QXWSN_QUERYSQLPAINTER}) {
        listener.Clear();
        HWND requester = nullptr;
        painter->bus->Broadcast(nullptr, request, reinterpret_cast<WPARAM>(&requester), 0);
        ASSERT_EQ(listener.selections.size(), 1u) << request;
        EXPECT_EQ(listener.selections[0].size(), 1u);
    }
    painter->StyleBarRefresh = 0;
    SendMessageA(painter->Window(), QXWS_REQ_REPUBLISH_SELECTION, 0, 0);
    EXPECT_EQ(painter->StyleBarRefresh & 0xF, 0xFu);

    listener.Clear();
    SendMessageA(painter->Window(), QXWS_REQ_SQL_PAINTER_CLOSED, 0, 0);
    EXPECT_EQ(listener.classes, std::vector<TypeId>{control->ClassId});
}

// Handles sit outside the corners of a control drawn by the surface, beyond the ends of a line,
// and are left out for a control that does not show or has none.
TEST_F(SelectionTest, SelectionHandlesFollowTheControlsKind) {
    const LONG w = static_cast<LONG>(painter->HandleWidth);
    const LONG h = static_cast<LONG>(painter->HandleHeight);
    struct Case {
        const char* name;
        WORD type;
        RECT place;
        DWORD attributes;
        std::vector<RECT> squares;
    };
    const Case kCases[] = {
        {"embedded",
         QXVM_CLASS_COMMANDBUTTON,
         {50, 50, 40, 20},
         QXWS_ATTR_EMBEDDED | QXWS_ATTR_VISIBLE,
         {{50 - w, 50 - h, 50, 50}, {50 - w, 70, 50, 70 + h}, {90, 50 - h, 90 + w, 50}, {90, 70, 90 + w, 70 + h}}},
        {"falling line", QXVM_CLASS_LINE, {10, 10, 60, 40}, QXWS_ATTR_EMBEDDED | QXWS_ATTR_VISIBLE,
         {{10 - w, 10 - h, 10, 10}, {60, 40, 60 + w, 40 + h}}},
        {"no handles", QXVM_CLASS_COMMANDBUTTON, {50, 50, 40, 20}, QXWS_ATTR_EMBEDDED | QXWS_ATTR_VISIBLE | QXWS_ATTR_NO_HANDLES, {}},
        {"invisible", QXVM_CLASS_COMMANDBUTTON, {50, 50, 40, 20}, QXWS_ATTR_EMBEDDED, {}},
    };
    HDC dc = GetDC(painter->SurfaceWindow);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestControl* control = Add(c.type, c.place);
        control->AttributeFlags = c.attributes;
        QXWS_UtilDeselectAll(painter, FALSE);
        QXWS_UtilSelectObject(painter, control, {.select = true});
        size_t mark = qxwin::MarkDrawing(dc);
        QXWS_UtilDrawSelectionHandles(painter, dc, nullptr);
        std::vector<RECT> squares;
        for (const qxwin::DrawOp* op : qxwin::DisplayListOf(dc)->Since(mark))
            if (op->kind == qxwin::DrawKind::FillRect) squares.push_back(op->rect);
        EXPECT_EQ(squares, c.squares);
    }
    ReleaseDC(painter->SurfaceWindow, dc);
}

// The surface leaves out the squares of the selected controls whose own paint drew them, in
// whatever order those were drawn.
TEST_F(SelectionTest, HandlesDrawnAlreadyAreLeftOut) {
    const LONG w = static_cast<LONG>(painter->HandleWidth);
    std::vector<TestControl*> controls;
    for (LONG x : {20, 120, 220, 320, 420}) {
        controls.push_back(Add(QXVM_CLASS_COMMANDBUTTON, {x, 30, 40, 20}));
        controls.back()->AttributeFlags = QXWS_ATTR_EMBEDDED | QXWS_ATTR_VISIBLE;
        QXWS_UtilSelectObject(painter, controls.back(), {.select = true});
    }
    const struct {
        std::vector<size_t> drawn;
        std::vector<LONG> squaresAt;  // the left edge of the first square of each control drawn
    } kCases[] = {
        {{}, {20, 120, 220, 320, 420}},
        {{3, 0}, {120, 220, 420}},
        {{4, 2, 1, 0, 3}, {}},
    };
    HDC dc = GetDC(painter->SurfaceWindow);
    for (const auto& c : kCases) {
        std::vector<const CQXWS_Object*> drawn;
        for (size_t i : c.drawn) drawn.push_back(controls[i]);
        const size_t mark = qxwin::MarkDrawing(dc);
        QXWS_UtilDrawSelectionHandlesExcept(painter, dc, nullptr, drawn);
        std::vector<LONG> firsts;
        const std::vector<const qxwin::DrawOp*> ops = qxwin::DisplayListOf(dc)->Since(mark);
        for (size_t i = 0; i < ops.size(); i += 4) firsts.push_back(ops[i]->rect.left + w);
        EXPECT_EQ(firsts, c.squaresAt) << c.drawn.size() << " drawn already";
    }
    ReleaseDC(painter->SurfaceWindow, dc);
}

// A control in a window of its own gets its squares inside its window's corners, filled black
// with the state of a fresh DC of the window (its black pen) whatever its parent's DC holds.
TEST_F(SelectionTest, AWindowedControlsHandlesFillItsCornersBlack) {
    const LONG w = static_cast<LONG>(painter->HandleWidth);
    const LONG h = static_cast<LONG>(painter->HandleHeight);
    TestControl* control = Add(QXVM_CLASS_COMMANDBUTTON, {30, 40, 60, 25}, nullptr, true);
    QXWS_UtilSelectObject(painter, control, {.select = true});
    const HWND window = control->Definition->Window;
    HDC surfaceDC = GetDC(painter->SurfaceWindow);
    HGDIOBJ pen = SelectObject(surfaceDC, CreatePen(PS_DASH, 3, RGB(0, 0, 255)));
    const size_t mark = qxwin::MarkWindowDrawing(window);
    QXWS_UtilDrawHandles(painter, control, surfaceDC);
    DeleteObject(SelectObject(surfaceDC, pen));
    ReleaseDC(painter->SurfaceWindow, surfaceDC);
    const std::vector<RECT> corners = {{0, 0, w, h}, {60 - w, 0, 60, h}, {0, 25 - h, w, 25}, {60 - w, 25 - h, 60, 25}};
    std::vector<RECT> squares;
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark)) {
        ASSERT_EQ(op->kind, qxwin::DrawKind::FillRect);
        squares.push_back(op->rect);
        const qxwin::DrawState& state = op->State();
        EXPECT_EQ(state.brush.log.lbStyle, UINT(BS_SOLID));
        EXPECT_EQ(state.brush.log.lbColor, RGB(0, 0, 0));
        EXPECT_EQ(state.pen.lopnStyle, UINT(PS_SOLID));
        EXPECT_EQ(state.pen.lopnColor, RGB(0, 0, 0));
    }
    EXPECT_EQ(squares, corners);
    DestroyWindow(window);
    control->Definition->Window = nullptr;
}


// Each parent's children in list order, whichever way the parents of neighbouring controls
// alternate (runs of one parent, a parent coming back after another's children, one child each).
TEST_F(SelectionTest, ChildrenOfControlsGivesEachParentItsChildrenInListOrder) {
    TestControl* first = Add(QXVM_CLASS_GROUPBOX, {0, 0, 200, 100});
    TestControl* second = Add(QXVM_CLASS_GROUPBOX, {0, 120, 200, 100});
    std::vector<TestControl*> controls;
    for (int i = 0; i < 6; ++i) controls.push_back(Add(QXVM_CLASS_COMMANDBUTTON, {10, 10 + 12 * i, 40, 10}));
    CQXWS_Object* const a = first;
    CQXWS_Object* const b = second;
    CQXWS_Object* const p = painted;
    const std::vector<std::vector<CQXWS_Object*>> cases = {
        {a, a, a, b, b, b}, {a, b, a, b, a, b}, {a, a, b, a, p, a}, {p, p, p, p, p, p}, {b, a, a, a, a, b},
    };
    for (const std::vector<CQXWS_Object*>& parents : cases) {
        for (size_t i = 0; i < controls.size(); ++i) controls[i]->ParentObject = parents[i];
        std::unordered_map<const CQXWS_Object*, std::vector<CQXWS_Object*>> expected;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            expected[control->ParentObject].push_back(control);
        }
        const QXWS_ChildrenByParent children = QXWS_ChildrenOfControls(painter->ControlList);
        EXPECT_EQ(children.size(), expected.size());
        for (const auto& [parent, list] : expected) {
            auto found = children.find(parent);
            ASSERT_NE(found, children.end());
            EXPECT_EQ(found->second, list);
        }
    }
}

}  // namespace
