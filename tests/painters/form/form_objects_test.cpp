/*
 * Follows a form's objects through their life: loading from the rowsheet, being hit and selected,
 * edited, placed by a tool, undone, deleted and released. The tests compare two sides that must
 * agree, the painter's objects found by name and the attributes the rowsheet describes. Most open
 * a form through the shared fixture and queue the answer to its close prompt before Close runs.
 * The temporary entries are checked in the work library itself, and the factory is tested without
 * a form.
 */
#include "painters/form/form_objects.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_object_places.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxsql/qxsql.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/synthetic_input.h"
#include "resources/resource_ids.h"
#include "painters/form/form_object_classes.h"
#include "surface/objects/visual_object.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;

// Two columns are enough: with their labels they give the four objects the tests look up by name.
class FormObjectsTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));"; }
};

// The free form's rowsheet holds a column and its label per table column, in the detail band;
// each gets a form object of its kind, its rectangle in pixels and the table's columns.
TEST_F(FormObjectsTest, ANewFormsObjectsAreLoadedWithTheirKindsBandsAndPlaces) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    responder.AnswerMessageBox(IDNO);  // the close prompt
    ASSERT_TRUE(IsWindow(frame));
    FormRecord* record = RowsheetOf(frame)->FormRecord();
    ASSERT_NE(record->columns, nullptr);
    // Counts table columns, not objects: two here, although the form has four objects.
    EXPECT_EQ(QXVM_ListOp5042(record->columns), 2u);
    struct Expected {
        const char* name;
        DWORD kind;
        bool ownsText;
    };
    for (const Expected& expected : {Expected{"cust_id", QXWS_FORM_OBJECT_COLUMN, false}, Expected{"cust_name", QXWS_FORM_OBJECT_COLUMN, false},
                                     Expected{"cust_id_t", QXWS_FORM_OBJECT_TEXT, true}, Expected{"cust_name_t", QXWS_FORM_OBJECT_TEXT, true}}) {
        SCOPED_TRACE(expected.name);
        CQXWS_FormObject* object = Named(frame, expected.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->FormObjectKind, expected.kind);
        // Band 2 is the detail band, the same number the tools give to new objects.
        EXPECT_EQ(object->FormObjectBand, 2u);
        EXPECT_EQ(object->ParentObject, RowsheetOf(frame));
        EXPECT_NE(object->BindingFlags & QXWS_BIND_FORM_OBJECT, 0u);
        // Texts carry the flag and columns do not, as a label's wording belongs to the object
        // while a column shows data.
        EXPECT_EQ((object->AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0, expected.ownsText);
        // Stops here on null, because the size checks below read through the definition.
        ASSERT_NE(object->Definition, nullptr);
        EXPECT_GT(object->Definition->Width, 0);
        EXPECT_GT(object->Definition->Height, 0);
    }
    // The label is made from the column name: cust_name has its underscore turned into a space,
    // each word capitalised and a colon added.
    EXPECT_STREQ(Named(frame, "cust_name_t")->Definition->Text, "Cust Name:");
    // The columns are stacked in table order, so the second lies lower than the first.
    EXPECT_GT(Named(frame, "cust_name")->Definition->Y, Named(frame, "cust_id")->Definition->Y);
    Close(frame);
}

// A click on a free form's object, where the rowsheet draws it, selects the object, not its
// rowsheet control; closing the form with the object selected leaves nothing in the selection.
TEST_F(FormObjectsTest, TheHitTestFindsAFreeFormsObjectAndReleasingDeselectsIt) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    responder.AnswerMessageBox(IDNO);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    CQXWS_FormObject* column = Named(frame, "cust_name");
    ASSERT_NE(column, nullptr);
    const RECT place = PF_FormObjectSurfaceRect(painter, column);
    const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    // The painter measures on its surface and the rowsheet in its own window, so a copy of the
    // point is mapped across. If the rowsheet draws the same object there, the painter's rectangle
    // is the true place.
    POINT drawn = centre;
    MapWindowPoints(painter->SurfaceWindow, rowsheet, &drawn, 1);
    EXPECT_EQ(qxrse::ObjectAtPoint(rowsheet, drawn, nullptr), "cust_name");
    EXPECT_EQ(QXWS_UtilHitTest(painter, centre.x, centre.y, {.visibleOnly = true}), column);
    // With looking inside switched off, the same point must give the rowsheet control that
    // contains the object.
    const HitTestFilter notInside{.noFormObjectLookIn = true, .noRowsheetObjectLookIn = true, .visibleOnly = true};
    EXPECT_EQ(QXWS_UtilHitTest(painter, centre.x, centre.y, notInside), RowsheetOf(frame));
    QXWS_UtilSelectObject(painter, column, {.select = true});
    ASSERT_TRUE(QXWS_UtilIsSelected(painter, column));
    // The objects are released while the window is still open, so an entry left in the selection
    // would point to a released object. The column pointer is not used after this, and Close then
    // runs on a form whose objects are already gone.
    PF_FormFreeObjects(painter, RowsheetOf(frame)->FormRecord());
    EXPECT_EQ(QXVM_ListOp5042(painter->SelectionList), 0u);
    Close(frame);
}

