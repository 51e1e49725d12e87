/*
 * Drives the form painter from the outside: it queues answers to the dialogs, opens a painter over
 * a small SQLite database and checks the form, the library entries and the settings that result.
 * Opening runs the dialogs at once, so the answers must be queued beforehand and in the order the
 * dialogs appear. One test kills a forked copy of the process in the middle of a save to show that
 * the library changes as a whole or not at all. The last two test plain functions that need no
 * window.
 */
#include "painters/form/form_painter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/commands/form_commands.h"
#include "painters/form/form_record.h"
#include "platform/host/drawn_button.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsql/qxsql.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/rowsheet_records.h"
#include "resources/resource_ids.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

using qxtest::StrictResponder;

// customers has a primary key and notes has none, which decides how a form over each is updated.
constexpr const char kShop[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), photo BLOB);"
    "CREATE TABLE notes (body TEXT);";

class FormPainterTest : public qxtest::WindowPainterTest {
protected:
    // Has to run before OpenForm: without a database path the painter asks for a connection first.
    void MakeDatabase() {
        const std::string path = (directory / "shop.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, kShop, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        host.SetDatabasePath(path);
    }
    // Mode 1 starts a new form and mode 0 opens the entry named. The frame returned may already be
    // destroyed, when a dialog was cancelled for instance, so callers test it with IsWindow.
    HWND OpenForm(WORD mode, const char* entry = "") {
        PainterRequest* request = qxhost::NewPainterRequest(Context(), entry, library_.c_str(), mode, 1030, nullptr);
        HWND frame = QXWS_Create(0, 1027, 0, request, Context());
        qxwin::Pump();
        return frame;
    }
    static CQXWS_FormPainter* FormOf(HWND frame) {
        // The painter window keeps the pointer to its painter in its extra bytes at offset 0.
        return reinterpret_cast<CQXWS_FormPainter*>(GetWindowLongPtrA(PainterWindow(frame), 0));
    }
    // New Form answered with the data source and the style buttons clicked, then OK.
    static void AnswerNewForm(StrictResponder& responder, UINT source, UINT style) {
        // The two ids are captured by value because the handler runs after this function has
        // returned.
        responder.HandleDialog([source, style](qxwin::DialogDriver& dialog) {
            // These buttons act on the press itself, so no button-up message is sent.
            for (UINT id : {source, style}) SendMessageA(dialog.Item(int(id)), WM_LBUTTONDOWN, MK_LBUTTON, 0);
            dialog.Pump();
            dialog.Click(IDOK);
        });
    }
    // Quick Select answered with the table and its columns (by position in the list).
    static void AnswerQuickSelect(StrictResponder& responder, const char* table, std::vector<int> columns) {
        responder.HandleDialog([table, columns](qxwin::DialogDriver& dialog) {
            HWND tables = dialog.Item(QXSQL_ITEM_TABLES);
            // Starting from -1 searches the whole list, and the exact form of the message keeps a
            // longer name with the same beginning from matching.
            dialog.Select(QXSQL_ITEM_TABLES, int(SendMessageA(tables, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(table))));
            for (int column : columns) SendMessageA(dialog.Item(QXSQL_ITEM_COLUMNS), LB_SETSEL, TRUE, column);
            dialog.Click(IDOK);
        });
    }
    static FormRecord* RecordOf(HWND frame) {
        // Gives the first rowsheet of the form, or null when there is none; callers check this
        // before reading the record.
        std::vector<CQXWS_Object*> rowsheets = PF_FormRowsheetControls(FormOf(frame));
        return rowsheets.empty() ? nullptr : rowsheets.front()->FormRecord();
    }
    bool HasEntry(const std::string& name) const {
        QXVM_LIBRARY library = QXVM_LibOpen(nullptr, library_.c_str(), 1, 0);
        const bool found = library != nullptr && QXVM_LibFindEntry(library, name.c_str()) == 0;
        if (library != nullptr) QXVM_LibClose(library);
        return found;
    }
};

TEST_F(FormPainterTest, WithoutADatabaseThePainterSaysWhyAndGoes) {
    StrictResponder responder;
    // No database was made here, so the connection dialog comes first, and the message box follows
    // from cancelling it.
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });  // Connect to Database
    responder.AnswerMessageBox(IDOK);
    HWND frame = OpenForm(1);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(LastModalText(), "Need a database connection to open the form painter.");
    ExpectNothingLeft();
}

