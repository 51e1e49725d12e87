// The script view's SQL statement paste, From File..., the location it writes for its painter
// and the selector lists its Go To commands drop down.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_opening.h"
#include "platform/qxsql/script_statement.h"
#include "platform/qxsql/sql_painter.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/shared_blocks.h"
#include "platform/qxvm/type_codes.h"
#include "tests/painters/script/script_view_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

using qxtest::EventNamed;

// A window w_main with a button cb_ok and a function of_count, shown in a script view.
class ScriptPastesTest : public qxtest::ScriptViewTest {
protected:
    // The body can use main and button because member initializers run before it. The selector
    // loads the class before ShowEvent points the view at the button's clicked event.
    ScriptPastesTest() {
        view = Make();
        view->mainClassId = main.Main();
        view->selector->LoadClass(main.Main());
        view->scriptViewFlag = TRUE;
        view->ownsEditGroup = TRUE;
        view->editor->Enable(TRUE);
        ShowEvent(button, "clicked");
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    // Sets the view's fields directly instead of opening the event through the view. The stored
    // script is not loaded and the selector is not moved, so each test starts from the same two
    // lines whatever the event.
    void ShowEvent(TypeId classId, const char* event) {
        view->scriptMode = QXWS_MODE_EVENT;
        view->currentClassId = classId;
        view->currentRoutine = EventNamed(Table(), classId, event);
        view->editor->SetText("one\ntwo");
    }
    // GetText hands back a buffer from the context's heap that the caller must free, so the text
    // is copied first. A null buffer reads as empty. Line ends come back as \r\n: "one\ntwo" is
    // read as "one\r\ntwo".
    std::string Text() {
        DWORD length = 0;
        char* text = nullptr;
        view->editor->GetText(&length, &text);
        std::string copy = text != nullptr ? text : "";
        QXVM_HeapFree(Context()->Heap, text);
        return copy;
    }
    // The location text the view writes over the given one.
    std::string Location(const char* given) {
        PainterRequest request{};
        QXSYS_SetPainterLocation(Context(), given, &request);
        BOOL handled = FALSE;
        bus->Broadcast(nullptr, QXWSN_DESCRIBEPAINTER, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&handled));
        std::string text = request.Location != nullptr ? request.Location : "<none>";
        QXVM_HeapFree(Context()->Heap, request.Location);
        return text;
    }

