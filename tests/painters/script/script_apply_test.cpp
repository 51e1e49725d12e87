#include <gtest/gtest.h>

#include <string>

#include "platform/qxcmp/compiler.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/common_control_actions.h"
#include "surface/group_save.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

using qxtest::ScriptViewTest;

WORD EventNamed(ClassTableRecord* table, TypeId classId, const char* name) {
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    WORD routine = QXWS_NO_ROUTINE;
    for (DWORD index = 0; index < count; ++index)
        if (std::string(events[index].Name) == name) routine = events[index].RoutineNumber;
    if (events != nullptr) QXVM_ContextFree(table, events);
    return routine;
}

std::string TextOr(const char* text, const char* none) { return text == nullptr ? none : text; }

// A window w_main with a command button cb_ok, shown in a script view whose selector lists them.
class ScriptApplyTest : public ScriptViewTest {
protected:
    ScriptApplyTest() {
        view = Make();
        view->scriptMode = QXWS_MODE_EVENT;
        view->mainClassId = main.Main();
        view->selector->LoadClass(main.Main());
        view->editor->Enable(TRUE);
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    WORD Event(TypeId classId, const char* name) { return EventNamed(Table(), classId, name); }
    void Show(TypeId classId, const char* event) { view->ShowEventScript(classId, Event(classId, event)); }
    // Types over the editor's text as a person does: the text is then modified.
    void Type(const char* text) {
        view->editor->SelectAll();
        view->editor->ReplaceSelection(text);
        view->editor->SetModified(TRUE);
    }
    std::string Stored(TypeId classId, const char* event) {
        return TextOr(QXVM_GetEventScript(Table(), classId, Event(classId, event)), "<none>");
    }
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
    std::string ChosenEvent() {
        HWND scripts = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kScripts);
        char text[128] = {};
        GetWindowTextA(scripts, text, sizeof text);
        return text;
    }

    qxvm::ClassBuilder main{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    TypeId button = main.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    CQXWS_ScriptView* view = nullptr;
};

TEST_F(ScriptApplyTest, TheEventTextIsBuiltAroundTheBodyByTheClassFlags) {
    qxvm::ClassBuilder base(Table(), "b.qxl", "w_base", QXVM_CLASS_WINDOW);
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
        view->classFlags = test.flags;
        EXPECT_EQ(view->BuildEventText(test.body), test.text);
    }
}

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
        DWORD bodyLength = 99, totalLength = 0;
        char* text = view->QXWS_BuildEventPrototype(&bodyLength, &totalLength);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(bodyLength, test.blank ? 0u : std::string(test.body).size());
        EXPECT_EQ(totalLength, std::string(text).size() + 1);
        // The compile's reader gives the text back a character at a time, then only zeros.
        QXCMP_GETCHAR read = CQXWS_ScriptView::StartScriptRead(text);
        std::string again;
        for (char c; (c = read()) != '\0';) again += c;
        EXPECT_EQ(again, text);
        EXPECT_EQ(read(), '\0');
        QXVM_HeapFree(Context()->Heap, text);
    }
}

TEST_F(ScriptApplyTest, TheFirstEventOfAClassFollowsItsScriptsThenItsType) {
    qxvm::ClassBuilder scripted(Table(), "c.qxl", "w_scripted", QXVM_CLASS_WINDOW);
    const TypeId edit = scripted.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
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
        if (test.event != nullptr) {
            EXPECT_EQ(chosen, Event(test.classId, test.event));
            continue;
        }
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(Table(), test.classId, &count);
        ASSERT_GT(count, 2u);
        EXPECT_EQ(chosen, events[2].RoutineNumber);
        QXVM_ContextFree(Table(), events);
    }
}