TEST_F(FormPainterTest, CancelledNewFormClosesThePainter) {
    MakeDatabase();
    StrictResponder responder;
    // No message box is queued: the painter must go without a word.
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    HWND frame = OpenForm(1);
    EXPECT_FALSE(IsWindow(frame));
}

// A free form over a keyed table: built and modified; its first save names and stores the
// rowsheet, a second stores nothing, and the reopened form keeps the name.
TEST_F(FormPainterTest, ANewFormIsBuiltSavedAndReopenedUnderOneName) {
    MakeDatabase();
    StrictResponder responder;
    // New Form is shown before Quick Select, so the answers are queued in that order.
    AnswerNewForm(responder, QXWS_FORM_QUICK_SELECT, QXWS_FORM_FIRST_STYLE);
    AnswerQuickSelect(responder, "customers", {0, 1});
    HWND frame = OpenForm(1);
    ASSERT_TRUE(IsWindow(frame));
    FormRecord* record = RecordOf(frame);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->styleCode, QXWS_FORM_CODE_FREEFORM);
    // A form just built counts as changed, although nothing has been edited yet.
    EXPECT_EQ(record->modified, 1u);
    // A free form has no master: Master/Detail Relationship is grayed.
    HMENU menu = QXSYS_GetPainterMenu(Context(), PainterWindow(frame));
    // The menu items are updated when this message arrives, so it is sent by hand before the state
    // is read.
    SendMessageA(PainterWindow(frame), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_NE(GetMenuState(menu, QXWS_CMD_FORM_MASTER_DETAIL, MF_BYCOMMAND) & MF_GRAYED, 0u);
    AnswerSaveAs(responder, "w_cust");
    Command(frame, QXWS_CMD_FORM_SAVE_AS);
    // The rowsheet is named after the window, with @ and a number added.
    EXPECT_EQ(std::string(record->objectName), "w_cust@1");
    EXPECT_EQ(record->modified, 0u);
    for (const char* entry : {"w_cust.srw", "w_cust@1.rso", "w_cust@1.srr"}) EXPECT_TRUE(HasEntry(entry)) << entry;
    EXPECT_TRUE(PF_FormOpenScript(FormOf(frame), QXWS_GroupSaveMode::Save));
    EXPECT_EQ(record->modified, 0u);
    // No answer is queued for this close, because nothing is left unsaved.
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    HWND reopened = OpenForm(0, "w_cust");
    ASSERT_TRUE(IsWindow(reopened));
    ASSERT_NE(RecordOf(reopened), nullptr);
    EXPECT_EQ(std::string(RecordOf(reopened)->objectName), "w_cust@1");
    EXPECT_EQ(RecordOf(reopened)->modified, 0u);
    SendMessageA(reopened, WM_CLOSE, 0, 0);
    qxwin::Pump();
}

