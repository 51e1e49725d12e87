// The Paste Special lists over classes built in the host's class table: what each list offers
// and leaves out, how tall it opens, what a choice pastes, and the states of the paste commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/class_builder.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

// Holds one script view over the classes a test builds. ShowScriptOf points the view at a class,
// Offered opens a list and reads it back, and ViewStates and Text read the command states and the
// editor.
class PasteSpecialListsTest : public qxtest::ScriptViewTest {
protected:
    PasteSpecialListsTest() {
        view = Make();
        view->editor->Enable(TRUE);
        view->scriptViewFlag = TRUE;
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    // Sets the view's fields directly instead of opening a script, so the editor's text stays as
    // it is. The main class is looked up by its group's name, and the create event becomes the
    // current routine.
    void ShowScriptOf(TypeId classId, DWORD kind = QXWS_SCRIPT_WINDOW) {
        view->currentClassId = classId;
        view->mainClassId = QXVM_FindClassInGroup(Table(), QXVM_GroupWord(classId), QXVM_GetGroupName(Table(), QXVM_GroupWord(classId)));
        view->currentRoutine = qxtest::EventNamed(Table(), classId, "create");
        view->scriptMode = QXWS_MODE_EVENT;
        view->objectKind = kind;
    }
    // The open list's entries in list order; empty when no list is open.
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        HWND list = view->popupListWindow;
        // Without a list window the count is 0, so no message goes to a null window.
        for (LRESULT at = 0, count = list != nullptr ? SendMessageA(list, LB_GETCOUNT, 0, 0) : 0; at < count; ++at) {
            // LB_GETTEXT is not told the size of the buffer, so an entry must stay shorter than
            // this.
            char text[600] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    std::vector<std::string> Offered(UINT command) {
        // Closes the list of an earlier call through its parent frame. Otherwise a command that
        // opens nothing would leave the old list to be read as its own.
        if (view->popupListWindow != nullptr) DestroyWindow(GetParent(view->popupListWindow));
        view->ShowPasteListOf(command);
        return Entries();
    }
    // The list keeps ids and states in parallel arrays filled up to count; the map lets a test ask
    // for a command whatever its position.
    std::map<LONG, LONG> ViewStates() {
        CommandStateList list{};
        view->GetViewCommandStates(&list);
        std::map<LONG, LONG> states;
        for (LONG entry = 0; entry < list.count; ++entry) states[list.id[entry]] = list.state[entry];
        return states;
    }
    std::string Text() {
        char text[400] = {};
        GetWindowTextA(qxtest::ScriptViewTest::EditorOf(view)->Window(), text, sizeof text);
        return text;
    }

    CQXWS_ScriptView* view = nullptr;
};

using Names = std::vector<std::string>;

// Gives an empty string when the clipboard cannot be opened or holds no text. The block stays the
// clipboard's own, so it is copied while locked, before the clipboard is closed, and not freed.
std::string ClipboardText() {
    if (!OpenClipboard(nullptr)) return {};
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT))
        if (const char* chars = static_cast<const char*>(GlobalLock(block))) {
            text = chars;
            GlobalUnlock(block);
        }
    CloseClipboard();
    return text;
}

TEST_F(PasteSpecialListsTest, VariablesLeaveOutTheRuntimesNamesAndThoseTypedByTheirName) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    // Only the first of these is expected in the list: the second bears the name of its type, and
    // the third starts with a control character.
    window.AddSharedVariable("ss_names", "string[]").AddSharedVariable("w_main", "w_main").AddSharedVariable("\x01hidden", "long");
    window.AddInstanceVariable(window.Main(), "ii_rows", "long").AddInstanceVariable(window.Main(), "u_same", "u_same");
    const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    window.AddInstanceVariable(button, "ib_pressed", "boolean");
    ShowScriptOf(button);
    // The brackets move from the type to behind the name: "string[]" and "ss_names" become "string
    // ss_names[]".
    EXPECT_EQ(Offered(QXWS_CMD_PASTE_SHARED), (Names{"string ss_names[]"}));
    // The window's own (its controls are variables of their own type), then the button's.
    EXPECT_EQ(Offered(QXWS_CMD_PASTE_INSTANCE), (Names{"boolean ib_pressed", "long ii_rows"}));
    EXPECT_EQ(view->popupKind, 3u);
    EXPECT_TRUE(Offered(QXWS_CMD_PASTE_GLOBAL).empty()) << "no application is open";
    EXPECT_TRUE(Offered(QXWS_CMD_PASTE_ARGUMENT).empty());
    EXPECT_EQ(view->popupListWindow, nullptr) << "an empty source opens no list";
}

