// The script view's command states and dispatch, read off the lists it hands the painter.
#include <gtest/gtest.h>

#include <map>

#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "tests/painters/script/script_view_fixture.h"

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

}  // namespace