// A rubber band over a free form selects the objects it touches, not their rowsheet control.
TEST_F(FormObjectsTest, ARubberBandSelectsAFreeFormsObjects) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    responder.AnswerMessageBox(IDNO);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    const RECT column = PF_FormObjectSurfaceRect(painter, Named(frame, "cust_name"));
    const RECT label = PF_FormObjectSurfaceRect(painter, Named(frame, "cust_name_t"));
    // Starts one pixel inside the label and ends one pixel inside the column's left edge, so it
    // touches both objects without enclosing the column. Touching has to be enough to select.
    const RECT band{label.left + 1, label.top + 1, column.left + 1, column.bottom - 1};
    QXWS_UtilSelectInRect(painter, &band);
    std::vector<std::string> selected;
    CQXWS_SelectionIterator walk(painter);
    for (CQXWS_Object* object = walk.First(); object != nullptr; object = walk.Next()) selected.push_back(object->Name());
    // Sorted because the order of the selection is not what is being tested.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"cust_name", "cust_name_t"}));
    Close(frame);
}

// Temporary copies are numbered across painters; an unchanged rowsheet is not copied again.
TEST_F(FormObjectsTest, TemporaryEntriesAreNumberedOnceAndWrittenOnlyWhenChanged) {
    StrictResponder responder;
    HWND first = NewFreeForm(responder);
    responder.AnswerMessageBox(IDNO);
    ASSERT_TRUE(IsWindow(first));
    FormRecord* record = RowsheetOf(first)->FormRecord();
    PF_FormSaveTempObjects(FormOf(first));
    ASSERT_NE(record->tempEntryName, nullptr);
    const std::string name = record->tempEntryName;
    // The prefix @temprs@ is eight characters long, so the number starts at index 8.
    const unsigned long number = std::stoul(name.substr(8));
    // Building the name again from the parsed number rejects leading zeros and trailing
    // characters, which stoul alone would let pass.
    EXPECT_EQ(name, "@temprs@" + std::to_string(number));
    // The flag is cleared by the save, and this is what lets the second save below be skipped.
    EXPECT_EQ(record->tempModified, 0u);
    char work[MAX_PATH] = {};
    QXDEV_GetWorkLibrary(Context(), work);
    // Opens and closes the library on each call, so it reads what is stored at that moment and
    // leaves no handle open. A result of 0 from the search means found.
    auto hasEntry = [&](const std::string& entry) {
        QXVM_LIBRARY library = QXVM_LibOpen(nullptr, work, 1, 0);
        const bool found = library != nullptr && QXVM_LibFindEntry(library, entry.c_str()) == 0;
        if (library != nullptr) QXVM_LibClose(library);
        return found;
    };
    EXPECT_TRUE(hasEntry(name + ".rso"));
    // Nothing has changed since the first save, so the entry keeps its name and no number is used
    // up; the second form's number further down depends on that.
    PF_FormSaveTempObjects(FormOf(first));
    EXPECT_EQ(std::string(record->tempEntryName), name);
    Close(first);
    // Closing the form takes its temporary entry out of the work library.
    EXPECT_FALSE(hasEntry(name + ".rso"));
    HWND second = NewFreeForm(responder);
    responder.AnswerMessageBox(IDNO);
    ASSERT_TRUE(IsWindow(second));
    PF_FormSaveTempObjects(FormOf(second));
    ASSERT_NE(RowsheetOf(second)->FormRecord()->tempEntryName, nullptr);
    // The count goes on after the first form has closed: if that one had 7, this one has 8.
    EXPECT_EQ(std::string(RowsheetOf(second)->FormRecord()->tempEntryName), "@temprs@" + std::to_string(number + 1));
    Close(second);
}