    qxtest::StrictResponder responder;
    // Declaration order matters from here: button and function are made by calls on main, so main
    // must be constructed before them.
    qxvm::ClassBuilder main{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    TypeId button = main.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    // The empty return type is what the location test later expects to see written as "(none)".
    WORD function = main.AddFunction(main.Main(), "of_count", "");
    CQXWS_ScriptView* view = nullptr;
};

TEST_F(ScriptPastesTest, TheSqlRequestBlockIsTheReceiversWithTheScriptsHeap) {
    auto block = reinterpret_cast<QXVM_SHAREDBLOCK>(view->NewSqlRequestBlock());
    const auto* request = static_cast<const QXSQL_StatementRequest*>(QXVM_SharedBlockLock(block));
    ASSERT_NE(request, nullptr);
    // The flag leaves the freeing to whoever receives the block. Nobody receives it in this test,
    // so the test unlocks and frees it itself.
    EXPECT_EQ(request->Header.Flags, QXVM_SHARED_FREE_AFTER_USE);
    EXPECT_EQ(request->Header.Type, 0);
    EXPECT_EQ(request->Heap, Context()->Heap);
    QXVM_SharedBlockUnlock(block);
    QXVM_SharedBlockFree(block);
}

// Without a database no SQL painter starts: the block is freed and the script stays as it was.
TEST_F(ScriptPastesTest, WithoutADatabaseNoSqlPainterStartsAndNothingIsLeft) {
    // Counted before the command, so blocks that are already live do not matter and only one left
    // behind by the command changes the number.
    const size_t blocks = qxvm::LiveSharedBlockCount();
    EXPECT_EQ(view->OnCommand(QXWS_CMD_PASTE_SQL_FIRST + 4, nullptr, 0), 0) << "the view's commands take it";
    EXPECT_EQ(view->sqlPainterWindow, nullptr);
    EXPECT_EQ(qxvm::LiveSharedBlockCount(), blocks);
    EXPECT_EQ(Text(), "one\r\ntwo");
}

// The statement text replaces the selection only in the view whose SQL painter sent it.
TEST_F(ScriptPastesTest, TheStatementComesBackOnlyToTheViewThatStartedTheSqlPainter) {
    HWND sqlPainter = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The round without a painter must come first: it leaves "one" in place for the second round
    // to select and replace. The cast gives both list entries the type HWND, without which the
    // loop's list has no single type.
    for (HWND started : {static_cast<HWND>(nullptr), sqlPainter}) {
        view->sqlPainterWindow = started;
        HWND asked = nullptr;
        BOOL answered = FALSE;
        bus->Broadcast(nullptr, QXWSN_QUERYSQLPAINTER, reinterpret_cast<WPARAM>(&asked), reinterpret_cast<LPARAM>(&answered));
        EXPECT_EQ(asked, started);
        view->editor->SetSelection(0, 3);
        BOOL pasted = FALSE;
        // The message carries only the text and a place for the answer, not the sender's window,
        // so the view has to decide from the painter window it remembers.
        bus->Broadcast(nullptr, QXWSN_PASTESQLTEXT, reinterpret_cast<WPARAM>("SELECT 1;"), reinterpret_cast<LPARAM>(&pasted));
        EXPECT_EQ(pasted, started != nullptr);
        EXPECT_EQ(Text(), started != nullptr ? "SELECT 1;\r\ntwo" : "one\r\ntwo");
    }
    DestroyWindow(sqlPainter);
}

TEST_F(ScriptPastesTest, FromFileInsertsTheFilesTextAtTheCaretOrTellsWhyNot) {
    const std::string path = ::testing::TempDir() + "script_pastes_part.txt";
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // view reads it. Binary mode keeps the mixed line ends as written; the lone \n is expected in
    // the editor as \r\n.
    std::ofstream(path, std::ios::binary) << "a\r\nb\nc";
    const std::string binary = ::testing::TempDir() + "script_pastes_binary.txt";
    // The explicit length of 3 keeps the zero byte and the "y" after it; built from the literal
    // alone, the string would end at "x". The zero byte is what makes the file count as not text.
    std::ofstream(binary, std::ios::binary) << std::string("x\0y", 3);
    struct Case {
        std::string chosen;  // "" cancels the dialog
        const char* text;
        const char* told;    // the message box's text, null for none
    };
    const Case cases[] = {
        {path, "one\r\na\r\nb\r\nctwo", nullptr},
        {"", "one\r\ntwo", nullptr},
        {::testing::TempDir() + "script_pastes_missing.txt", "one\r\ntwo", "cannot be read."},
        {binary, "one\r\ntwo", "is not a text file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        view->editor->SetText("one\ntwo");
        // Offsets count the line end as two characters, so 3 for "one" plus 2 gives 5, the start
        // of "two".
        view->editor->SetSelection(5, 5);  // the caret after "one" and its line end
        // Answers are lined up before the command because its dialogs run inside the OnCommand
        // call. A message box answer is added only for the cases that expect a box.
        responder.AnswerFile(c.chosen);
        if (c.told != nullptr) responder.AnswerMessageBox(IDOK);
        qxwin::ClearShownModals();
        // The result is 0 for a cancelled dialog and an unreadable file too: it says the command
        // was taken, not that text was inserted.
        EXPECT_EQ(view->OnCommand(QXWS_CMD_PASTE_FROM_FILE, nullptr, 0), 0);
        EXPECT_EQ(Text(), c.text);
        // The box comes after the file dialog, so the last modal is the one to read. Clearing the
        // record above keeps an earlier case's box from being found here.
        const std::string told = qxwin::ShownModals().empty() ? "" : qxwin::ShownModals().back().text;
        if (c.told != nullptr) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
        }
    }
    std::remove(path.c_str());
    std::remove(binary.c_str());
}

TEST_F(ScriptPastesTest, TheLocationNamesTheCaretLineAndTheShownRoutine) {
    struct Case {
        const char* name;
        DWORD mode;
        // Not a real type id but a choice: 0 stands for the button and 1 for the window, whose ids
        // exist only once the fixture has built them.
        TypeId classId;
        const char* routine;
        const char* text;
    };
    const Case cases[] = {
        {"a control's event", QXWS_MODE_EVENT, 0, "clicked", "line=1;event=clicked;control=cb_ok"},
        {"the window's own event", QXWS_MODE_EVENT, 1, "open", "line=1;event=open"},
        {"a function without a return type", QXWS_MODE_FUNCTION, 1, nullptr, "line=1;function=of_count() returns (none)"},
        {"a declare section", QXWS_MODE_VARIABLES, 1, nullptr, "<keep>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeId classId = c.classId == 0 ? button : main.Main();
        ShowEvent(classId, c.routine != nullptr ? c.routine : "open");
        // Set after ShowEvent, which puts the view back in event mode. For the function case the
        // routine is replaced as well: "open" is shown first, then of_count takes its place.
        view->scriptMode = c.mode;
        if (c.mode == QXWS_MODE_FUNCTION) view->currentRoutine = function;
        const std::string written = Location("line=9");
        EXPECT_EQ(written, std::string(c.text) == "<keep>" ? "line=9" : c.text);
    }
}

TEST_F(ScriptPastesTest, GoToCommandsDropTheSelectorsListsDown) {
    CQXSCR_ScriptSelector* selector = SelectorOf(view);
    auto dropped = [&](CQXSCR_ScriptSelector::List list) {
        return SendMessageA(selector->ListWindow(list), CB_GETDROPPEDSTATE, 0, 0) != 0;
    };
    struct Case {
        UINT command;
        CQXSCR_ScriptSelector::List list;
        const char* object;  // the objects list's entry after the command
    };
    // The order has a purpose: the first command moves the objects list to "(Functions)", so the
    // second must bring it back to cb_ok before it drops the scripts list.
    const Case cases[] = {
        {QXWS_CMD_GOTO_FUNCTION, CQXSCR_ScriptSelector::kScripts, "(Functions)"},
        {QXWS_CMD_GOTO_EVENT, CQXSCR_ScriptSelector::kScripts, "cb_ok"},
        {QXWS_CMD_GOTO_CONTROL, CQXSCR_ScriptSelector::kObjects, "cb_ok"},
        {QXWS_CMD_ANCESTOR_DROPDOWN, CQXSCR_ScriptSelector::kAncestors, "cb_ok"},
    };
    // The fixture sets only the view's own fields, so the selector is put on the button's event
    // here.
    selector->ShowEvent(button, view->currentRoutine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Two cases in a row use the scripts list; left open by the first, it would let the second
        // pass without doing anything.
        selector->CloseDropDowns();
        EXPECT_EQ(view->OnCommand(c.command, nullptr, 0), 0);
        EXPECT_TRUE(dropped(c.list));
        char object[64] = {};
        GetWindowTextA(selector->ListWindow(CQXSCR_ScriptSelector::kObjects), object, sizeof object);
        EXPECT_STREQ(object, c.object);
    }
    EXPECT_EQ(selector->DropDown("Nothing"), E_INVALIDARG);
}

// The context menu's SQL submenu: every statement in a script, in a declare section only the
// cursor and procedure declarations of variables.
TEST_F(ScriptPastesTest, TheSqlSubmenuOffersTheStatementsADeclareSectionCanHold) {
    struct Case {
        DWORD mode;
        std::vector<UINT> enabled;
        std::vector<UINT> grayed;
    };
    const Case cases[] = {
        {QXWS_MODE_EVENT, {QXWS_CMD_PASTE_SQL_FIRST, 6230, 6233, 6236, 6237, QXWS_CMD_PASTE_SQL_LAST}, {}},
        {QXWS_MODE_VARIABLES, {QXWS_CMD_PASTE_SQL_FIRST, 6237}, {6230, 6233, 6236, QXWS_CMD_PASTE_SQL_LAST}},
        {QXWS_MODE_EXTERNAL_FUNCTIONS, {}, {QXWS_CMD_PASTE_SQL_FIRST, 6233, 6237}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view->scriptMode = c.mode;
        view->declareClassId = main.Main();
        qxwin::ClearShownModals();
        // Command 0 chooses no item, so the menu is shown and recorded but runs nothing.
        responder.PickMenuCommand(0);
        view->QXWS_ShowScriptContextMenu(QXWS_CMD_PASTE_SQL);
        // Stops the test here, since the lookup below takes the last modal and must not do so on
        // an empty record.
        ASSERT_FALSE(qxwin::ShownModals().empty());
        auto grayed = [&](UINT command) {
            for (const qxwin::ModalMenuItem& item : qxwin::ShownModals().back().menuItems)
                if (item.command == command) return (item.state & MF_GRAYED) != 0;
            // The failure has to be reported here: the false returned next would pass for an item
            // that is present and enabled.
            ADD_FAILURE() << "no item " << command;
            return false;
        };
        for (UINT command : c.enabled) EXPECT_FALSE(grayed(command)) << command;
        for (UINT command : c.grayed) EXPECT_TRUE(grayed(command)) << command;
    }
}

// The SQL painter's statements for a script: outside names stay names (quoted, a quote in one
// doubled) and the script's variables keep to the letters, digits and "_" a name may hold.
TEST(ScriptStatementTest, EachModeWritesItsStatementWithQuotedNames) {
    // The names are chosen to need care: the quote in the table name must be doubled to
    // "order""s", and the space in "due date" must turn into "_" in the variable :due_date.
    SqlQuery chosen;
    chosen.Tables.push_back({"order\"s", ""});
    chosen.Columns.push_back({"order\"s", "id"});
    chosen.Columns.push_back({"order\"s", "due date"});
    chosen.Conditions.push_back({"id", ">", "1", ""});
    struct Case {
        DWORD mode;
        const char* text;
    };
    // The condition on id appears only in the select, cursor declaration, plain update and plain
    // delete. The cursor's update and delete act on its current row instead, and fetch and insert
    // have no WHERE. The query holds no cursor name, so a comment marks its place.
    const Case cases[] = {
        {QXSQL_MODE_SELECT, "SELECT \"id\", \"due date\"\r\nINTO :id, :due_date\r\nFROM \"order\"\"s\"\r\nWHERE \"id\" > 1;"},
        {QXSQL_MODE_CURSOR_DECLARE,
         "DECLARE /*cursor*/ CURSOR FOR\r\nSELECT \"id\", \"due date\"\r\nFROM \"order\"\"s\"\r\nWHERE \"id\" > 1;"},
        {QXSQL_MODE_CURSOR_FETCH, "FETCH /*cursor*/ INTO :id, :due_date;"},
        {QXSQL_MODE_CURSOR_UPDATE, "UPDATE \"order\"\"s\" SET \"id\" = :id, \"due date\" = :due_date\r\nWHERE CURRENT OF /*cursor*/;"},
        {QXSQL_MODE_CURSOR_DELETE, "DELETE FROM \"order\"\"s\"\r\nWHERE CURRENT OF /*cursor*/;"},
        {QXSQL_MODE_INSERT, "INSERT INTO \"order\"\"s\" (\"id\", \"due date\")\r\nVALUES (:id, :due_date);"},
        {QXSQL_MODE_UPDATE, "UPDATE \"order\"\"s\" SET \"id\" = :id, \"due date\" = :due_date\r\nWHERE \"id\" > 1;"},
        {QXSQL_MODE_DELETE, "DELETE FROM \"order\"\"s\"\r\nWHERE \"id\" > 1;"},
    };
    for (const Case& c : cases) EXPECT_EQ(qxsql::ScriptStatement(c.mode, chosen), c.text) << c.mode;
    EXPECT_FALSE(qxsql::IsScriptStatementMode(QXSQL_MODE_PROCEDURE_DECLARE));
    // The semicolon and the colon each become one "_". Kept, they would read as the end of the
    // statement and the start of another variable.
    EXPECT_EQ(qxsql::ScriptVariable("a;b:c"), "a_b_c");
}

}  // namespace
