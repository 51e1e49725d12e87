// The script view's command states and dispatch, read off the lists it hands the painter.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/event_text.h"
#include "platform/win32/headless.h"
#include "tests/painters/script/script_view_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

class ScriptCommandsTest : public qxtest::ScriptViewTest {
protected:
    ScriptCommandsTest() {
        view = Make();
        view->currentClassId = 0x80010002;
        view->scriptViewFlag = TRUE;
        view->editor->Enable(TRUE);
        view->editor->SetText("one\ntwo");
    }
    // The state of each id as the painter applies the list: the later entry wins.
    static std::map<LONG, LONG> States(const CommandStateList& list) {
        std::map<LONG, LONG> states;
        for (LONG entry = 0; entry < list.count; ++entry) states[list.id[entry]] = list.state[entry];
        return states;
    }
    std::map<LONG, LONG> BothGroups() {
        CommandStateList list{};
        view->GetEditCommandStates(&list);
        view->GetViewCommandStates(&list);
        EXPECT_LE(list.count, CommandStateList::kCapacity);
        return States(list);
    }

    CQXWS_ScriptView* view = nullptr;
};

TEST_F(ScriptCommandsTest, AnAncestorsScriptShownReadOnlyOffersCopyOnly) {
    view->editor->SetSelection(0, 3);
    struct Case {
        BOOL ancestorDisplay;
        UINT id;
        LONG state;
    };
    const Case kCases[] = {
        {TRUE, QXWS_CMD_COPY, 1},       {TRUE, QXWS_CMD_CUT, 2},      {TRUE, QXWS_CMD_PASTE, 2},
        {TRUE, QXWS_CMD_DELETE, 2},     {TRUE, QXWS_CMD_REPLACE, 2},  {TRUE, QXWS_CMD_COMMENT_SELECTION, 2},
        {TRUE, QXWS_CMD_FIND, 1},       {FALSE, QXWS_CMD_CUT, 1},     {FALSE, QXWS_CMD_DELETE, 1},
        {FALSE, QXWS_CMD_REPLACE, 1},   {FALSE, QXWS_CMD_GOTO_LINE, 1}, {FALSE, QXWS_CMD_PASTE_REMOTE_PROCEDURES, 2},
    };
    for (const Case& c : kCases) {
        view->ancestorDisplay = c.ancestorDisplay;
        EXPECT_EQ(BothGroups()[static_cast<LONG>(c.id)], c.state) << c.id << " ancestor display " << c.ancestorDisplay;
    }
}