TEST_F(PasteSpecialListsTest, ObjectsAreNamedThroughTheirTabPages) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    const TypeId tab = window.AddControl("tab_1", QXVM_CLASS_TAB);
    const TypeId page = window.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
    window.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON, page);
    // The literal is split because c and b are hex digits and would be read as part of the escape.
    // Neither this control nor the MDI client below is expected in the list.
    window.AddControl("\x07" "cb_gone", QXVM_CLASS_COMMANDBUTTON);
    window.AddControl("MDI_1", QXVM_CLASS_MDICLIENT);
    // Its name w1 is not offered beside its control st_1, though w_main is offered beside its own;
    // the window list at the end does show it.
    qxvm::ClassBuilder unnamed(Table(), "app.qxl", "w1", QXVM_CLASS_WINDOW);
    const TypeId lone = unnamed.AddControl("st_1", QXVM_CLASS_STATICTEXT);
    struct Case {
        TypeId shown;
        Names offered;
    };
    // A path holds the tab and the page but not the window: cb_2 on tabpage_1 of tab_1 is
    // "tab_1.tabpage_1.cb_2", while cb_1, directly on the window, stands alone.
    for (const Case& c : {Case{window.Main(), {"cb_1", "tab_1", "tab_1.tabpage_1", "tab_1.tabpage_1.cb_2", "w_main"}},
                          Case{lone, {"st_1"}}}) {
        ShowScriptOf(c.shown);
        EXPECT_EQ(Offered(QXWS_CMD_PASTE_OBJECT), c.offered) << std::hex << c.shown;
    }
    // The order is not that of creation: w1 was built after w_main and comes first.
    EXPECT_EQ(Offered(QXWS_CMD_PASTE_WINDOW), (Names{"w1", "w_main"}));
}

TEST_F(PasteSpecialListsTest, AMenuScriptOffersItsItemsAndTheMenuQualified) {
    qxvm::ClassBuilder menu(Table(), "app.qxl", "m_main", QXVM_CLASS_MENU);
    const TypeId file = menu.AddControl("m_file", QXVM_CLASS_MENU);
    menu.AddControl("m_open", QXVM_CLASS_MENU, file);
    ShowScriptOf(file, QXWS_SCRIPT_MENU);
    EXPECT_EQ(Offered(QXWS_CMD_PASTE_OBJECT), (Names{"m_file", "m_file.m_open", "m_main"}));
    // LB_SETCURSEL sends no notification, so nothing is pasted until the selection is accepted.
    // The list shows "m_file", and the paste puts the menu's name before it.
    SendMessageA(view->popupListWindow, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(view->AcceptPopupSelection(), 1);
    EXPECT_EQ(Text(), "m_main.m_file");
}

TEST_F(PasteSpecialListsTest, FunctionsComeFromTheSystemClassesAndTheObject) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    window.AddFunction(window.Main(), "wf_total", "long");
    qxvm::ClassBuilder global(Table(), "app.qxl", "f_round", QXVM_CLASS_FUNCTION_OBJECT);
    ShowScriptOf(window.Main());
    // The full list depends on the runtime's system classes, so three known names are looked for
    // instead of comparing it whole.
    const Names builtIn = Offered(QXWS_CMD_PASTE_BUILT_IN_FUNCTION);
    for (const char* name : {"MessageBox", "Len", "Upper"})
        EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), name), builtIn.end()) << name;
    // This also keeps f_round and wf_total out, as both hold an underscore.
    for (const std::string& name : builtIn) EXPECT_EQ(name.find('_'), std::string::npos) << name;
    EXPECT_EQ(Offered(QXWS_CMD_PASTE_USER_FUNCTION), (Names{"f_round", "wf_total"}));
    EXPECT_TRUE(Offered(QXWS_CMD_PASTE_EXTERNAL_FUNCTION).empty());
}