TEST_F(ScriptApplyTest, ApplyingCompilesOnlyAChangedScriptAndABlankOneClearsIt) {
    Show(button, "clicked");
    // Unchanged: nothing is compiled, a message already there stays.
    QXCMP_ResetErrors(Context()->Compiler);
    QXCMP_AddMessage(Context()->Compiler, QXCMP_MSG_TEXT, "kept");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(QXCMP_MessageCount(Context()->Compiler), 1u);

    Type("if a then\r\nbeep(1)\r\nend if");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(Stored(button, "clicked"), "if a then\r\nbeep(1)\r\nend if");
    BOOL modified = TRUE;
    view->editor->IsModified(&modified);
    EXPECT_FALSE(modified);
    EXPECT_FALSE(view->messagePaneVisible);

    Type("  \r\n");
    EXPECT_TRUE(view->CommitScript());
    EXPECT_EQ(Stored(button, "clicked"), "<none>");
}

TEST_F(ScriptApplyTest, AFaultShowsItsLineKeepsTheClassAndRefusesThePick) {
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
    QXVM_HeapFree(Context()->Heap, lineText);
    EXPECT_EQ(line, 1);  // from 0: the editor's second line
    EXPECT_EQ(Stored(button, "clicked"), "beep(1)");

    // A pick of another event commits first: refused, the selector is back on clicked.
    HWND scripts = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kScripts);
    const LRESULT constructor = SendMessageA(scripts, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("constructor"));
    ASSERT_GE(constructor, 0);
    ASSERT_TRUE(qxwin::ChooseComboItem(scripts, static_cast<int>(constructor)));
    EXPECT_EQ(ChosenEvent(), "clicked*");
    EXPECT_EQ(view->currentRoutine, Event(button, "clicked"));
    EXPECT_EQ(view->EditorText(), "x = 1\r\nif a then");

    // Mended, the same pick is taken and the next script shown.
    Type("x = 1");
    ASSERT_TRUE(qxwin::ChooseComboItem(scripts, static_cast<int>(constructor)));
    EXPECT_EQ(view->currentRoutine, Event(button, "constructor"));
    EXPECT_EQ(Stored(button, "clicked"), "x = 1");
    EXPECT_EQ(view->EditorText(), "");
}

TEST_F(ScriptApplyTest, PickingAnotherObjectOpensOnItsFirstEvent) {
    Show(main.Main(), "open");
    HWND objects = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kObjects);
    const LRESULT entry = SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cb_ok"));
    ASSERT_GE(entry, 0);
    ASSERT_TRUE(qxwin::ChooseComboItem(objects, static_cast<int>(entry)));
    EXPECT_EQ(view->currentClassId, button);
    EXPECT_EQ(view->currentRoutine, Event(button, "clicked"));
    EXPECT_EQ(ChosenEvent(), "clicked");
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
        HRESULT verdict = S_OK;
        SaveNoticeRecord notice{};
        bus->Broadcast(nullptr, QXWSN_BEFORESAVE, reinterpret_cast<WPARAM>(&notice), reinterpret_cast<LPARAM>(&verdict));
        EXPECT_EQ(verdict, test.verdict);
        EXPECT_EQ(Stored(button, "clicked"), test.stored);
    }
}

}  // namespace

namespace {

// A view behind another one (a tab of its painter in front of it) lists a control placed
// meanwhile once it comes to the front, with the shown script still chosen.
TEST_F(ScriptApplyTest, AViewBehindAnotherListsTheNewControlsWhenItComesToTheFront) {
    Show(button, "clicked");
    HWND front = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
    SetWindowPos(view->window, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    BringWindowToTop(front);
    main.AddControl("cb_placed", QXVM_CLASS_COMMANDBUTTON);
    view->selector->ReloadObjects();
    view->selector->ShowItem(button, Event(button, "clicked"), nullptr, nullptr);
    HWND objects = SelectorOf(view)->ListWindow(CQXSCR_ScriptSelector::kObjects);
    auto listed = [&] { return SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cb_placed")) >= 0; };
    EXPECT_FALSE(listed());
    view->BringToTop();
    EXPECT_TRUE(listed());
    char chosen[64] = {};
    GetWindowTextA(objects, chosen, sizeof chosen);
    EXPECT_STREQ(chosen, "cb_ok");
    EXPECT_EQ(ChosenEvent(), "clicked");
    DestroyWindow(front);
}

}  // namespace
