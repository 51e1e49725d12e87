#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/responder.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

using qxtest::EventNamed;
using qxtest::ScriptViewTest;

// A window w_main with a command button cb_ok, and two script views on it: the "WSS" view and
// the declaration view "WSV", both on the painter's bus.
class ScriptOpenRulesTest : public ScriptViewTest {
protected:
    ScriptOpenRulesTest() {
        for (CQXWS_ScriptView* view : {scripts, declarations}) {
            view->mainClassId = main.Main();
            view->selector->LoadClass(main.Main());
            view->editor->Enable(TRUE);
            view->scriptViewFlag = TRUE;
            view->ownsViewGroup = TRUE;
        }
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    WORD Event(TypeId classId, const char* name) { return EventNamed(Table(), classId, name); }
    void Type(CQXWS_ScriptView* view, const char* text) {
        view->editor->SelectAll();
        view->editor->ReplaceSelection(text);
        view->editor->SetModified(TRUE);
    }
    std::string Status() {
        char text[256] = {};
        GetWindowTextA(Context()->StatusLine, text, sizeof text);
        SetWindowTextA(Context()->StatusLine, "");
        return text;
    }
    BOOL Pick(CQXWS_ScriptView* view, const char* entry, TypeId classId, WORD routine) {
        DWORD result = 0;
        BOOL allowed = FALSE;
        EXPECT_EQ(view->OnSelectorRequest(entry, classId, routine, nullptr, &result, &allowed), S_OK);
        return allowed;
    }

    qxvm::ClassBuilder main{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    TypeId button = main.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    CQXWS_ScriptView* scripts = Make();
    CQXWS_ScriptView* declarations = Make(true);
};

// Two views never edit one script: a pick or a Go To of a script the other view shows brings
// that view forward and leaves the asking one as it was.
TEST_F(ScriptOpenRulesTest, AScriptAnotherViewShowsStaysThere) {
    const WORD clicked = Event(button, "clicked");
    scripts->ShowEventScript(button, clicked);
    Type(scripts, "beep(1)");
    ASSERT_TRUE(Pick(declarations, "Instance Variables", main.Main(), QXWS_NO_ROUTINE));
    ASSERT_EQ(declarations->sectionKind, QXWS_ENTRY_INSTANCE_VARIABLES);
    Status();
    struct Case {
        const char* what;
        CQXWS_ScriptView* asking;
        CQXWS_ScriptView* showing;
        std::function<BOOL()> ask;
    };
    const Case cases[] = {
        {"the declaration view picks the event shown", declarations, scripts,
         [&] { return Pick(declarations, nullptr, button, clicked); }},
        {"the declaration view picks the object shown", declarations, scripts,
         [&] { return Pick(declarations, nullptr, button, QXWS_NO_ROUTINE); }},
        {"the declaration view's pane asks for the event shown", declarations, scripts,
         [&] {
             EntryLocation asked{};
             asked.ClassId = button;
             asked.RoutineNumber = clicked;
             asked.ViewCode = "WSS";
             asked.EventListFlag = 1;
             declarations->OpenScript(&asked);
             return FALSE;
         }},
        {"the script view picks the section shown", scripts, declarations,
         [&] { return Pick(scripts, "Instance Variables", main.Main(), QXWS_NO_ROUTINE); }},
        {"the script view goes to the section shown", scripts, declarations,
         [&] { return scripts->ExecViewCommand(QXWS_CMD_GOTO_INSTANCE_VARIABLES) ? FALSE : TRUE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DWORD mode = c.asking->scriptMode, section = c.asking->sectionKind;
        const std::string text = c.asking->EditorText();
        EXPECT_FALSE(c.ask());
        EXPECT_EQ(Status(), "Script already opened in another script view.");
        EXPECT_EQ(c.asking->scriptMode, mode);
        EXPECT_EQ(c.asking->sectionKind, section);
        EXPECT_EQ(c.asking->EditorText(), text);
    }
    EXPECT_TRUE(scripts->IsEditorModified());
    // A script no other view shows is taken: Go To Shared Variables applies the click script first.
    EXPECT_TRUE(scripts->ExecViewCommand(QXWS_CMD_GOTO_SHARED_VARIABLES));
    EXPECT_EQ(scripts->sectionKind, QXWS_ENTRY_SHARED_VARIABLES);
    EXPECT_STREQ(QXVM_GetEventScript(Table(), button, clicked), "event clicked;beep(1)\r\nend event\r\n");
    EXPECT_EQ(Status(), "");
}

TEST_F(ScriptOpenRulesTest, LeavingAScriptAppliesItOrAsksToDropAnUndeclaredText) {
    struct Case {
        const char* what;
        const char* text;
        bool routine;
        int answer;  // 0: no question
        BOOL leaves;
        BOOL modifiedAfter;
    };
    const Case cases[] = {
        {"a script that compiles", "beep(1)", true, 0, TRUE, FALSE},
        {"a script with a fault", "if a then", true, 0, FALSE, TRUE},
        {"an undeclared text dropped", "beep(1)", false, IDYES, TRUE, FALSE},
        {"an undeclared text kept", "beep(1)", false, IDNO, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripts->ShowEventScript(button, Event(button, "clicked"));
        if (!c.routine) scripts->currentRoutine = QXWS_NO_ROUTINE;
        Type(scripts, c.text);
        qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
        if (c.answer != 0) responder.AnswerMessageBox(c.answer);
        qxwin::InstallResponder(&responder);
        qxwin::ClearShownModals();
        EXPECT_EQ(scripts->CanLeaveScript(TRUE), c.leaves);
        qxwin::InstallResponder(nullptr);
        ASSERT_EQ(qxwin::ShownModals().size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(qxwin::ShownModals()[0].text, "Prototype is incomplete. Discard script changes?");
        }
        EXPECT_EQ(scripts->IsEditorModified(), c.modifiedAfter);
        scripts->editor->SetModified(FALSE);
    }
    // The declaration view begins no routine.
    EXPECT_FALSE(declarations->NewRoutine(QXWS_ENTRY_EVENT, TRUE));
}

// QXWSN_NEWSCRIPT (the routine lists' new declaration under the same number): the "WSS" view
// that holds the view commands begins an untitled script, keeping its text unless asked to
// clear it; a shown script that does not compile keeps the view on it; the "WSV" view stays.
TEST_F(ScriptOpenRulesTest, ANewScriptRequestBeginsAnUntitledScript) {
    const WORD clicked = Event(button, "clicked");
    struct Case {
        const char* name;
        const char* typed;
        DWORD clear;
        WORD routine;
        const char* text;
        bool modified;
    } cases[] = {
        {"kept", "beep(1)", 0, QXWS_NO_ROUTINE, "beep(1)", true},
        {"cleared", "beep(1)", 1, QXWS_NO_ROUTINE, "", false},
        {"a fault stays shown", "if a then", 1, clicked, "if a then", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripts->ShowEventScript(button, clicked);
        declarations->ShowEventScript(button, clicked);
        Type(scripts, c.typed);
        NewScriptRequest request{QXWS_MODE_EVENT, QXWS_SCRIPT_WINDOW, 7, c.clear};
        BOOL handled = FALSE;
        bus->Broadcast(nullptr, QXWSN_NEWSCRIPT, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&handled));
        EXPECT_TRUE(handled);
        EXPECT_EQ(scripts->currentRoutine, c.routine);
        EXPECT_EQ(scripts->EditorText(), c.text);
        EXPECT_EQ(scripts->IsEditorModified(), c.modified);
        EXPECT_EQ(declarations->currentRoutine, clicked);
        if (c.routine == QXWS_NO_ROUTINE) {
            EXPECT_EQ(scripts->auxiliaryValue, 7u);
            EXPECT_EQ(pane.caption, "(Untitled)");
        }
        scripts->editor->SetText("");
        scripts->editor->SetModified(FALSE);
    }
}

TEST_F(ScriptOpenRulesTest, TheBusQuestionsAreAnsweredByTheViewTheyName) {
    scripts->ShowEventScript(button, Event(button, "clicked"));
    scripts->editor->SetText("beep(1)");
    scripts->ownsEditGroup = TRUE;
    declarations->ownsEditGroup = FALSE;
    declarations->ownsViewGroup = FALSE;
    DWORD state[6] = {};
    BOOL handled = FALSE;
    bus->Broadcast(nullptr, QXWSN_QUERYEDITORSTATE, reinterpret_cast<WPARAM>(state), reinterpret_cast<LPARAM>(&handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(state[5], 7u);  // the text's length
    TypeId owner = QXVM_NONE_ID;
    bus->Broadcast(nullptr, QXWSN_QUERYSCRIPTCLASS, reinterpret_cast<WPARAM>(&owner), 0);
    EXPECT_EQ(owner, button);
    // Each view answers for its own code only, written in any case; the code is asked of one
    // view at a time, so a "WSV" view never answers for the script view.
    struct {
        const char* code;
        CQXWS_ScriptView* asked;
        BOOL found;
    } finds[] = {{"wss", scripts, TRUE}, {"WSV", declarations, TRUE}, {"WSS", declarations, FALSE},
                 {"wsv", scripts, FALSE}, {"WSP", scripts, FALSE}};
    for (const auto& find : finds) {
        BOOL found = FALSE;
        find.asked->OnNotify(QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(find.code), reinterpret_cast<LPARAM>(&found));
        EXPECT_EQ(found, find.found) << find.code;
    }
    // No view writes a global function here.
    DWORD function = 0;
    bus->Broadcast(nullptr, QXWSN_QUERYFUNCTIONSCRIPT, reinterpret_cast<WPARAM>(&function), 0);
    EXPECT_EQ(function, 0u);
    // A closing view hands the script commands to the others.
    declarations->scriptViewFlag = FALSE;
    scripts->scriptViewFlag = FALSE;
    bus->Broadcast(scripts->NotifySink(), QXWSN_TAKESCRIPTFLAG, 0, 0);
    EXPECT_TRUE(declarations->scriptViewFlag);
    EXPECT_FALSE(scripts->scriptViewFlag);
}

// An ancestor that declares its event's arguments anew makes the descendant's stored script
// stale: shown, it is marked modified with a word on the status line, and its compile leaves
// out the call of the ancestor's script until it is stored again.
TEST_F(ScriptOpenRulesTest, AnAncestorsChangedEventArgumentsAskForTheScriptToBeStoredAgain) {
    qxvm::ClassBuilder base(Table(), "b.qxl", "w_base", QXVM_CLASS_WINDOW);
    const WORD go = base.AddEvent(base.Main(), "ue_go", {{"al_x", "long"}});
    base.SetScript(base.Main(), "ue_go", "al_x = 1");
    auto child = qxvm::ClassBuilder::Inheriting(Table(), "b.qxl", "w_child", base.Main());
    child.SetScript(child.Main(), "ue_go", "beep(1)");
    scripts->ShowEventScript(child.Main(), go);
    EXPECT_FALSE(scripts->IsEditorModified());
    EXPECT_TRUE(scripts->IsAncestorCallOptional(child.Main(), go));
    EXPECT_FALSE(scripts->IsAncestorCallOptional(base.Main(), go));  // the ancestor declares it
    const DWORD passKinds[] = {0, 0};
    const char* const types[] = {"long", "string"};
    const char* const names[] = {"al_x", "as_y"};
    const DWORD suffixes[] = {0, 0};
    ASSERT_TRUE(QXVM_ClassOp2610(Table(), base.Main(), go, "ue_go", nullptr, "", 2, passKinds, types, names, suffixes, 0, 0, nullptr));
    Status();
    scripts->ShowEventScript(child.Main(), go);
    EXPECT_TRUE(scripts->IsEditorModified());
    EXPECT_EQ(Status(), "Prototype of event ue_go has been changed in ancestor, you need to save the event here again.");
    EXPECT_TRUE(scripts->CommitScript());
    scripts->ShowEventScript(child.Main(), go);
    EXPECT_FALSE(scripts->IsEditorModified());
    EXPECT_EQ(Status(), "");
}

}  // namespace

namespace {

LONG StateIn(const CommandStateList& list, UINT id) {
    LONG state = 0;
    for (LONG entry = 0; entry < list.count; ++entry)
        if (list.id[entry] == static_cast<LONG>(id)) state = list.state[entry];
    return state;
}

// An empty script of an event an ancestor scripts extends the ancestor's: the menu's check comes
// on by itself once, with its word on the status line; typed text offers the command.
TEST_F(ScriptOpenRulesTest, AnEmptyScriptOfAnEventItsAncestorScriptsChecksExtendAncestorScriptOnce) {
    qxvm::ClassBuilder base(Table(), "b.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.SetScript(base.Main(), "open", "x = 0");
    auto child = qxvm::ClassBuilder::Inheriting(Table(), "b.qxl", "w_child", base.Main());
    const WORD open = Event(child.Main(), "open");
    ASSERT_TRUE(QXVM_SetEventScript(Table(), child.Main(), open, "event open;x = 1\r\nend event\r\n", 0));
    scripts->ShowEventScript(child.Main(), open);
    scripts->editor->SetText("");
    Status();
    struct Case {
        const char* text;
        LONG extend;
        const char* status;
    };
    const Case cases[] = {
        {"", 2 | 4, "The menu item 'Extend Ancestor Script' has become checked from unchecked"},
        {"", 2 | 4, ""},
        {"x = 2", 1 | 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scripts->editor->SetText(c.text);
        CommandStateList list{};
        scripts->GetViewCommandStates(&list);
        EXPECT_EQ(StateIn(list, QXWS_CMD_EXTEND_ANCESTOR_SCRIPT), c.extend);
        EXPECT_EQ(StateIn(list, QXWS_CMD_GOTO_ANCESTOR_SCRIPT), 1);
        EXPECT_EQ(Status(), c.status);
    }
    // A class without a scripting ancestor offers neither.
    scripts->ShowEventScript(base.Main(), Event(base.Main(), "open"));
    CommandStateList list{};
    scripts->GetViewCommandStates(&list);
    EXPECT_EQ(StateIn(list, QXWS_CMD_EXTEND_ANCESTOR_SCRIPT), 2);
    EXPECT_EQ(StateIn(list, QXWS_CMD_GOTO_ANCESTOR_SCRIPT), 2);
}

}  // namespace