// The chosen name replaces the selection, a function's caret between its parentheses, and the
// clipboard keeps what the person put there; Esc pastes nothing.
TEST_F(PasteSpecialListsTest, AChoiceGoesInAtTheCaretAndEscPastesNothing) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    window.AddInstanceVariable(window.Main(), "ii_rows", "long");
    ShowScriptOf(window.Main());
    QXWS_CopyTextToClipboard(nullptr, "kept");
    view->editor->SetText("x = ");
    // Puts the caret behind the four characters of "x = ", with nothing selected that the paste
    // could replace.
    view->editor->SetSelection(4, 4);
    Offered(QXWS_CMD_PASTE_INSTANCE);
    EXPECT_EQ(SendMessageA(view->popupListWindow, LB_GETCURSEL, 0, 0), 0) << "the first entry is selected";
    EXPECT_EQ(view->AcceptPopupSelection(), 1);
    EXPECT_EQ(Text(), "x = ii_rows");
    Offered(QXWS_CMD_PASTE_BUILT_IN_FUNCTION);
    // Searches from the top for the first entry that begins with "Len".
    SendMessageA(view->popupListWindow, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Len"));
    view->AcceptPopupSelection();
    EXPECT_EQ(Text(), "x = ii_rowsLen ()");
    DWORD start = 0, end = 0;
    view->editor->GetSelection(&start, &end);
    // "x = ii_rows" has 11 characters and "Len (" adds 5, so 16 lies just before the closing
    // parenthesis.
    EXPECT_EQ(start, 16u);
    Offered(QXWS_CMD_PASTE_INSTANCE);
    // SendMessage returns only after the key is handled, so the text can be compared at once.
    SendMessageA(view->popupListWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Text(), "x = ii_rowsLen ()");
    EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(PasteSpecialListsTest, TenRowsShowAtMost) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    ShowScriptOf(window.Main());
    // Adds variables up to the wanted number and measures the frame of a freshly opened list. It
    // counts on from the list still open from the call before: the first call finds none and
    // starts at 0, the second starts at 3. The numbers must therefore rise from call to call.
    auto heightWith = [&](int variables) {
        for (int i = static_cast<int>(Entries().size()); i < variables; ++i)
            window.AddInstanceVariable(window.Main(), ("ii_" + std::to_string(10 + i)).c_str(), "long");
        Offered(QXWS_CMD_PASTE_INSTANCE);
        RECT place{};
        GetWindowRect(GetParent(view->popupListWindow), &place);
        return place.bottom - place.top;
    };
    int row = 0;
    view->GetEditorFontMetrics(nullptr, &row);
    const int three = heightWith(3);
    // Ten rows are seven more than three, and taking the difference cancels the borders. Twenty
    // entries give the same height as fifteen, so the limit holds.
    EXPECT_EQ(heightWith(15) - three, 7 * row);
    EXPECT_EQ(heightWith(20) - three, 7 * row);
}

// Near the desktop's bottom the list keeps below the caret line cut to the rows that fit when
// three do with its borders, else it opens above the line.
TEST_F(PasteSpecialListsTest, NearTheBottomTheListShrinksOrOpensAbove) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    // Fifteen entries exceed the ten-row limit, so a list lower than ten rows has been cut for
    // lack of room.
    for (int i = 0; i < 15; ++i) window.AddInstanceVariable(window.Main(), ("ii_" + std::to_string(10 + i)).c_str(), "long");
    ShowScriptOf(window.Main());
    int row = 0;
    view->GetEditorFontMetrics(nullptr, &row);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    struct Case {
        int rowsBelowCaret;
        bool below;
    };
    // Six and four rows leave room for three with the borders. Three rows leave nothing for the
    // borders, so that list goes above.
    for (const Case& c : {Case{6, true}, Case{4, true}, Case{3, false}}) {
        POINT caret{};
        view->editor->GetCaretScreenPoint(&caret);
        RECT place{};
        GetWindowRect(parent, &place);
        // The caret line's top must lie rowsBelowCaret rows plus its own above the desktop's
        // bottom, so 6 puts it 7 rows up. The shift starts from the present caret, so the position
        // left by the case before does not matter.
        const int shift = desktop.bottom - (c.rowsBelowCaret + 1) * row - caret.y;
        SetWindowPos(parent, nullptr, place.left, place.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Read again because the window has moved, and the list is compared with the new position.
        view->editor->GetCaretScreenPoint(&caret);
        Offered(QXWS_CMD_PASTE_INSTANCE);
        RECT list{};
        GetWindowRect(GetParent(view->popupListWindow), &list);
        if (c.below) {
            EXPECT_EQ(list.top, caret.y + row);
            EXPECT_LE(list.bottom, desktop.bottom);
            EXPECT_LT(list.bottom - list.top, 10 * row) << "cut to the rows that fit";
        } else {
            // The list ends where the caret line begins and so does not cover it.
            EXPECT_EQ(list.bottom, caret.y);
        }
    }
}