// A text is sent so that the rowsheet gives it back as typed; a move sends the new place in
// rowsheet units; either marks the form record changed.
TEST_F(FormObjectsTest, EditsReachTheRowsheetAndReadBackUnchanged) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    responder.AnswerMessageBox(IDNO);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    FormRecord* record = RowsheetOf(frame)->FormRecord();
    CQXWS_FormObject* label = Named(frame, "cust_name_t");
    ASSERT_NE(label, nullptr);
    // 1501 characters with a quote at the very end, so that both the length and the last escape
    // are tested.
    const std::string longText = std::string(1500, 'x') + "'";
    // The tilde is the escape character itself. Sent as it stands, the one at the end of x~ would
    // escape the closing quote of the value, and the text would not come back as typed.
    for (const std::string& typed : {std::string("it's"), std::string("a~'b"), std::string("x~"), std::string("x~~"),
                                     std::string("~~~"), std::string("say \"hi\""), longText}) {
        SCOPED_TRACE(typed.substr(0, 20));
        // The text belongs to the painter's heap, so the old one is freed there and the new one
        // allocated there.
        QXVM_HeapFree(painter->Heap, label->Definition->Text);
        label->Definition->Text = QXVM_HeapStrDup(painter->Heap, typed.c_str(), 0);
        // Cleared in each round, so that a flag set by an earlier text cannot satisfy the checks.
        record->modified = record->tempModified = 0;
        PF_FormRSObjSetText(painter, label, label->Definition);
        EXPECT_EQ(Described(rowsheet, "cust_name_t.text"), typed);
        EXPECT_EQ(record->modified, 1u);
        EXPECT_EQ(record->tempModified, 1u);
    }
    CQXWS_FormObject* column = Named(frame, "cust_id");
    // The definition is in pixels and is changed first; the move sends what it finds there,
    // converted to units.
    column->Definition->X += 16;
    PF_FormRSObjMove(painter, column);
    EXPECT_EQ(Described(rowsheet, "cust_id.x"), std::to_string(QXVM_PixelsToUnits(column->Definition->X, QXVM_PIXELS_TO_UNITS_X)));
    PF_FormRSObjDelete(painter, column);
    EXPECT_EQ(Named(frame, "cust_id"), nullptr);
    EXPECT_EQ(Described(rowsheet, "cust_id.x"), "?");  // the engine knows no such object
    // Deleting takes the object off the form but leaves the caller a reference, which is given up
    // here. The pointer must not be used afterwards.
    column->Release();
    Close(frame);
}