// A new form's first save killed inside each library write it makes, in turn, until a save runs
// to its end: the library holds the window with its compiled form and the rowsheet's two entries
// after each kill all together or none of them, so that it always opens as it was or as saved.
TEST_F(FormPainterTest, AFormSaveKilledAtAnyWriteStoresAllOfItsEntriesOrNone) {
    MakeDatabase();
    StrictResponder responder;
    AnswerNewForm(responder, QXWS_FORM_QUICK_SELECT, QXWS_FORM_FIRST_STYLE);
    AnswerQuickSelect(responder, "customers", {0, 1});
    HWND frame = OpenForm(1);
    ASSERT_TRUE(IsWindow(frame));
    const char* const kEntries[] = {"w_cust.srw", "w_cust.win", "w_cust@1.rso", "w_cust@1.srr"};
    int killedAt = 0;
    // The limit keeps the test finite; the loop is meant to end earlier, at the first save that is
    // not killed.
    for (int write = 1; write < 20; ++write) {
        // The child gets a copy of the open form and saves that one, so the form in the parent
        // stays unsaved. The library on disk is common to both, which lets the parent inspect what
        // the child left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            qxvm::LibraryFile::SetCommitHook([&seen, write] {
                // SIGKILL cannot be caught, so nothing in the child gets to tidy up. With write at
                // 3, two library writes pass and the third is cut off.
                if (++seen == write) raise(SIGKILL);
            });
            AnswerSaveAs(responder, "w_cust");
            Command(frame, QXWS_CMD_FORM_SAVE_AS);
            // _exit skips destructors and exit handlers, so the child does not tear down the
            // fixture its parent still uses. The status is 0 when the form was stored.
            _exit(HasEntry("w_cust.srw") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Not killed means that the save made fewer writes than the number aimed at. If it makes
        // three, runs 1 to 3 are killed and run 4 reaches its end.
        if (!WIFSIGNALED(status)) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save ran to its end without storing the form";
            break;
        }
        killedAt = write;
        int held = 0;
        for (const char* entry : kEntries) held += HasEntry(entry) ? 1 : 0;
        // Either all four entries or none; 1, 2 or 3 would be a window without its rowsheet, or
        // the reverse.
        EXPECT_TRUE(held == 0 || held == 4) << "killed at write " << write << ": " << held << " of the form's 4 entries stored";
    }
    // Without at least one kill the hook was not reached, and the loop would have proved nothing.
    EXPECT_GE(killedAt, 1);
    for (const char* entry : kEntries) EXPECT_TRUE(HasEntry(entry)) << entry;  // the last save stored them
    FormOf(frame)->Modified = 0;  // this process's form was never saved: it goes without asking
    RecordOf(frame)->modified = 0;
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    // Opens what the last child stored, not anything this process had in memory.
    HWND reopened = OpenForm(0, "w_cust");
    ASSERT_TRUE(IsWindow(reopened));
    ASSERT_NE(RecordOf(reopened), nullptr);
    EXPECT_EQ(std::string(RecordOf(reopened)->objectName), "w_cust@1");
    SendMessageA(reopened, WM_CLOSE, 0, 0);
    qxwin::Pump();
}

// A table without a key is updated by all its columns: none of them is a key.
TEST_F(FormPainterTest, ATableWithoutAPrimaryKeyIsUpdatedByEveryColumn) {
    MakeDatabase();
    StrictResponder responder;
    AnswerNewForm(responder, QXWS_FORM_QUICK_SELECT, QXWS_FORM_FIRST_STYLE);
    AnswerQuickSelect(responder, "notes", {0});
    HWND frame = OpenForm(1);
    ASSERT_TRUE(IsWindow(frame));
    HWND rowsheet = PF_FormRowsheetControls(FormOf(frame)).front()->Definition->Window;
    // Attributes are asked for with tabs between them and answered with line feeds, one line each.
    // The ? in the third line means that body has no key setting.
    char* answer = QXRSE_Describe(rowsheet, "rowsheet.table.updatetable\tbody.update\tbody.key");
    EXPECT_STREQ(answer, "notes\nyes\n?");
    QXRSE_FreeText(rowsheet, answer);
    // Cleared so that the close does not ask, as no answer is queued.
    FormOf(frame)->Modified = 0;
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
}

// "DefaultDataSource" chooses the data source New Form starts with; OK stores the one chosen.
struct DataSourceCase {
    // The text stored under DefaultDataSource before the dialog opens.
    const char* setting;
    UINT preselected;
};
class FormDefaultDataSource : public FormPainterTest, public ::testing::WithParamInterface<DataSourceCase> {};