TEST_F(PasteSpecialListsTest, PasteCommandsAreOfferedWhereTheirListHasEntries) {
    qxvm::ClassBuilder window(Table(), "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    const WORD clicked = window.AddEvent(button, "ue_pressed", {{"count", "integer"}});
    ShowScriptOf(button);
    struct Case {
        const char* step;
        UINT command;
        LONG state;
    };
    // The availability is worked out anew first, as the test changes classes and fields without
    // telling the view. A command missing from the states makes at() throw instead of passing as
    // 0.
    auto check = [&](std::initializer_list<Case> cases) {
        view->UpdatePasteAvailability();
        const std::map<LONG, LONG> states = ViewStates();
        for (const Case& c : cases) EXPECT_EQ(states.at(static_cast<LONG>(c.command)), c.state) << c.step << " " << c.command;
    };
    // State 1 goes with a list that has entries and 2 with an empty one. The button and its window
    // already count as objects and windows, but no variable is declared yet.
    check({{"bare", QXWS_CMD_PASTE_INSTANCE, 2}, {"bare", QXWS_CMD_PASTE_SHARED, 2}, {"bare", QXWS_CMD_PASTE_OBJECT, 1},
           {"bare", QXWS_CMD_PASTE_WINDOW, 1}, {"bare", QXWS_CMD_PASTE_ARGUMENT, 2}, {"bare", QXWS_CMD_PASTE_GLOBAL, 2}});
    // Both variables belong to the window while its button's script is shown, so the owner's
    // variables count too. The argument comes from ue_pressed, which is made current next.
    window.AddInstanceVariable(window.Main(), "ii_rows", "long").AddSharedVariable("ss_name", "string");
    view->currentRoutine = clicked;
    check({{"declared", QXWS_CMD_PASTE_INSTANCE, 1}, {"declared", QXWS_CMD_PASTE_SHARED, 1}, {"declared", QXWS_CMD_PASTE_ARGUMENT, 1}});
    // Object drops to 2 although its entries are still there: without a routine there is no script
    // to paste into.
    view->currentRoutine = QXWS_NO_ROUTINE;
    check({{"no routine", QXWS_CMD_PASTE_INSTANCE, 2}, {"no routine", QXWS_CMD_PASTE_OBJECT, 2}});
    view->currentRoutine = clicked;
    // The routine is set again, so only this flag can explain the states below.
    view->ancestorDisplay = TRUE;
    check({{"ancestor", QXWS_CMD_PASTE_INSTANCE, 2}, {"ancestor", QXWS_CMD_PASTE_ARGUMENT, 2}});
}

// The view's own menu: what writes is grayed while an ancestor's script is shown, Copy and Find stay.
TEST_F(PasteSpecialListsTest, TheViewsMenuGraysWritingInAnAncestorsScript) {
    // The view sets the items' states when it gets WM_INITMENU, so a bare menu with the right ids
    // is enough.
    HMENU menu = CreatePopupMenu();
    for (UINT id : {40236u, 40235u, 40244u, QXWS_CMD_DELETE, QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION,
                    QXWS_CMD_FIND, QXWS_CMD_REPLACE, 40239u})
        AppendMenuA(menu, MF_STRING, id, "item");
    view->editor->SetText("one two");
    // With text selected and the clipboard filled, neither can be the reason for a grayed item.
    view->editor->SetSelection(0, 3);
    QXWS_CopyTextToClipboard(nullptr, "kept");
    struct Case {
        BOOL ancestor;
        UINT id;
        bool enabled;
    };
    // Items 40236, 40244 and Replace are tried with the flag off and on, which shows that the flag
    // alone grays them.
    for (const Case& c : {Case{FALSE, 40236, true}, Case{TRUE, 40236, false}, Case{TRUE, 40235, true}, Case{TRUE, 40244, false},
                          Case{FALSE, 40244, true}, Case{TRUE, QXWS_CMD_DELETE, false},
                          Case{TRUE, QXWS_CMD_COMMENT_SELECTION, false},
                          Case{TRUE, QXWS_CMD_UNCOMMENT_SELECTION, false},
                          Case{TRUE, QXWS_CMD_FIND, true}, Case{TRUE, QXWS_CMD_REPLACE, false},
                          Case{FALSE, QXWS_CMD_REPLACE, true}}) {
        view->ancestorDisplay = c.ancestor;
        SendMessageA(view->window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        // GetMenuState gives -1 for an unknown id, which has the gray bit set too, so an id tested
        // here must be among those appended above.
        EXPECT_EQ((GetMenuState(menu, c.id, MF_BYCOMMAND) & MF_GRAYED) == 0, c.enabled) << c.id << " ancestor " << c.ancestor;
    }
    // The last case left ancestorDisplay off, so only the unchanged text can gray Save.
    view->editor->SetModified(FALSE);
    SendMessageA(view->window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_NE(GetMenuState(menu, 40239, MF_BYCOMMAND) & MF_GRAYED, 0u) << "Save waits for a change";
    // The menu is attached to no window, so nothing else would destroy it.
    DestroyMenu(menu);
}

}  // namespace