// Each tool makes its object in the detail band under its default name, with its create
// statement, selects it and makes one Control Add step that Undo takes away; a text takes its
// colour from the settings. In a grid form a tool beeps and places nothing; the pointer comes
// back after every click.
TEST_F(FormObjectsTest, EachToolPlacesItsObjectWithItsCreateStatement) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    // Must be stored before the first text is placed, since it is read when the object is made;
    // the st_2 case checks the 255.
    QXSYS_SetProfileString(Context(), "row sheet", "new_form_text_color", "255");
    const struct {
        UINT tool;
        // A prefix for the tool and a number: the second text becomes st_2 because st_1 is taken.
        const char* name;
        const char* kind;
        // Stops at the opening quote of the first coordinate, because the figures after it depend
        // on the conversion to units.
        const char* statementStart;
        const char* described;  // an attribute the statement set, and its value
        const char* value;
    } kCases[] = {
        {QXWS_CMD_TOOL_STATICTEXT, "st_1", "text", "create text(band=detail name=st_1 x='", "st_1.text", "text"},
        {QXWS_CMD_TOOL_STATICTEXT, "st_2", "text", "create text(band=detail name=st_2 x='", "st_2.color", "255"},
        {QXWS_CMD_TOOL_LINE, "ln_1", "line", "create line(band=detail name=ln_1 x1='", "ln_1.pen.style", "0"},
        {QXWS_CMD_TOOL_OVAL, "ov_1", "ellipse", "create ellipse(band=detail name=ov_1 x='", "ov_1.brush.hatch", "6"},
        {QXWS_CMD_TOOL_RECTANGLE, "r_1", "rectangle", "create rectangle(band=detail name=r_1 x='", "r_1.pen.style", "0"},
        {QXWS_CMD_TOOL_ROUNDRECTANGLE, "rr_1", "roundrectangle", "create roundrectangle(band=detail name=rr_1 x='",
         "rr_1.ellipsewidth", "60"},
        {QXWS_CMD_TOOL_PICTURE, "p_1", "bitmap", "create bitmap(band=detail name=p_1 x='", "p_1.border", "2"},
        {QXWS_CMD_TOOL_COMPUTED_FIELD, "cc_1", "compute", "create compute(band=detail name=cc_1 x='", "cc_1.format",
         "[GENERAL]"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set again in each round, because placing an object puts the pointer tool back.
        painter->CurrentTool = c.tool;
        PF_FormRSControlCreate(painter, 0, MAKELPARAM(40, 60));
        const std::vector<std::string> sent = qxrse::ModifyTexts(rowsheet);
        ASSERT_FALSE(sent.empty());
        // Searched from the end, since the log also holds the creates of earlier rounds and other
        // texts may follow the newest one.
        const auto statement = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& text) { return text.starts_with("create "); });
        ASSERT_NE(statement, sent.rend());
        EXPECT_TRUE(statement->starts_with(c.statementStart)) << *statement;
        EXPECT_EQ(Described(rowsheet, c.described), c.value);
        CQXWS_FormObject* object = Named(frame, c.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->FormObjectBand, 2u);
        EXPECT_TRUE(QXWS_UtilIsSelected(painter, object));
        EXPECT_NE(object->PropertyCollection(), nullptr);
        EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    }
    // Takes back the newest step, the computed field that came last in the table; the rowsheet
    // must forget it as well as the form.
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Named(frame, "cc_1"), nullptr);
    EXPECT_EQ(Described(rowsheet, "cc_1.format"), "?");
    ASSERT_EQ(painter->undoManager->Redo(), S_OK);
    EXPECT_NE(Named(frame, "cc_1"), nullptr);
    // Redo has to bring back the attributes too, not just the name.
    EXPECT_EQ(Described(rowsheet, "cc_1.format"), "[GENERAL]");

    // The Column tool lists the table columns without an object: a column of the update table
    // is placed under its own name in the tab order; Cancel places nothing.
    CQXWS_FormObject* removed = Named(frame, "cust_id");
    // With both columns on the form there would be nothing to offer, so one is taken off first.
    PF_FormRSObjDelete(painter, removed);
    removed->Release();
    std::vector<std::string> offered;
    // Cancel comes first: it must leave the column missing, so that the second round is offered it
    // again and can place it.
    for (const int button : {IDCANCEL, IDOK}) {
        responder.HandleDialog([&offered, button](qxwin::DialogDriver& dialog) {
            HWND list = dialog.Item(QXWS_ITEM_SELECT_COLUMN_LIST);
            // Emptied each time, or the second round would add to the list of the first.
            offered.clear();
            for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                char text[64] = {};
                SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
                offered.push_back(text);
            }
            // The handler selects no row, so OK by itself must take the column offered.
            dialog.Click(button);
        });
        painter->CurrentTool = QXWS_CMD_TOOL_COLUMN;
        PF_FormRSControlCreate(painter, 0, MAKELPARAM(40, 60));
        EXPECT_EQ(offered, std::vector<std::string>{"cust_id"});
        EXPECT_EQ(Named(frame, "cust_id") != nullptr, button == IDOK);
        EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    }
    EXPECT_EQ(Described(rowsheet, "cust_id.tabsequence"), "999");
    EXPECT_EQ(Described(rowsheet, "cust_id.id"), "1");

    // The flag is set straight in the record, which turns this form into a grid for the tools
    // without opening another.
    RowsheetOf(frame)->FormRecord()->styleCode |= QXWS_FORM_STYLE_GRID;
    qxwin::ClearBeeps();
    const size_t objects = ObjectsOf(frame).size();
    painter->CurrentTool = QXWS_CMD_TOOL_OVAL;
    PF_FormRSControlCreate(painter, 0, MAKELPARAM(40, 60));
    // Exactly one beep, of type 0; the earlier ones were cleared above.
    EXPECT_EQ(qxwin::Beeps(), std::vector<UINT>{0});
    EXPECT_EQ(ObjectsOf(frame).size(), objects);
    EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// Kinds 0 to 14 each give an object that reports its own kind, and the values just outside give
// none.
TEST(FormObjectFactory, MakesTheClassOfEachKindAndNothingOutsideThem) {
    for (LONG kind = 0; kind <= 14; ++kind) {
        CQXWS_FormObject* object = nullptr;
        EXPECT_EQ(PF_CreateFormObjectForKind(kind, nullptr, &object), S_OK);
        ASSERT_NE(object, nullptr) << kind;
        EXPECT_EQ(object->FormObjectKind, DWORD(kind));
        object->Release();
    }
    for (LONG kind : {-1L, 15L}) {
        // The pointer starts as a bogus non-null value that is not dereferenced, which shows that
        // the factory itself writes the null.
        CQXWS_FormObject* object = reinterpret_cast<CQXWS_FormObject*>(1);
        // An unknown kind still returns S_OK, so a caller has to test the pointer and not the
        // result code.
        EXPECT_EQ(PF_CreateFormObjectForKind(kind, nullptr, &object), S_OK);
        EXPECT_EQ(object, nullptr) << kind;
    }
}

}  // namespace
