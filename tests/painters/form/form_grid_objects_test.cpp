/*
 * Drives a grid form through its painter: a column is placed with the tool, undone and redone, and
 * the height, text, data source and update table dialogs are answered by script. Results are
 * mostly read back from the rowsheet by attribute name, so the tests see what was really written
 * there. A dialog runs inside the call that opens it, so its handler has to be queued on the
 * responder before that call. The answer to the close prompt is likewise queued just before Close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/selection.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_dialogs.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/measurement_units.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;

// Makes the shared free form fixture open its forms in the grid style, and adds the lookup that
// pairs a column with its heading. Nothing but an equal x ties the two together here.
class FormGridTest : public qxtest::FreeFormTest {
protected:
    // cust_id is the primary key so that the update table test has a key column to find marked.
    const char* Schema() const override {
        return "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));";
    }
    UINT StyleButton() const override { return QXWS_FORM_FIRST_STYLE + 1; }

    // The header text of the grid column: the text of band 1 at the column's x.
    static CQXWS_FormObject* HeaderOf(HWND frame, const CQXWS_FormObject* column) {
        // The x must match exactly and the first match wins, so a heading that is not flush with
        // its column gives nullptr. The column's Definition is read here, so the column must still
        // exist.
        for (CQXWS_FormObject* object : ObjectsOf(frame))
            if (object->FormObjectKind == QXWS_FORM_OBJECT_TEXT && object->FormObjectBand == 1 &&
                object->Definition->X == column->Definition->X)
                return object;
        return nullptr;
    }
    static void Remove(CQXWS_ControlPainter* painter, CQXWS_FormObject* object) {
        // The delete still needs the object, so the reference is given up after it; callers do not
        // use the pointer again.
        PF_FormRSObjDelete(painter, object);
        object->Release();
    }
};

// A new grid column stands at the band's left under a heading made of its name, takes the
// column colour setting, no border and the style bar's font, and stays unselected; one Undo
// takes the column and its heading away, Redo brings both back. Other tools beep in a grid.
TEST_F(FormGridTest, ANewGridColumnComesWithItsHeaderInOneStep) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    ASSERT_NE(RowsheetOf(frame)->FormRecord()->styleCode & QXWS_FORM_STYLE_GRID, 0u);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    CQXWS_FormObject* old = Named(frame, "cust_name");
    ASSERT_NE(old, nullptr);
    // The heading goes first because finding it reads the old column's x. With both gone, a later
    // lookup of "cust_name" can only find the new column.
    Remove(painter, HeaderOf(frame, old));
    Remove(painter, old);
    QXSYS_SetProfileString(Context(), "row sheet", "new_form_column_color", "255");
    // A border is set on purpose: the grid column must still come out with border 0, while the
    // colour set above is taken over.
    QXSYS_SetProfileString(Context(), "row sheet", "new_form_column_border", "Box");
    LOGFONTA font{};
    // A negative height asks for the character height rather than the cell height. FW_BOLD is 700,
    // the weight expected of the new column.
    font.lfHeight = -12;
    font.lfWeight = FW_BOLD;
    lstrcpynA(font.lfFaceName, "Courier New", LF_FACESIZE);
    QXSYS_SetStyleBarFont(Context(), painter->Window(), &font);

    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });
    painter->CurrentTool = QXWS_CMD_TOOL_COLUMN;
    // The point clicked is at x 200, yet the column is expected at x 0.
    PF_FormRSControlCreate(painter, 0, MAKELPARAM(200, 60));
    CQXWS_FormObject* column = Named(frame, "cust_name");
    ASSERT_NE(column, nullptr);
    const std::string detail = Described(rowsheet, "rowsheet.detail.height");
    // With y at 8 and a height 16 less than the band's, 8 units stay free above the column and 8
    // below.
    const std::vector<std::pair<std::string, std::string>> kColumn = {
        {"cust_name.x", "0"},          {"cust_name.y", "8"},
        {"cust_name.border", "0"},     {"cust_name.color", "255"},
        {"cust_name.height", std::to_string(std::stoi(detail) - 16)},
        {"cust_name.font.face", "Courier New"}, {"cust_name.font.weight", "700"},
    };
    for (const auto& [key, value] : kColumn) EXPECT_EQ(Described(rowsheet, key), value) << key;
    EXPECT_FALSE(QXWS_UtilIsSelected(painter, column));
    CQXWS_FormObject* header = HeaderOf(frame, column);
    ASSERT_NE(header, nullptr);
    // The name is copied because it is needed after Undo, when the heading is no longer among the
    // form's objects.
    const std::string name = header->Name();
    EXPECT_EQ(Described(rowsheet, name + ".text"), "Cust Name");
    EXPECT_EQ(Described(rowsheet, name + ".font.face"), "Courier New");
    EXPECT_FALSE(QXWS_UtilIsSelected(painter, header));

    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Named(frame, "cust_name"), nullptr);
    EXPECT_EQ(Named(frame, name), nullptr);
    // The rowsheet answers "?" for an object it does not have, which shows that Undo reached the
    // rowsheet and not just the painter's list.
    EXPECT_EQ(Described(rowsheet, name + ".text"), "?");
    ASSERT_EQ(painter->undoManager->Redo(), S_OK);
    // The objects are looked up again by name, as the pointers from before Undo need not be the
    // ones Redo brings back.
    ASSERT_NE(Named(frame, "cust_name"), nullptr);
    EXPECT_EQ(Described(rowsheet, name + ".text"), "Cust Name");
    EXPECT_EQ(Described(rowsheet, "cust_name.color"), "255");

    // Earlier beeps are dropped so that exactly one, of type 0, can be expected from the refused
    // tool.
    qxwin::ClearBeeps();
    painter->CurrentTool = QXWS_CMD_TOOL_OVAL;
    PF_FormRSControlCreate(painter, 0, MAKELPARAM(40, 60));
    EXPECT_EQ(qxwin::Beeps(), std::vector<UINT>{0});
    EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// The row height dialog shows the band of the current object's kind in inches; a height that
// is 48 units or less gives 48, and every object of that kind the height less 16. The column
// text dialog gives the object the typed text as typed, quotes included.
TEST_F(FormGridTest, TheRowHeightAndColumnTextDialogsChangeTheBandAndTheObject) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    CQXWS_FormObject* column = Named(frame, "city");
    CQXWS_FormObject* header = HeaderOf(frame, column);
    ASSERT_NE(header, nullptr);
    struct Case {
        CQXWS_FormObject* current;
        UINT command;
        const char* title;
        const char* band;
        DWORD kind;
    };
    for (const Case& c : {Case{column, QXWS_CMD_FORM_DETAIL_HEIGHT, "Set Detail Height", "rowsheet.detail.height",
                                QXWS_FORM_OBJECT_COLUMN},
                           Case{header, QXWS_CMD_FORM_HEADER_HEIGHT, "Set Header Height", "rowsheet.header.height",
                                QXWS_FORM_OBJECT_TEXT}}) {
        SCOPED_TRACE(c.title);
        painter->CurrentControl = c.current;
        std::string title, shown, unit;
        // The handler fills these locals by reference while SendMessageA is still running, so they
        // are set by the time of the checks.
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            char caption[64] = {};
            GetWindowTextA(dialog.Dialog(), caption, sizeof caption);
            title = caption;
            shown = dialog.Text(QXWS_ITEM_GRID_HEIGHT_EDIT);
            unit = dialog.Text(QXWS_ITEM_GRID_HEIGHT_UNIT);
            // A height of 0 is raised to the least band height, 48, and the objects then get 48 -
            // 16 = 32.
            dialog.Type(QXWS_ITEM_GRID_HEIGHT_EDIT, "0");
            dialog.Click(IDOK);
        });
        // Read before the command changes the band: the old height, turned from units into inches,
        // is what the dialog should have shown.
        const std::string before = Described(rowsheet, c.band);
        SendMessageA(painter->Window(), WM_COMMAND, c.command, 0);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(unit, "inches");
        char expected[32] = {};
        QXVM_WndOp5205(before.c_str(), expected, sizeof expected, QXVM_MEASURE_FROM_UNITS, 0, nullptr);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Described(rowsheet, c.band), "48");
        for (CQXWS_FormObject* object : ObjectsOf(frame))
            if (object->FormObjectKind == c.kind) {
                EXPECT_EQ(Described(rowsheet, std::string(object->Name()) + ".height"), "32") << object->Name();
            }
    }

    // A double quote, an apostrophe and a tilde must come back unchanged from both the rowsheet
    // and the object's own Text.
    const std::string typed = "a\"b'c~";
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        dialog.Type(QXWS_ITEM_GRID_TEXT_EDIT, typed);
        dialog.Click(IDOK);
    });
    // CurrentControl is still the heading from the last case above, so the text goes to the
    // heading and not to the column.
    SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_FORM_OBJECT_TEXT, 0);
    EXPECT_EQ(Described(rowsheet, std::string(header->Name()) + ".text"), typed);
    EXPECT_EQ(std::string(header->Definition->Text), typed);
    EXPECT_EQ(RowsheetOf(frame)->FormRecord()->modified, 1u);

    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// Select Data Source ends with 6 for Master (checked first) and 7 for Detail; Select Update
// Table lists the SELECT's tables with the update table chosen, and OK makes it the update table
// with its key columns marked.
TEST_F(FormGridTest, TheDataSourceAndUpdateTableDialogsAnswerTheirChoice) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    // A button of 0 means that none is clicked, so OK alone has to answer with the choice checked
    // at the start.
    for (const auto& [button, result] : {std::pair{0, IDYES}, std::pair{QXWS_ITEM_DATA_SOURCE_DETAIL, IDNO}}) {
        // The init capture makes a copy under the same name, since C++17 does not let a lambda
        // capture a structured binding directly.
        responder.HandleDialog([button = button](qxwin::DialogDriver& dialog) {
            if (button != 0) dialog.Click(button);
            dialog.Click(IDOK);
        });
        EXPECT_EQ(PF_FormRunDialog(painter, QXWS_DIALOG_SELECT_DATA_SOURCE, PF_DlgMstDtlProc), result);
    }

    painter->CurrentRowsheet = RowsheetOf(frame);
    std::string chosen;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        HWND list = dialog.Item(QXWS_ITEM_UPDATE_TABLE_LIST);
        const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
        char text[64] = {};
        // With no selection the index is negative and the text stays empty, so the comparison with
        // "customers" fails.
        if (selected >= 0) SendMessageA(list, LB_GETTEXT, WPARAM(selected), LPARAM(text));
        chosen = text;
        dialog.Click(IDOK);
    });
    EXPECT_EQ(PF_FormRunDialog(painter, QXWS_DIALOG_SELECT_UPDATE_TABLE, PF_DlgUpdateProc), IDOK);
    EXPECT_EQ(chosen, "customers");
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    EXPECT_EQ(Described(rowsheet, "rowsheet.table.updatetable"), "customers");
    EXPECT_EQ(Described(rowsheet, "cust_id.key"), "yes");
    // The dialog's working state must not outlive the dialog.
    EXPECT_EQ(painter->UpdateTableState, nullptr);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

}  // namespace