// Descendant Script is offered while there is a descendant to step back to, whose ancestor's
// script shows read-only; Row (Insert menu) follows the prototype pane: off while it is hidden.
TEST_F(ScriptCommandsTest, DescendantScriptAndRowFollowWhatIsShown) {
    struct Case {
        const char* what;
        bool backStep;
        DWORD paneShown;
        LONG descendant;
        LONG compile;
        LONG row;
    } cases[] = {
        {"own script, pane hidden", false, 0, 2, 1, 2},
        {"stepped to an ancestor", true, 0, 1, 2, 2},
        {"pane shown", false, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->backStack.clear();
        if (c.backStep) view->backStack.push_back(0x80020002);
        view->prototypeShownCopy = c.paneShown;
        std::map<LONG, LONG> states = BothGroups();
        EXPECT_EQ(states[QXWS_CMD_GOTO_DESCENDANT_SCRIPT], c.descendant);
        EXPECT_EQ(states[QXWS_CMD_COMPILE_SCRIPT], c.compile);
        LONG row = 2;
        view->WithPrototype([&](CQXWS_PrototypeView& prototype) { row = prototype.GetAddParameterState(); });
        EXPECT_EQ(states[QXWS_CMD_INSERT_ROW], c.row != 0 ? c.row : row);
    }
    view->backStack.clear();
}

TEST_F(ScriptCommandsTest, DeclareSectionsTakeACursorDeclarationOnlyInVariables) {
    struct Case {
        DWORD mode;
        LONG cursorDeclare;
        LONG otherSql;
        LONG statement;
    };
    for (const Case& c : {Case{QXWS_MODE_EVENT, 1, 1, 1}, Case{QXWS_MODE_VARIABLES, 1, 2, 2},
                          Case{QXWS_MODE_EXTERNAL_FUNCTIONS, 2, 2, 2}}) {
        view->scriptMode = c.mode;
        auto states = BothGroups();
        EXPECT_EQ(states[QXWS_CMD_PASTE_SQL_FIRST], c.cursorDeclare) << c.mode;
        EXPECT_EQ(states[QXWS_CMD_PASTE_SQL_FIRST + 3], c.otherSql) << c.mode;
        EXPECT_EQ(states[QXWS_CMD_PASTE_STATEMENT_FIRST], c.statement) << c.mode;
    }
}

// The disabled lists of both groups share one list without passing its 100 entries.
TEST_F(ScriptCommandsTest, GivingUpBothGroupsStopsAtTheListsCapacity) {
    CommandStateList list{};
    view->DisableEditCommands(&list);
    EXPECT_EQ(list.count, 45);
    view->DisableViewCommands(&list);
    EXPECT_EQ(list.count, CommandStateList::kCapacity);
    view->scriptViewFlag = FALSE;
    CommandStateList viewOnly{};
    view->DisableViewCommands(&viewOnly);
    EXPECT_EQ(viewOnly.count, 0);
}

TEST_F(ScriptCommandsTest, ViewCommandsNeedTheScriptFlagAndCompileNeedsAScript) {
    view->scriptViewFlag = FALSE;
    EXPECT_FALSE(view->ExecViewCommand(QXWS_CMD_GOTO_LINE));
    view->scriptViewFlag = TRUE;
    view->currentClassId = QXVM_NONE_ID;
    EXPECT_FALSE(view->ExecViewCommand(QXWS_CMD_COMPILE_SCRIPT));
    EXPECT_EQ(view->forcedCompile, 0u);
}

// Comment Selection changes the lines as one change and leaves the caret where it was.
TEST_F(ScriptCommandsTest, CommentSelectionKeepsTheCaret) {
    view->editor->SetCaretLine(2, 3);
    EXPECT_TRUE(view->ExecViewCommand(QXWS_CMD_COMMENT_SELECTION));
    EXPECT_EQ(view->EditorText(), "one\r\n//two");
    DWORD line = 0, column = 0;
    SendMessageA(EditorOf(view)->Window(), QXSCR_EM_GETCARET, reinterpret_cast<WPARAM>(&line), reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(std::pair(line, column), std::pair(2u, 3u));
    EXPECT_TRUE(view->ExecViewCommand(QXWS_CMD_UNCOMMENT_SELECTION));
    EXPECT_EQ(view->EditorText(), "one\r\ntwo");
}

// Insert Breakpoint and Enable Breakpoint follow the caret line's breakpoint; bit 4 keeps the
// items' Insert and Enable texts, bit 8 asks for Clear and Disable.
TEST_F(ScriptCommandsTest, TheBreakpointItemsNameTheCaretLinesBreakpoint) {
    constexpr LONG kOn = 1, kOff = 2, kFirstText = 4, kSecondText = 8;
    view->currentRoutine = 5;
    view->scriptMode = QXWS_MODE_EVENT;
    view->breakpointService->SetBreakpoint(view->currentClassId, 5, 2, 1, 0, 0, 0, Context(), 1);
    view->breakpointService->SetBreakpoint(view->currentClassId, 5, 3, 0, 0, 0, 0, Context(), 1);
    view->editor->SetText("one\ntwo\nthree");
    struct Case {
        const char* what;
        DWORD mode;
        const char* text;
        LONG caretLine;
        LONG insert;
        LONG enable;
    } cases[] = {
        {"no breakpoint", QXWS_MODE_EVENT, nullptr, 1, kOn | kFirstText, kOff | kFirstText},
        {"an enabled breakpoint", QXWS_MODE_EVENT, nullptr, 2, kOn | kSecondText, kOn | kSecondText},
        {"a disabled breakpoint", QXWS_MODE_EVENT, nullptr, 3, kOn | kSecondText, kOn | kFirstText},
        {"a declare section", QXWS_MODE_VARIABLES, nullptr, 2, kOff | kFirstText, kOff | kFirstText},
        {"an empty script", QXWS_MODE_EVENT, "", 1, kOff | kFirstText, kOff | kFirstText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->scriptMode = c.mode;
        if (c.text != nullptr) view->editor->SetText(c.text);
        view->editor->SetCaretLine(c.caretLine, 1);
        std::map<LONG, LONG> states = BothGroups();
        EXPECT_EQ(states[QXWS_CMD_TOGGLE_BREAKPOINT], c.insert);
        EXPECT_EQ(states[QXWS_CMD_ENABLE_BREAKPOINT], c.enable);
    }
}

// Go To Event and Function offer the object's lists when it has entries; the procedure
// statements need a context that offers stored procedures.
TEST_F(ScriptCommandsTest, GoToListsAndProcedureStatementsFollowWhatTheyWouldOffer) {
    view->currentRoutine = 5;
    struct Case {
        const char* what;
        BOOL events;
        BOOL functions;
        DWORD optionFlags;
        DWORD objectKind;
        LONG goToEvent;
        LONG goToFunction;
        LONG procedureDeclare;
    } cases[] = {
        {"events and functions", TRUE, TRUE, 0, QXWS_SCRIPT_WINDOW, 1, 1, 1},
        {"no functions", TRUE, FALSE, 0, QXWS_SCRIPT_WINDOW, 1, 2, 1},
        {"a global function", TRUE, TRUE, 0, QXWS_SCRIPT_GLOBAL_FUNCTION, 2, 2, 1},
        {"no stored procedures", FALSE, TRUE, 0x20, QXWS_SCRIPT_WINDOW, 2, 1, 2},
    };
    const DWORD optionFlags = Context()->OptionFlags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQXWS_ScriptView::pasteAvailability.eventDeclarations = c.events;
        CQXWS_ScriptView::pasteAvailability.functions = c.functions;
        Context()->OptionFlags = c.optionFlags;
        view->objectKind = c.objectKind;
        std::map<LONG, LONG> states = BothGroups();
        EXPECT_EQ(states[QXWS_CMD_GOTO_EVENT], c.goToEvent);
        EXPECT_EQ(states[QXWS_CMD_GOTO_FUNCTION], c.goToFunction);
        EXPECT_EQ(states[QXWS_CMD_PASTE_SQL_FIRST + 8], c.procedureDeclare);
        EXPECT_EQ(states[QXWS_CMD_PASTE_SQL_FIRST + 9], c.procedureDeclare);
    }
    Context()->OptionFlags = optionFlags;
    CQXWS_ScriptView::pasteAvailability = {};
}

// A function of an ancestor that the class gives no body of its own cannot be deleted from the
// class's script; the Edit command and the context menu's item agree.
TEST_F(ScriptCommandsTest, DeleteFunctionNeedsAFunctionOfTheClassOrABodyOfItsOwn) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder base(table, "d.qxl", "w_base", QXVM_CLASS_WINDOW);
    const WORD function = base.AddFunction(base.Main(), "of_go", "integer", {});
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(table, "d.qxl", "w_child", base.Main());
    view->scriptMode = QXWS_MODE_FUNCTION;
    view->objectKind = QXWS_SCRIPT_OBJECT_FUNCTIONS;
    view->currentRoutine = function;
    qxtest::StrictResponder responder;
    auto menuOffers = [&] {
        responder.PickMenuCommand(0);
        view->QXWS_ShowScriptContextMenu(0);
        for (const qxwin::ModalMenuItem& item : qxwin::ShownModals().back().menuItems)
            if (item.command == QXWS_CMD_DELETE_ROUTINE) return (item.state & MF_GRAYED) == 0;
        ADD_FAILURE() << "no Delete Function item";
        return false;
    };
    constexpr char kEmpty[] = "public function integer of_go ();\r\nend function\r\n";
    struct Case {
        const char* what;
        TypeId shown;
        const char* stored;
        bool deletable;
    } cases[] = {
        {"the class's own function, no body", base.Main(), kEmpty, true},
        {"an ancestor's function, no body", child.Main(), kEmpty, false},
        {"an ancestor's function with a body", child.Main(), "public function integer of_go ();return 1\r\nend function\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QXVM_ClassOp2223(table, base.Main(), function, c.stored, DWORD(std::strlen(c.stored))));
        view->currentClassId = c.shown;
        EXPECT_EQ(BothGroups()[QXWS_CMD_DELETE_ROUTINE], c.deletable ? 1 : 2);
        EXPECT_EQ(menuOffers(), c.deletable);
    }
    view->backStack.push_back(base.Main());
    EXPECT_EQ(BothGroups()[QXWS_CMD_DELETE_ROUTINE], 2) << "stepped to an ancestor";
    view->backStack.clear();
}

// The class the ancestor's script was shown from stays the view's own: a new event goes there.
TEST_F(ScriptCommandsTest, ANewEventInAnAncestorsScriptGoesToTheViewsOwnClass) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder base(table, "a.qxl", "w_base", QXVM_CLASS_WINDOW);
    const WORD open = qxtest::EventNamed(table, base.Main(), "open");
    const std::string whole = qxvm::WholeEventText("open", "beep(1)");
    ASSERT_TRUE(QXVM_SetEventScript(table, base.Main(), open, whole.c_str(), DWORD(whole.size())));
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(table, "a.qxl", "w_child", base.Main());
    view->scriptMode = QXWS_MODE_EVENT;
    view->mainClassId = child.Main();
    view->selector->LoadClass(child.Main());
    view->ShowEventScript(child.Main(), open);
    ASSERT_EQ(view->ShowAncestorScript(), 1);
    EXPECT_TRUE(view->ancestorDisplay);
    EXPECT_EQ(view->currentClassId, base.Main());
    EXPECT_EQ(view->EditorText(), "beep(1)");
    EXPECT_TRUE(view->NewRoutine(QXWS_ENTRY_EVENT, FALSE));
    EXPECT_FALSE(view->ancestorDisplay);
    EXPECT_EQ(view->currentClassId, child.Main());
}

}  // namespace