TEST_P(FormDefaultDataSource, IsPreselectedAndTheChoiceStored) {
    MakeDatabase();
    // An empty setting is not written at all, so that case runs with the profile as it was.
    if (GetParam().setting[0] != '\0') QXSYS_SetProfileString(Context(), "window", "DefaultDataSource", GetParam().setting);
    StrictResponder responder;
    UINT pressed = 0;
    responder.HandleDialog([&pressed](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        // The ids of the data source buttons are consecutive, so a loop covers them. If several
        // were pressed, the last would be reported.
        for (UINT id = QXWS_FORM_QUICK_SELECT; id <= QXWS_FORM_QUERY; ++id)
            if (SendMessageA(dialog.Item(int(id)), QXHOST_DRAWN_BUTTON_IS_PRESSED, 0, 0) != 0) pressed = id;
        // Query is chosen whatever was preselected, so each case must end with the same stored
        // value.
        SendMessageA(dialog.Item(QXWS_FORM_QUERY), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        dialog.Click(IDOK);
    });
    // No saved query is chosen: the painter goes.
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    HWND frame = OpenForm(1);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(pressed, GetParam().preselected);
    char stored[8] = {};
    QXSYS_GetProfileString(Context(), "window", "DefaultDataSource", "", stored, sizeof stored);
    // The choice is stored when New Form is accepted, even though no form comes of it. The 3 is
    // the setting that preselects Query in the cases below.
    EXPECT_STREQ(stored, "3");
    // Reached with a live window when the check above has failed; it then closes it before the
    // next case.
    if (IsWindow(frame)) {
        FormOf(frame)->Modified = 0;
        SendMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
}

// 2 and 3 select a source of their own, while 0, 4 and no setting fall back to Quick Select.
INSTANTIATE_TEST_SUITE_P(Settings, FormDefaultDataSource,
                         ::testing::Values(DataSourceCase{"2", QXWS_FORM_SQL_SELECT}, DataSourceCase{"3", QXWS_FORM_QUERY},
                                           DataSourceCase{"0", QXWS_FORM_QUICK_SELECT}, DataSourceCase{"4", QXWS_FORM_QUICK_SELECT},
                                           DataSourceCase{"", QXWS_FORM_QUICK_SELECT}));

// The master/detail styles take Quick Select only, and choosing another data source grays them.
TEST_F(FormPainterTest, MasterDetailStylesAndOtherDataSourcesExcludeEachOther) {
    MakeDatabase();
    StrictResponder responder;
    bool styleGrayed = false, sourceGrayed = false;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        SendMessageA(dialog.Item(QXWS_FORM_SQL_SELECT), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        styleGrayed = !IsWindowEnabled(dialog.Item(QXWS_FORM_FIRST_STYLE + 2));
        // Going back to Quick Select frees the master/detail styles, so that the next click can
        // choose one.
        SendMessageA(dialog.Item(QXWS_FORM_QUICK_SELECT), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(dialog.Item(QXWS_FORM_FIRST_STYLE + 3), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        sourceGrayed = !IsWindowEnabled(dialog.Item(QXWS_FORM_SQL_SELECT)) && !IsWindowEnabled(dialog.Item(QXWS_FORM_QUERY));
        dialog.Click(IDCANCEL);
    });
    // The dialog runs inside this call, so both flags are set when it returns. They start as
    // false, so a dialog that is not shown fails the test.
    OpenForm(1);
    EXPECT_TRUE(styleGrayed);
    EXPECT_TRUE(sourceGrayed);
}

TEST(FormStyleGrid, ShapesByNumberOfStyles) {
    struct Case {
        int count, columns, perColumn;
    };
    // Up to four styles stand one to a column, and no case here puts more than three in a column.
    // Seven styles take 4 columns of 2, which leaves one place empty; sixteen take 6 of 3, which
    // leaves two.
    const Case cases[] = {{1, 1, 1}, {4, 4, 1}, {6, 3, 2}, {7, 4, 2}, {12, 4, 3}, {15, 5, 3}, {16, 6, 3}, {20, 7, 3}};
    for (const Case& c : cases) {
        const FormStyleGrid grid = PF_MainNewGridShape(c.count);
        EXPECT_EQ(grid.columns, c.columns) << c.count;
        EXPECT_EQ(grid.perColumn, c.perColumn) << c.count;
        EXPECT_GE(grid.columns * grid.perColumn, c.count) << "every style has a place";
    }
}

TEST(FormReplaceTail, TheFirstMatchEndsTheText) {
    struct Case {
        const char* text;
        const char* marker;
        const char* replacement;
        const char* result;
    };
    // The text is cut where the marker is first found and the replacement is put there; a null
    // replacement adds nothing, and no match leaves the text as it was. Matching is not simply
    // blind to case: the marker WHERE finds a lower-case where, but text does not find Text.
    const Case cases[] = {
        {"SELECT( TABLE(NAME=\"t\" ) where(EXP1 =\"a\" ) )", " WHERE", " )", "SELECT( TABLE(NAME=\"t\" ) )"},
        {"SELECT a FROM t", " WHERE", " )", "SELECT a FROM t"},
        {"column(x=1)\r\ntext(band=header)\r\ntext(band=detail)", "text(band=", nullptr, "column(x=1)\r\n"},
        {"column(x=1) Text(band=header)", "text(band=", nullptr, "column(x=1) Text(band=header)"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Works on the string in place, so each case starts from its own copy.
        PF_UtilReplaceTail(text, c.marker, c.replacement);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

}  // namespace
