/*
 * Drives a script view through its edit cycle: a script is shown, typed over and applied, and the
 * test reads back what the class then stores. Events, functions and declare sections are all
 * applied through CommitScript, and the checks cover the text built around the typed body, the
 * messages of a failed compile, and what editor and selector show afterwards. Other tests reach
 * the view from outside, through notices on the bus or picks in the selector's combo boxes, since
 * those also apply the shown script or move to another one. A second fixture extends the first
 * with a compiled function. Steps within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxcmp/compiler.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/responder.h"
#include "platform/win32/common_control_actions.h"
#include "surface/group_save.h"
#include "tests/support/test_object.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

using qxtest::EventNamed;
using qxtest::ScriptViewTest;

std::string TextOr(const char* text, const char* none) { return text == nullptr ? none : text; }

// A window w_main with a command button cb_ok, shown in a script view whose selector lists them.
class ScriptApplyTest : public ScriptViewTest {
protected:
    // The members main and button are already built when this body runs, so the selector loads a
    // class that already has cb_ok.
    ScriptApplyTest() {
        view = Make();
        view->scriptMode = QXWS_MODE_EVENT;
        view->mainClassId = main.Main();
        view->selector->LoadClass(main.Main());
        view->editor->Enable(TRUE);
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    WORD Event(TypeId classId, const char* name) { return EventNamed(Table(), classId, name); }
    // Looks the event's number up for the class given, so no test has to know a routine number.
    void Show(TypeId classId, const char* event) { view->ShowEventScript(classId, Event(classId, event)); }
    // Types over the editor's text as a person does: the text is then modified.
    void Type(const char* text) {
        // The modified flag is set last, so it stands whatever the replacement itself does to it.
        // CommitScript leaves an unmodified script alone, so a test that skipped the flag would
        // apply nothing.
        view->editor->SelectAll();
        view->editor->ReplaceSelection(text);
        view->editor->SetModified(TRUE);
    }
    // The class keeps the whole event text; the body is what the person typed.
    std::string Whole(TypeId classId, const char* event) {
        return TextOr(QXVM_GetEventScript(Table(), classId, Event(classId, event)), "<none>");
    }
    std::string Stored(TypeId classId, const char* event) {
        const std::string whole = Whole(classId, event);
        return whole == "<none>" ? whole : std::string(qxvm::EventBodyOf(whole));
    }
    // Joins the rows of the message list with '|', so that one comparison checks number, order and
    // wording together: rows a and b give "a|b", an empty list gives "".
    std::string Messages() {
        std::string text;
        CQXSCR_MessagePane* pane = static_cast<CQXSCR_MessagePane*>(view->messagePane.Get());
        for (LRESULT at = 0, count = SendMessageA(pane->ListWindow(), LB_GETCOUNT, 0, 0); at < count; ++at) {
            char line[256] = {};
            SendMessageA(pane->ListWindow(), LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(line));
            if (!text.empty()) text += '|';
            text += line;
        }
        return text;
    }
    // Reads the combo box itself and not the view's fields, so a selector that no longer matches
    // the view is noticed. In these tests the name carries an asterisk when the entry has a stored
    // script: "clicked*" against "clicked".
    std::string ChosenEvent() {
        HWND scripts = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kScripts);
        char text[128] = {};
        GetWindowTextA(scripts, text, sizeof text);
        return text;
    }

    // Must stay declared before button: members are initialised in the order of their declaration,
    // and button's initialiser adds its control through main.
    qxvm::ClassBuilder main{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    TypeId button = main.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    CQXWS_ScriptView* view = nullptr;
};

// Checks BuildEventText alone. Nothing is shown or compiled; the view's class, routine and flags
// are set by hand to the state each case needs.
TEST_F(ScriptApplyTest, TheEventTextIsBuiltAroundTheBodyByTheClassFlags) {
    qxvm::ClassBuilder base(Table(), "b.qxl", "w_base", QXVM_CLASS_WINDOW);
    // The ancestor needs a script for open, so that the child has something to extend.
    base.SetScript(base.Main(), "open", "x = 0");
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(Table(), "b.qxl", "w_child", base.Main());
    struct Case {
        const char* name;
        TypeId classId;
        const char* event;
        BYTE flags;
        const char* body;
        const char* text;
    };
    // The two child cases differ only in the flag bit of value 2: with flags 3 the text starts
    // with call super::open, with flags 1 that call is left out although the event is inherited.
    const Case cases[] = {
        {"a plain event", button, "clicked", 0, "beep(1)", "event clicked;beep(1)\r\nend event\r\n"},
        {"a nested class names its class", button, "clicked", QXWS_CLASS_NESTED, "beep(1)",
         "event cb_ok::clicked;beep(1)\r\nend event\r\n"},
        {"extending an ancestor that has the event", child.Main(), "open", 3, "x = 1",
         "event open;call super::open;x = 1\r\nend event\r\n"},
        {"inherited but not extending", child.Main(), "open", 1, "x = 1", "event open;x = 1\r\nend event\r\n"},
        {"an empty body", button, "clicked", 0, "", "event clicked;\r\nend event\r\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        view->currentClassId = test.classId;
        view->currentRoutine = Event(test.classId, test.event);
        // Assigned directly, so the flags are those of the case and not the ones that showing a
        // stored script would work out.
        view->classFlags = test.flags;
        EXPECT_EQ(view->BuildEventText(test.body), test.text);
    }
}

// Checks the round trip: showing takes the ancestor call off the body and remembers it as a flag,
// and applying writes it back from that flag. If either half changed alone, an untouched script
// would lose the call or gain a second one.
TEST_F(ScriptApplyTest, ADescendantsCallOfItsAncestorIsKeptOutOfTheBodyAndStoredAgain) {
    qxvm::ClassBuilder base(Table(), "b.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.SetScript(base.Main(), "open", "x = 0");
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(Table(), "b.qxl", "w_child", base.Main());
    const WORD open = Event(child.Main(), "open");
    struct Case {
        const char* stored;
        const char* shown;
        bool extends;
    };
    // Only the first text has its call taken off. The second calls another class's other event,
    // which is an ordinary statement, so it stays in the body and the flag stays clear.
    const Case cases[] = {
        {"event open;call super::open;x = 1\r\nend event\r\n", "x = 1", true},
        {"event open;call w_other::ue_go;x = 1\r\nend event\r\n", "call w_other::ue_go;x = 1", false},
        {"event open;x = 1\r\nend event\r\n", "x = 1", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stored);
        ASSERT_TRUE(QXVM_SetEventScript(Table(), child.Main(), open, test.stored, 0));
        // Each case shows the same class and event with a newly stored text, so the view's current
        // class is cleared first and the event does not count as the one already on display.
        view->currentClassId = QXVM_NONE_ID;
        view->ShowEventScript(child.Main(), open);
        EXPECT_EQ(view->EditorText(), test.shown);
        EXPECT_EQ((view->classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0, test.extends);
        // Applied again unchanged in substance, the text comes back as it was.
        Type(test.shown);
        EXPECT_TRUE(view->CommitScript());
        EXPECT_EQ(Whole(child.Main(), "open"), test.stored);
    }
}

// Checks blank detection, the two lengths of the built text and the character reader together.
// Spaces, tabs and line ends alone count as blank and give length 0, though the text is still
// built; leading blanks before code are counted in full.
TEST_F(ScriptApplyTest, ABlankBodyHasLengthNoughtAndTheReaderStopsAtTheEnd) {
    struct Case {
        const char* body;
        bool blank;
    };
    const Case cases[] = {{"", true}, {" \t\r\n ", true}, {"x", false}, {"  beep(1)", false}};
    Show(button, "clicked");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        EXPECT_EQ(CQXWS_ScriptView::IsBlankText(test.body) != FALSE, test.blank);
        view->editor->SetText(test.body);
        // Starting values that cannot pass by accident: no body here is 99 long, and the total is
        // at least 1 because it counts the closing zero.
        DWORD bodyLength = 99, totalLength = 0;
        char* text = view->QXWS_BuildEventPrototype(&bodyLength, &totalLength);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(bodyLength, test.blank ? 0u : std::string(test.body).size());
        // The total includes the terminating zero. For the body "x" the text is "event clicked;x",
        // a line end, "end event" and a line end: 14 + 1 + 2 + 9 + 2 = 28 characters, so the total
        // is 29.
        EXPECT_EQ(totalLength, std::string(text).size() + 1);
        // The compile's reader gives the text back a character at a time, then only zeros.
        QXCMP_GETCHAR read = CQXWS_ScriptView::StartScriptRead(text);
        std::string again;
        // The reader takes no argument and so has to keep its own place in the text between calls.
        // The loop stops at the first zero it returns.
        for (char c; (c = read()) != '\0';) again += c;
        EXPECT_EQ(again, text);
        // One read past the end: the reader has to go on giving zeros and not step over the
        // terminator.
        EXPECT_EQ(read(), '\0');
        // The built text belongs to the caller and goes back to the context's heap, here only
        // after the last read.
        QXVM_HeapFree(Context()->Heap, text);
    }
}

// Checks the order of preference: an event that already has a script, then the default event of
// the class's type, then an entry from its event table.
TEST_F(ScriptApplyTest, TheFirstEventOfAClassFollowsItsScriptsThenItsType) {
    qxvm::ClassBuilder scripted(Table(), "c.qxl", "w_scripted", QXVM_CLASS_WINDOW);
    const TypeId edit = scripted.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    // Two scripts, so that the choice between them shows: losefocus is stored second and is the
    // one expected, not getfocus.
    scripted.SetScript(edit, "getfocus", "x = 1");
    scripted.SetScript(edit, "losefocus", "x = 2");
    const TypeId bar = scripted.AddControl("hsb_1", QXVM_CLASS_HSCROLLBAR);
    struct Case {
        const char* name;
        TypeId classId;
        const char* event;
    };
    const Case cases[] = {
        {"a command button without scripts", button, "clicked"},
        {"a window", main.Main(), "open"},
        {"the event whose script was stored last", edit, "losefocus"},
        {"a type with no default event: its first", bar, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const WORD chosen = view->ChooseInitialEvent(test.classId);
        // A null event name marks the case without a default event; its expected number is taken
        // from the event table below.
        if (test.event != nullptr) {
            EXPECT_EQ(chosen, Event(test.classId, test.event));
            continue;
        }
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(Table(), test.classId, &count);
        // The check below reads the entry at index 2, so the table must hold at least three.
        ASSERT_GT(count, 2u);
        EXPECT_EQ(chosen, events[2].RoutineNumber);
        // The event table is the caller's to free, and it goes back through the class table,
        // unlike the texts that are freed on the context's heap.
        QXVM_ContextFree(Table(), events);
    }
}

// Walks one event through three applies in turn: unmodified, changed, and blank. The steps depend
// on each other, as the blank one has to remove what the step before stored.
TEST_F(ScriptApplyTest, ApplyingCompilesOnlyAChangedScriptAndABlankOneClearsIt) {
    Show(button, "clicked");
    // Unchanged: nothing is compiled, a message already there stays.
    QXCMP_ResetErrors(Context()->Compiler);
    // A marker message. If the apply compiled the script after all, the count of one below would
    // not be expected to hold.
    QXCMP_AddMessage(Context()->Compiler, QXCMP_MSG_TEXT, "kept");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(QXCMP_MessageCount(Context()->Compiler), 1u);

    Type("if a then\r\nbeep(1)\r\nend if");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(Whole(button, "clicked"), "event clicked;if a then\r\nbeep(1)\r\nend if\r\nend event\r\n");
    // Starts as TRUE, so the check passes only if IsModified really writes FALSE.
    BOOL modified = TRUE;
    view->editor->IsModified(&modified);
    EXPECT_FALSE(modified);
    EXPECT_FALSE(view->messagePaneVisible);

    Type("  \r\n");
    EXPECT_TRUE(view->CommitScript());
    // A blank script removes the event's text altogether; the class does not keep an event text
    // with an empty body.
    EXPECT_EQ(Stored(button, "clicked"), "<none>");
}

// Message options changed since the event was applied compile it again, changed or not; the
// same options leave an unchanged event alone.
TEST_F(ScriptApplyTest, ChangedMessageOptionsRecompileAnUnchangedEvent) {
    Show(button, "clicked");
    Type("beep(1)");
    EXPECT_TRUE(view->ApplyWithMessageOptions());
    EXPECT_EQ(Whole(button, "clicked"), "event clicked;beep(1)\r\nend event\r\n");
    // The repeated "0" is the case without a change: the apply just before already used that
    // setting. The step to "1" is a change again. Whether the first "0" is one depends on the
    // options the first apply used.
    for (const char* warnings : {"0", "0", "1"}) {
        SCOPED_TRACE(warnings);
        // Worked out before the setting is written and applied, so it compares the new value with
        // the options of the previous apply.
        const bool changed = (view->appliedMessageOptions & QXWS_MSG_COMPILER_WARNINGS) != (warnings[0] == '1' ? QXWS_MSG_COMPILER_WARNINGS : 0);
        WriteSetting("qx", "CompilerWarnings", warnings);
        QXVM_ClearEventScript(Table(), button, Event(button, "clicked"));
        EXPECT_TRUE(view->ApplyWithMessageOptions());
        EXPECT_EQ(Stored(button, "clicked"), changed ? "beep(1)" : "<none>");
        // The demand for a compile must not outlast its apply, or the next unchanged pass would
        // compile too.
        EXPECT_EQ(view->forcedCompile, 0u);
    }
}

TEST_F(ScriptApplyTest, AFaultShowsItsLineKeepsTheClassAndRefusesThePick) {
    // An earlier, valid script, so the test can show that a failed compile leaves it in place.
    main.SetScript(button, "clicked", "beep(1)");
    Show(button, "clicked");
    Type("x = 1\r\nif a then");
    EXPECT_FALSE(view->CommitScript());
    EXPECT_TRUE(view->commitFailed);
    EXPECT_EQ(Messages(), "2: 'if' without 'end if'.");
    EXPECT_TRUE(view->messagePaneVisible);
    LONG line = 0, column = 0;
    char* lineText = nullptr;
    view->editor->GetCaretLine(&lineText, &line, &column);
    // GetCaretLine hands over a copy of the line's text that the caller has to free, even when
    // only the line number is wanted.
    QXVM_HeapFree(Context()->Heap, lineText);
    EXPECT_EQ(line, 1);  // from 0: the editor's second line
    EXPECT_EQ(Stored(button, "clicked"), "beep(1)");

    // A pick of another event commits first: refused, the selector is back on clicked.
    HWND scripts = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kScripts);
    // Starting at -1 searches the list from its first entry. The match is on the entry's whole
    // text, and constructor has no script here, so its name stands without an asterisk.
    const LRESULT constructor = SendMessageA(scripts, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("constructor"));
    ASSERT_GE(constructor, 0);
    // Choosing the item succeeds even though the view refuses the pick; the refusal shows in the
    // checks that follow, where selector, routine and typed text are as before.
    ASSERT_TRUE(qxwin::ChooseComboItem(scripts, static_cast<int>(constructor)));
    EXPECT_EQ(ChosenEvent(), "clicked*");
    EXPECT_EQ(view->currentRoutine, Event(button, "clicked"));
    EXPECT_EQ(view->EditorText(), "x = 1\r\nif a then");

    // Mended, the same pick is taken and the next script shown.
    Type("x = 1");
    ASSERT_TRUE(qxwin::ChooseComboItem(scripts, static_cast<int>(constructor)));
    EXPECT_EQ(view->currentRoutine, Event(button, "constructor"));
    EXPECT_EQ(Stored(button, "clicked"), "x = 1");
    // constructor has no stored script, so its editor starts empty.
    EXPECT_EQ(view->EditorText(), "");
}

// Hears the classes the event list ("WSEL") is told to show.
class EventListListener final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        const auto* location = reinterpret_cast<const EntryLocation*>(wParam);
        // The address in wParam is followed only once the message is known to be an open request,
        // since other messages may carry something else there. The order of these conditions
        // matters. The view code is compared as a std::string, by its characters and not by its
        // address.
        if (message == QXWSN_OPENOBJECT && location != nullptr && location->ViewCode != nullptr &&
            std::string(location->ViewCode) == "WSEL")
            classes.push_back(location->ClassId);
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<TypeId> classes;
};

// The event list follows the pick: it is told the picked object's class, never the window's again.
TEST_F(ScriptApplyTest, PickingAnotherObjectOpensOnItsFirstEvent) {
    Show(main.Main(), "open");
    EventListListener eventList;
    // Joins the bus after the window's own script is shown, so a notice naming the window's class
    // could only come from the pick or the show after it.
    bus->Advise(&eventList);
    HWND objects = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kObjects);
    const LRESULT entry = SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cb_ok"));
    ASSERT_GE(entry, 0);
    ASSERT_TRUE(qxwin::ChooseComboItem(objects, static_cast<int>(entry)));
    EXPECT_EQ(view->currentClassId, button);
    EXPECT_EQ(view->currentRoutine, Event(button, "clicked"));
    EXPECT_EQ(ChosenEvent(), "clicked");
    Show(button, "constructor");
    // Without this check the loop below would pass on an empty list, when the event list was told
    // nothing at all.
    ASSERT_FALSE(eventList.classes.empty());
    for (TypeId told : eventList.classes) EXPECT_EQ(told, button);
    bus->Unadvise(&eventList);
}

}  // namespace

namespace {

TEST_F(ScriptApplyTest, ASaveAppliesTheShownScriptAndAFaultRefusesIt) {
    struct Case {
        const char* typed;
        HRESULT verdict;
        const char* stored;
    };
    const Case cases[] = {
        {"if a then", E_FAIL, "<none>"},
        {"beep(1)", S_OK, "beep(1)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        Show(button, "clicked");
        Type(test.typed);
        // Starts as S_OK, so a refusal has to be written by a listener.
        HRESULT verdict = S_OK;
        SaveNotice notice{};
        bus->Broadcast(nullptr, QXWSN_BEFORESAVE, reinterpret_cast<WPARAM>(&notice), reinterpret_cast<LPARAM>(&verdict));
        EXPECT_EQ(verdict, test.verdict);
        EXPECT_EQ(Stored(button, "clicked"), test.stored);
    }
}

// A party on the bus that notes the state-restored notices.
class RestoredNoticeSink final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM, LPARAM) override {
        // The comparison counts as 1 or 0, so only the state-restored notice raises the number.
        heard += message == QXWSN_STATERESTOREDONE;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return S_OK; }
    int heard = 0;
};

// SetState puts the view under a guard for one request: the first open request is reported as
// handled but changes nothing, and the next is obeyed. Certain notices end the guard early.
TEST_F(ScriptApplyTest, ARestoredViewKeepsItsScriptAgainstTheFirstRequestUntilTheLayoutIsMade) {
    RestoredNoticeSink sink;
    bus->Advise(&sink);
    Show(button, "clicked");
    CQX_StringPtr state = QX_MakeString("40%40%20 33 33 0 0 1");
    auto ask = [&](const char* event) {
        EntryLocation asked{};
        asked.ClassId = button;
        asked.RoutineNumber = Event(button, event);
        asked.ViewCode = "WSS";
        // Starts at 0, so a 1 shows that the view claimed the request, whether or not it moved to
        // the event.
        DWORD handled = 0;
        bus->Broadcast(nullptr, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&asked), reinterpret_cast<LPARAM>(&handled));
        return handled;
    };

    view->SetState(state.Get());
    EXPECT_EQ(ask("constructor"), 1u) << "the first request is answered";
    EXPECT_EQ(view->currentRoutine, Event(button, "clicked")) << "and changes nothing";
    EXPECT_EQ(sink.heard, 1);
    EXPECT_EQ(ask("constructor"), 1u);
    EXPECT_EQ(view->currentRoutine, Event(button, "constructor")) << "the second is carried out";
    // Still one: the request that was carried out sends no further restored notice.
    EXPECT_EQ(sink.heard, 1);

    // The layout's report that its views are made, or another view's notice, ends the guard.
    for (UINT ending : {QXWSN_QUERYSELECTION, QXWSN_STATERESTOREDONE}) {
        // Sets the guard again for each notice. The view is on constructor at this point, so a
        // guard that still stood would keep it there and the check for clicked would fail.
        view->SetState(state.Get());
        bus->Broadcast(nullptr, ending, 0, 0);
        ask("clicked");
        EXPECT_EQ(view->currentRoutine, Event(button, "clicked"));
        // Goes back to constructor for the next pass. If clicked were still shown, that pass would
        // succeed even with its request swallowed.
        ask("constructor");
    }
    bus->Unadvise(&sink);
}

// A coming layout change applies the script first, and a failed compile answers with a veto
// through the address in lParam.
TEST_F(ScriptApplyTest, ANewLayoutAppliesTheShownScriptAndOneThatFailsKeepsTheLayout) {
    struct Case {
        const char* typed;
        BOOL vetoed;
        const char* stored;
    };
    const Case cases[] = {
        {"if a then", TRUE, "<none>"},
        {"beep(1)", FALSE, "beep(1)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        Show(button, "clicked");
        Type(test.typed);
        BOOL veto = FALSE;
        bus->Broadcast(nullptr, QXWSN_BEFORELAYOUTCHANGE, 0, reinterpret_cast<LPARAM>(&veto));
        EXPECT_EQ(veto, test.vetoed);
        EXPECT_EQ(Stored(button, "clicked"), test.stored);
        // The view notes a coming layout change only if it did not veto it; the selection query
        // below then ends that state.
        EXPECT_EQ(view->layoutChanging, !test.vetoed);
        bus->Broadcast(nullptr, QXWSN_QUERYSELECTION, 0, 0);
        EXPECT_FALSE(view->layoutChanging);
    }
}

}  // namespace

namespace {

// w_main with an object function of_count whose text came from a compile, shown in the view.
class FunctionScriptTest : public ScriptApplyTest {
protected:
    // The function comes from compiled text, so it has a declaration text to read back, and its
    // number can only be fetched after the compile has made it. The result is checked with EXPECT
    // because the fatal ASSERT macros cannot be used in a constructor.
    FunctionScriptTest() {
        const char* text = "public function integer of_count (integer ai_a);return ai_a\r\nend function\r\n";
        EXPECT_EQ(QXCMP_CompileText(Context()->Compiler, main.Main(), CQXWS_ScriptView::StartScriptRead(text)), 1);
        count = QXVM_ClassOp2224(Table(), main.Main());
    }
    std::string DeclText() { return TextOr(QXVM_GetRoutineDeclText(Table(), main.Main(), count), "<none>"); }
    LONG CaretLine() {
        LONG line = 0, column = 0;
        char* lineText = nullptr;
        view->editor->GetCaretLine(&lineText, &line, &column);
        QXVM_HeapFree(Context()->Heap, lineText);
        return line;
    }
    // Opens a script through a locator. Declare sections belong to the class as a whole, so for
    // them the routine keeps its default, QXWS_NO_ROUTINE.
    void Select(DWORD kind, TypeId classId, WORD routine = QXWS_NO_ROUTINE) {
        EntryLocation locator{};
        locator.ClassId = classId;
        locator.RoutineNumber = routine;
        locator.RoutineKind = kind;
        view->SelectScript(&locator);
    }

    WORD count = QXWS_NO_ROUTINE;
};

TEST_F(FunctionScriptTest, TheFunctionTextIsBuiltFromTheDeclaration) {
    // Present only so that the name ex_a belongs to a class. No class is called ex_none, which is
    // why it is missing from the throws list in the expected text.
    qxvm::ClassBuilder exception(Table(), "a.qxl", "ex_a", QXVM_CLASS_NONVISUALOBJECT);
    // The last argument, 2, makes the function protected, as the first expected text shows; the
    // functions added without it come out as public.
    const WORD two = main.AddFunction(main.Main(), "of_two", "integer", {{"ai_a", "integer"}, {"as_b", "string", QXVM_PASS_BY_REFERENCE}}, 2);
    const WORD none = main.AddFunction(main.Main(), "f", "", {});
    const WORD throwing = main.AddFunction(main.Main(), "of_throw", "long", {{"al_x", "long", QXVM_PASS_READ_ONLY}});
    main.SetThrows(main.Main(), throwing, {"ex_a", "ex_none"});
    struct Case {
        const char* name;
        WORD routine;
        DWORD objectKind;
        const char* text;
    };
    const Case cases[] = {
        {"an object function with its access", two, QXWS_SCRIPT_OBJECT_FUNCTIONS,
         "protected function integer of_two (integer ai_a, ref string as_b);return 1\r\nend function\r\n"},
        {"a global function whatever its access", two, QXWS_SCRIPT_GLOBAL_FUNCTION,
         "global function integer of_two (integer ai_a, ref string as_b);return 1\r\nend function\r\n"},
        {"no return type: a subroutine without arguments", none, QXWS_SCRIPT_OBJECT_FUNCTIONS,
         "public subroutine f ();return 1\r\nend subroutine\r\n"},
        {"thrown classes, an unknown one left out", throwing, QXWS_SCRIPT_OBJECT_FUNCTIONS,
         "public function long of_throw (readonly long al_x) throws ex_a;return 1\r\nend function\r\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        view->currentClassId = main.Main();
        view->currentRoutine = test.routine;
        // The object kind decides the first word of the header: the same routine is written as
        // "protected" for an object function and as "global" for a global one.
        view->objectKind = test.objectKind;
        view->sectionKind = QXWS_ENTRY_OBJECT_FUNCTION;
        // Has to run before the text is built, because the header's return type, arguments and
        // thrown classes come from the declaration it loads.
        view->LoadDeclaration(main.Main(), test.routine);
        EXPECT_EQ(view->BuildFunctionText("return 1"), test.text);
    }
    // An event the class declares itself writes its return type and arguments.
    const WORD go = main.AddEvent(main.Main(), "ue_go", {{"al_x", "long"}}, "long");
    view->currentRoutine = go;
    // Clears flags that would otherwise put a class name or an ancestor call into the event text.
    view->classFlags = 0;
    view->LoadDeclaration(main.Main(), go);
    EXPECT_EQ(view->BuildEventText("x = 1"), "event type long ue_go(long al_x);x = 1\r\nend event\r\n");
    // A section: its header line, the body and the closing line without a line end.
    view->sectionKind = QXWS_ENTRY_SHARED_VARIABLES;
    EXPECT_EQ(view->BuildSectionText(""), "shared variables\r\n\r\nend variables");
    view->sectionKind = QXWS_ENTRY_LOCAL_EXTERNALS;
    EXPECT_EQ(view->BuildSectionText("x"), "type prototypes\r\nx\r\nend prototypes");
}

// A function differs from an event when its compile fails: the event keeps its earlier script,
// while the function's declaration text is replaced by the faulty one, so the typed text is not
// lost.
TEST_F(FunctionScriptTest, AFunctionIsShownByItsBodyAndItsTextGoesToTheClassEvenWhenItFails) {
    Select(QXWS_ENTRY_OBJECT_FUNCTION, main.Main(), count);
    EXPECT_EQ(view->scriptMode, static_cast<DWORD>(QXWS_MODE_FUNCTION));
    EXPECT_EQ(view->EditorText(), "return ai_a");
    EXPECT_EQ(view->noStoredScript, FALSE);

    Type("x = 1\r\nif a then");
    EXPECT_FALSE(view->CommitScript());
    EXPECT_EQ(Messages(), "2: 'if' without 'end if'.");
    EXPECT_EQ(CaretLine(), 1);
    EXPECT_EQ(DeclText(), "public function integer of_count (integer ai_a);x = 1\r\nif a then\r\nend function\r\n");

    Type("return ai_a + 1");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(DeclText(), "public function integer of_count (integer ai_a);return ai_a + 1\r\nend function\r\n");
    EXPECT_EQ(view->currentRoutine, count);  // an applied function keeps its number
    EXPECT_FALSE(view->IsEditorModified());
}

// A refused function must leave the view exactly on the script it was showing, with the typed text
// still waiting to be applied.
TEST_F(FunctionScriptTest, AFunctionWithAVariableArgumentListIsRefusedAndTheShownScriptStays) {
    const WORD listed = main.AddFunction(main.Main(), "of_list", "long", {{"...", "", QXVM_PASS_VARIABLE_LIST}});
    Show(button, "clicked");
    Type("beep(1)");
    EXPECT_FALSE(view->ShowFunctionScript(main.Main(), listed, QXWS_ENTRY_OBJECT_FUNCTION));
    EXPECT_EQ(view->currentClassId, button);
    EXPECT_EQ(view->currentRoutine, Event(button, "clicked"));
    EXPECT_EQ(view->scriptMode, static_cast<DWORD>(QXWS_MODE_EVENT));
    // Applying after the refusal still reaches the button's event, which shows that class, routine
    // and mode were all left pointing at it.
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(Stored(button, "clicked"), "beep(1)");
}

// Declare sections follow the rule of events: a failed compile leaves the stored section as it
// was.
TEST_F(FunctionScriptTest, ADeclareSectionIsHandedOverOnlyWhenItCompiles) {
    Select(QXWS_ENTRY_INSTANCE_VARIABLES, main.Main());
    EXPECT_EQ(view->scriptMode, static_cast<DWORD>(QXWS_MODE_VARIABLES));
    EXPECT_EQ(pane.caption, "Declare Instance Variables");
    EXPECT_EQ(view->EditorText(), "");
    Type("integer ii_count");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(TextOr(QXVM_ClassOp2268(Table(), main.Main()), "<none>"), "type variables\r\ninteger ii_count\r\nend variables");

    // A fault on the compiled text's fourth line is on the editor's third.
    Type("integer ii_count\r\nend variables\r\nx");
    EXPECT_FALSE(view->CommitScript());
    EXPECT_TRUE(view->commitFailed);
    EXPECT_EQ(CaretLine(), 2);
    EXPECT_EQ(TextOr(QXVM_ClassOp2268(Table(), main.Main()), "<none>"), "type variables\r\ninteger ii_count\r\nend variables");

    // Shown again, the section reads back as its body.
    Type("integer ii_count");
    // Moves to the function and back, so the text checked below has been read from the class again
    // and is not simply what the editor still held.
    Select(QXWS_ENTRY_OBJECT_FUNCTION, main.Main(), count);
    Select(QXWS_ENTRY_INSTANCE_VARIABLES, main.Main());
    EXPECT_EQ(view->EditorText(), "integer ii_count");
}

// A listener of the renumbering notice that reads its class as every listener does, by address.
class RenumberedClasses final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        // Copies the id while the notice is being handled, so the list does not depend on how long
        // the sender's variable lives.
        if (message == QXWSN_ROUTINESCHANGED) classes.push_back(*reinterpret_cast<const TypeId*>(wParam));
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return S_OK; }

    std::vector<TypeId> classes;
};

TEST_F(FunctionScriptTest, AnAppliedExternalFunctionsSectionTellsTheListsItsClass) {
    RenumberedClasses listener;
    ASSERT_EQ(bus->Advise(&listener), S_OK);
    Select(QXWS_ENTRY_LOCAL_EXTERNALS, main.Main());
    Type("function long GetTick() library \"k.dll\"");
    EXPECT_TRUE(view->CommitScript());
    // Compares the whole list: one notice, naming the window's class. None at all or a repeated
    // one would fail.
    EXPECT_EQ(listener.classes, std::vector<TypeId>{main.Main()});
    EXPECT_EQ(bus->Unadvise(&listener), S_OK);
}

TEST_F(FunctionScriptTest, TheSelectorsSectionAndFunctionEntriesShowThem) {
    Show(main.Main(), "open");
    HWND objects = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kObjects);
    auto pick = [&](const char* entry) {
        const LRESULT at = SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        // An ASSERT inside the lambda leaves only the lambda, so after a failed pick the test
        // still runs its remaining checks.
        ASSERT_GE(at, 0) << entry;
        ASSERT_TRUE(qxwin::ChooseComboItem(objects, static_cast<int>(at)));
    };
    pick("Shared Variables");
    EXPECT_EQ(view->sectionKind, static_cast<DWORD>(QXWS_ENTRY_SHARED_VARIABLES));
    pick("(Functions)");
    EXPECT_EQ(view->scriptMode, static_cast<DWORD>(QXWS_MODE_FUNCTION));
    EXPECT_EQ(view->currentRoutine, count);
    EXPECT_EQ(ChosenEvent(), "of_count*");
    // A fault refuses the pick of another entry: the selector stays on the function.
    Type("if a then");
    // The combo box accepts the choice, but the view cannot apply the faulty function and puts the
    // selector back on "(Functions)".
    pick("Instance Variables");
    EXPECT_EQ(view->scriptMode, static_cast<DWORD>(QXWS_MODE_FUNCTION));
    char shown[64] = {};
    GetWindowTextA(objects, shown, sizeof shown);
    EXPECT_STREQ(shown, "(Functions)");
}

// Starts from a button's event, so the class keeping a section has to be worked out: global
// sections belong to the application's class, instance variables and local externals to the
// window, and none to the button.
TEST_F(FunctionScriptTest, ASectionPickedInTheSelectorOpensOnTheClassThatKeepsIt) {
    Show(button, "clicked");
    HWND objects = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kObjects);
    qxvm::ClassBuilder app(Table(), "a.qxl", "a_shop", QXVM_CLASS_APPLICATION);
    // Remembers the application's class so that it can be put back for the last part, which needs
    // a context without one.
    const TypeId kept = Context()->Application->ClassId;
    Context()->Application->ClassId = app.Main();
    const TypeId application = app.Main();
    const struct {
        const char* entry;
        TypeId keeper;
    } cases[] = {{"Global Variables", application},
                 {"Instance Variables", main.Main()},
                 {"Global External Functions", application},
                 {"Local External Functions", main.Main()}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.entry);
        const LRESULT at = SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(test.entry));
        ASSERT_GE(at, 0);
        ASSERT_TRUE(qxwin::ChooseComboItem(objects, static_cast<int>(at)));
        EXPECT_EQ(view->declareClassId, test.keeper);
    }
    // Without an application the window keeps its global variables in its own source.
    Context()->Application->ClassId = kept;
    // Leaves the section just shown, so the pick below opens the global variables afresh.
    Show(button, "clicked");
    const LRESULT global = SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Global Variables"));
    ASSERT_TRUE(qxwin::ChooseComboItem(objects, static_cast<int>(global)));
    EXPECT_EQ(view->sectionKind, static_cast<DWORD>(QXWS_ENTRY_GLOBAL_VARIABLES));
    EXPECT_EQ(view->declareClassId, main.Main());
}

TEST_F(FunctionScriptTest, TheClosePromptAppliesDropsOrKeepsTheScript) {
    struct Case {
        int answer;
        LONG mayClose;
        const char* stored;
        BOOL modified;
    };
    // Yes applies the script and lets the view close, No drops the change and lets it close, and
    // Cancel refuses the close and leaves the text modified.
    const Case cases[] = {
        {IDYES, TRUE, "beep(2)", FALSE},
        {IDNO, TRUE, "<none>", FALSE},
        {IDCANCEL, FALSE, "<none>", TRUE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.answer);
        QXVM_ClearEventScript(Table(), button, Event(button, "clicked"));
        Show(button, "clicked");
        Type("beep(2)");
        // A strict responder reports its problems as test failures.
        qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
        responder.AnswerMessageBox(test.answer);
        qxwin::InstallResponder(&responder);
        // Empties the record of shown boxes, so the count below covers this one call.
        qxwin::ClearShownModals();
        EXPECT_EQ(view->ConfirmSaveOnClose(), test.mayClose);
        // Taken out before the responder goes out of scope at the end of the pass, as the
        // installed pointer would then lead nowhere.
        qxwin::InstallResponder(nullptr);
        ASSERT_EQ(qxwin::ShownModals().size(), 1u);
        EXPECT_EQ(qxwin::ShownModals()[0].text, "Do you want to save changes?");
        EXPECT_EQ(Stored(button, "clicked"), test.stored);
        EXPECT_EQ(view->IsEditorModified(), test.modified);
    }
    // An unmodified script asks nothing.
    Show(button, "clicked");
    // The last case's prompt is still on record and would make the check for no prompt fail.
    qxwin::ClearShownModals();
    EXPECT_TRUE(view->ConfirmSaveOnClose());
    EXPECT_TRUE(qxwin::ShownModals().empty());
}

TEST_F(FunctionScriptTest, EveryListedTypeOpensOnItsDefaultEvent) {
    struct Case {
        WORD typeCode;
        const char* event;
    };
    // The types whose classes the run-time's catalog gives their default event.
    const Case cases[] = {
        {QXVM_CLASS_EDITMASK, "modified"},
        {QXVM_CLASS_GROUPBOX, "constructor"},
        {QXVM_CLASS_PICTUREHYPERLINK, "clicked"},
        {QXVM_CLASS_STATICHYPERLINK, "clicked"},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typeCode);
        // Numbers the controls c_1, c_2 and so on, so that each has its own name in the window.
        const std::string name = "c_" + std::to_string(++index);
        const TypeId control = main.AddControl(name.c_str(), test.typeCode);
        // Without this check an event missing from the class could pass below, since two
        // QXWS_NO_ROUTINE values are equal.
        ASSERT_NE(Event(control, test.event), QXWS_NO_ROUTINE);
        EXPECT_EQ(view->ChooseInitialEvent(control), Event(control, test.event));
    }
}

// A view behind another one (a tab of its painter in front of it) lists a control placed
// meanwhile once it comes to the front, with the shown script still chosen.
TEST_F(ScriptApplyTest, AViewBehindAnotherListsTheNewControlsWhenItComesToTheFront) {
    Show(button, "clicked");
    // A plain sibling window of the same size under the same parent, placed over the view to hide
    // it as another tab would.
    HWND front = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
    // Leaves the stacking order alone; the call after it brings the other window to the front.
    SetWindowPos(view->window, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    BringWindowToTop(front);
    main.AddControl("cb_placed", QXVM_CLASS_COMMANDBUTTON);
    // While the view is covered the reload is put off, as the first check of the list shows;
    // coming to the front carries it out.
    view->selector->ReloadObjects();
    view->selector->ShowItem(button, Event(button, "clicked"), nullptr, nullptr);
    HWND objects = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kObjects);
    // Searches again on each call, so the same question can be asked before and after the view
    // comes forward.
    auto listed = [&] { return SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cb_placed")) >= 0; };
    EXPECT_FALSE(listed());
    view->BringToTop();
    EXPECT_TRUE(listed());
    char chosen[64] = {};
    GetWindowTextA(objects, chosen, sizeof chosen);
    // Refilling the list must not lose the choice: it is still the shown button, not the newly
    // placed one.
    EXPECT_STREQ(chosen, "cb_ok");
    EXPECT_EQ(ChosenEvent(), "clicked");
    DestroyWindow(front);
}

}  // namespace