// The context menu's Go To items follow the Go To flag of the declaration view ("WSV"), as the
// menu bar's do: the script view offers the object's events, functions and controls, the
// declaration view none of them.
TEST_F(ScriptCommandsTest, TheContextMenusGoToItemsAreGrayedInTheDeclarationView) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder window(table, "g.qxl", "w_go", QXVM_CLASS_WINDOW);
    const WORD function = window.AddFunction(window.Main(), "of_go", "integer", {});
    view->currentClassId = window.Main();
    view->currentRoutine = function;
    view->scriptMode = QXWS_MODE_FUNCTION;
    view->objectKind = QXWS_SCRIPT_OBJECT_FUNCTIONS;
    // Whether the item of the path can be chosen: a grayed one is refused as a problem; the
    // command a chosen one posts is taken off the queue unrun.
    auto choosable = [&](const char* path) {
        qxwin::Responder lenient(qxwin::ResponderMode::Lenient);
        qxwin::InstallResponder(&lenient);
        lenient.PickMenuItem(path);
        view->QXWS_ShowScriptContextMenu(0);
        qxwin::InstallResponder(nullptr);
        MSG posted{};
        while (PeekMessageA(&posted, view->window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {}
        return lenient.Problems().empty();
    };
    for (BOOL declarationView : {FALSE, TRUE}) {
        SCOPED_TRACE(declarationView ? "the declaration view" : "the script view");
        view->wsvFlag = declarationView;
        const bool offered = declarationView == FALSE;
        EXPECT_EQ(choosable("Go To>Event..."), offered);
        EXPECT_EQ(choosable("Go To>Function..."), offered);
        EXPECT_EQ(choosable("Go To>Control..."), offered);
        EXPECT_EQ(BothGroups()[QXWS_CMD_GOTO_CONTROL], offered ? 1 : 2) << "as the menu bar shows it";
    }
    view->wsvFlag = FALSE;
}
