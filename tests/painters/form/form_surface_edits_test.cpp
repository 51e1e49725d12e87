/*
 * Drives an open form the way a user would, with clicks, a drag, a key and a menu, and checks what
 * the painter selects, draws, shows on the style bar or renumbers. Places come from the painter's
 * own geometry functions and are turned into screen points for the synthetic mouse. After input
 * the tests pump messages before reading the result. Answers to menus and message boxes are queued
 * before the step that opens them, because that step does not return until they are answered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/commands/control_commands.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/module/invalidate_arguments.h"
#include "painters/form/form_object_places.h"
#include "painters/form/form_painter_pending.h"
#include "platform/host/style_bar.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/headless.h"
#include "platform/win32/synthetic_input.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;
using qxwin::MouseButton;

constexpr const char* kCustomers =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));";

// Takes the middle of the object's place in surface coordinates: a place from 10 to 30 across
// gives x = 20. The surface window, not the rowsheet, is therefore the base for the conversion to
// the screen.
POINT CentreOnScreen(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    const RECT place = PF_FormObjectSurfaceRect(painter, object);
    return qxwin::ScreenPoint(painter->SurfaceWindow, (place.left + place.right) / 2, (place.top + place.bottom) / 2);
}

// Names come in the iterator's order, so comparing the whole vector also proves that nothing else
// is selected.
std::vector<std::string> SelectedNames(CQXWS_ControlPainter* painter) {
    std::vector<std::string> names;
    CQXWS_SelectionIterator selection(painter);
    for (CQXWS_Object* object = selection.First(); object != nullptr; object = selection.Next()) names.push_back(object->Name());
    return names;
}

class FormGridSurfaceTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kCustomers; }
    UINT StyleButton() const override { return QXWS_FORM_FIRST_STYLE + 1; }
};

// A grid's heading and the column under it stand in bands one under the other: a click on
// either selects that one, and a rubber band from below the rows over both selects both.
TEST_F(FormGridSurfaceTest, AClickAndARubberBandFindTheGridsObjectsWhereTheyStand) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    CQXWS_FormObject* column = Named(frame, "cust_name");
    ASSERT_NE(column, nullptr);
    // The heading has no fixed name here, so it is found as the band 1 object with the same X as
    // the column. Without a break, the last match would win.
    CQXWS_FormObject* header = nullptr;
    for (CQXWS_FormObject* object : ObjectsOf(frame))
        if (object->FormObjectBand == 1 && object->Definition->X == column->Definition->X) header = object;
    ASSERT_NE(header, nullptr);
    const RECT columnPlace = PF_FormObjectSurfaceRect(painter, column);
    const RECT headerPlace = PF_FormObjectSurfaceRect(painter, header);
    EXPECT_GE(columnPlace.top, headerPlace.bottom);

    const struct {
        const CQXWS_FormObject* clicked;
        const char* selected;
    } kClicks[] = {{column, "cust_name"}, {header, header->Name()}};
    for (const auto& click : kClicks) {
        qxwin::Click(MouseButton::Left, CentreOnScreen(painter, click.clicked));
        qxwin::Pump();
        // A second on the clock keeps the next click from joining this one as a double click.
        qxwin::AdvanceClock(1000);
        EXPECT_EQ(SelectedNames(painter), std::vector<std::string>{click.selected});
    }

    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    RECT client{};
    GetClientRect(rowsheet, &client);
    // The drag starts two pixels above the bottom of the rowsheet's client area and ends one pixel
    // inside the heading's top left corner, so the band crosses both objects. The end point is
    // given in surface coordinates, the start in the rowsheet's.
    const POINT from = qxwin::ScreenPoint(rowsheet, columnPlace.right - 1, client.bottom - 2);
    const POINT to = qxwin::ScreenPoint(painter->SurfaceWindow, columnPlace.left + 1, headerPlace.top + 1);
    qxwin::Drag(MouseButton::Left, from, to);
    qxwin::Pump();
    std::vector<std::string> selected = SelectedNames(painter);
    // The band may take in further objects, so the test looks for these two names instead of
    // comparing the whole list.
    EXPECT_NE(std::find(selected.begin(), selected.end(), "cust_name"), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), header->Name()), selected.end());
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// A selected grid column's handles are drawn in its rowsheet's window at the corners of its
// place, below the header band.
TEST_F(FormGridSurfaceTest, ASelectedGridColumnsHandlesStandAtItsPlaceInTheRowsheet) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    CQXWS_FormObject* column = Named(frame, "cust_name");
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    QXWS_UtilSelectObject(painter, column, {.select = true});
    // The mark is set before the repaint so that only drawing made after it is read back.
    // UpdateWindow then paints at once, without waiting for the message loop.
    const size_t mark = qxwin::MarkWindowDrawing(rowsheet);
    InvalidateRect(rowsheet, kWholeClientArea, kEraseBackground);
    UpdateWindow(rowsheet);
    const RECT r = PF_FormObjectWindowRect(column);
    const LONG w = LONG(painter->HandleWidth), h = LONG(painter->HandleHeight);
    // RECT has no equality operator; as text the squares can be compared, and a failure prints
    // their numbers.
    auto text = [](const RECT& square) {
        return std::to_string(square.left) + " " + std::to_string(square.top) + " " + std::to_string(square.right) + " " +
               std::to_string(square.bottom);
    };
    // Handles lie outside the place and touch it only at the corners. With a place of 50, 20, 130,
    // 40 and handles 5 by 5, the top left one is 45, 15, 50, 20 and the bottom right one 130, 40,
    // 135, 45. The comparison covers the drawing order too: left pair, then right pair, the upper
    // one first in each.
    const std::vector<std::string> expected = {text({r.left - w, r.top - h, r.left, r.top}),
                                               text({r.left - w, r.bottom, r.left, r.bottom + h}),
                                               text({r.right, r.top - h, r.right + w, r.top}),
                                               text({r.right, r.bottom, r.right + w, r.bottom + h})};
    std::vector<std::string> squares;
    // Handles are recognised by size alone: any other fill of exactly that width and height would
    // be counted and fail the comparison.
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(rowsheet)->Since(mark))
        if (op->kind == qxwin::DrawKind::FillRect && op->rect.right - op->rect.left == w && op->rect.bottom - op->rect.top == h)
            squares.push_back(text(op->rect));
    EXPECT_EQ(squares, expected);
    // A place that left out the height of the header band would equal the definition's Y and fail
    // here.
    EXPECT_GT(r.top, column->Definition->Y);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

class FormStyleBarTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kCustomers; }
};

// A press on a form object shows its font and colours on the style bar at once.
TEST_F(FormStyleBarTest, ThePressedObjectsFontAndColoursShowOnTheStyleBar) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    CQXWS_FormObject* label = Named(frame, "city_t");
    // The values are set on the definition before the click, so the style bar can only get them by
    // reading the pressed object.
    label->Definition->Font.Edit([](LOGFONTA& font) {
        lstrcpynA(font.lfFaceName, "Courier New", LF_FACESIZE);
        font.lfWeight = FW_BOLD;
    });
    // A COLORREF keeps red in its lowest byte, then green, then blue: 255 is pure red and
    // 0x00FFFF, red plus green, is yellow.
    label->Definition->TextColor = 255;
    label->Definition->BackColor = 0x00FFFF;
    qxwin::Click(MouseButton::Left, CentreOnScreen(painter, label));
    qxwin::Pump();
    LOGFONTA shown{};
    ASSERT_TRUE(QXSYS_GetStyleBarFont(Context(), painter->Window(), &shown));
    EXPECT_STREQ(shown.lfFaceName, "Courier New");
    EXPECT_EQ(shown.lfWeight, FW_BOLD);
    HWND bar = GetDlgItem(Context()->FrameWindow, qxhost::kStyleBarId);
    EXPECT_EQ(qxhost::StyleBarButtonColor(bar, qxhost::kStyleBarTextColor), COLORREF(255));
    EXPECT_EQ(qxhost::StyleBarButtonColor(bar, qxhost::kStyleBarBackColor), COLORREF(0x00FFFF));
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// Set Form attributes opens the current rowsheet control's shortcut menu, the one that edits
// its data source.
TEST_F(FormStyleBarTest, SetFormAttributesOpensTheRowsheetsShortcutMenu) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    ASSERT_EQ(painter->CurrentRowsheet, RowsheetOf(frame));
    // Making the form has already shown dialogs; clearing the record ensures that back() below is
    // what this command opened.
    qxwin::ClearShownModals();
    responder.PickMenuCommand(0);
    PF_FormRSSetStyle(painter);
    qxwin::Pump();
    ASSERT_FALSE(qxwin::ShownModals().empty());
    const qxwin::ModalRecord& shown = qxwin::ShownModals().back();
    EXPECT_EQ(shown.kind, qxwin::ModalKind::PopupMenu);
    bool editsDataSource = false;
    for (const qxwin::ModalMenuItem& item : shown.menuItems) editsDataSource = editsDataSource || item.command == QXWS_CMD_EDIT_DATA_SOURCE;
    EXPECT_TRUE(editsDataSource);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

class FormTabOrderTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kCustomers; }
};

// Tab-order mode numbers a free form's columns: a column picked with the mouse and typed 5
// comes first when the mode ends, the columns go 10, 20, 30, and the rowsheet has them.
TEST_F(FormTabOrderTest, LeavingTheModeRenumbersTheColumnsAndTellsTheRowsheet) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    // The first toggle enters the mode and the second, further down, leaves it; the new numbers
    // are checked only after that.
    QXWS_UtilToggleTabOrder(painter, painter->PaintedObject);
    qxwin::Click(MouseButton::Left, CentreOnScreen(painter, Named(frame, "city")));
    qxwin::Pump();
    EXPECT_EQ(painter->TabOrderCurrent, Named(frame, "city"));
    // The key goes to the column picked by the click. Its 5 sorts before the others, and
    // renumbering in steps of ten then turns it into 10, with cust_id at 20 and cust_name at 30.
    QXWS_UtilTabOrderKey(painter, '5');
    // Cleared just before leaving, so the 1 checked at the end can only come from leaving the
    // mode.
    RowsheetOf(frame)->FormRecord()->modified = 0;
    QXWS_UtilToggleTabOrder(painter, painter->PaintedObject);
    const struct {
        const char* column;
        LONG number;
    } kOrder[] = {{"city", 10}, {"cust_id", 20}, {"cust_name", 30}};
    for (const auto& expected : kOrder) {
        EXPECT_EQ(Named(frame, expected.column)->Definition->TabOrder, expected.number) << expected.column;
        // The number is held twice, in the object's definition and in the rowsheet engine; for
        // city the engine must answer "10" to "city.tabsequence".
        EXPECT_EQ(Described(rowsheet, std::string(expected.column) + ".tabsequence"), std::to_string(expected.number))
            << expected.column;
    }
    EXPECT_EQ(RowsheetOf(frame)->FormRecord()->modified, 1u);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

}  // namespace
