/*
 * Drives the event and function lists of a window painter over classes that ClassBuilder puts in
 * the class table. A test that needs the lists builds its classes, calls OpenWindow to show one
 * and find both list controls, then picks a row with Select and runs a command on the view.
 * Results are read from the rows, from what RecordingViews heard on the painter's bus and from the
 * undo manager. The recorder joins the bus after the window is open, so its vectors start without
 * the traffic of opening.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/window/event_list_view.h"
#include "painters/window/function_list_view.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/common_control_actions.h"
#include "platform/win32/headless.h"
#include "surface/paint_surface.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"

namespace {

using qxvm::ClassBuilder;

// The list window of the view of that class of list view, among the painter's windows.
struct ListSearch {
    // A view code such as "WSEL", compared without regard to case; found stays null when no list
    // matches.
    const char* code;
    HWND found;
};
// Called for the painter's child windows until it returns FALSE, which it does at the first match.
// The list control doesn't know its view, so the view is looked up from the parent window; the
// cast gives null for a parent of another kind, and the search goes on.
BOOL CALLBACK FindRoutineList(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<ListSearch*>(search);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    auto* view = dynamic_cast<CQXWS_RoutineListRecorder*>(CQX_Wnd::FromWindow(GetParent(window)));
    if (std::strcmp(name, WC_LISTVIEWA) != 0 || view == nullptr) return TRUE;
    CQX_StringPtr code;
    view->GetCode(code.Receive());
    if (_stricmp(QX_TextOf(code.Get()).c_str(), wanted->code) != 0) return TRUE;
    wanted->found = window;
    return FALSE;
}

// Records what the lists broadcast and answers for the script view ("WSS") and its prototype
// part ("WSP"), as a script view that is shown already would.
class RecordingViews final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // The message decides what wParam points at, so each cast stands behind a test of the message.
    // What is needed later is copied here, since the sender's data need not outlive the call.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == QXWSN_OPENOBJECT || message == QXWSN_OBJECTDELETED) {
            const auto* location = reinterpret_cast<const EntryLocation*>(wParam);
            if (location->ViewCode != nullptr && std::strcmp(location->ViewCode, "WSS") == 0) locations.push_back(*location);
            // Kept as message number, blank and view code, such as "501 WSP", in the order of
            // arrival, so that a test can check who was told first.
            if (location->ViewCode != nullptr) codes.push_back(std::to_string(message) + " " + location->ViewCode);
        }
        if (message == QXWSN_NEWSCRIPT) requests.push_back(*reinterpret_cast<const NewDeclarationRequest*>(wParam));
        if (message == QXWSN_ROUTINELISTCHANGED) changed.push_back(reinterpret_cast<const RoutineListChange*>(wParam)->ViewCode);
        if (message == QXWSN_DEFINEROUTINE) defined.push_back(reinterpret_cast<const DeclarationDescriptor*>(wParam)->Name);
        const bool answers = message == QXWSN_OPENOBJECT || message == QXWSN_NEWENTRY || message == QXWSN_NEWSCRIPT ||
                             message == QXWSN_DUPLICATEOBJECT;
        // A 1 written through lParam tells the sender that a view took the request. With answer
        // false the sender's value stays as it was.
        if (answers && lParam != 0 && answer) *reinterpret_cast<DWORD*>(lParam) = 1;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    bool answer = true;
    std::vector<EntryLocation> locations;
    std::vector<std::string> codes;
    std::vector<NewDeclarationRequest> requests;
    std::vector<std::string> changed;
    std::vector<std::string> defined;
};

// A window painter showing a window class built in the class table, with its event and function
// lists in the layout and a recording listener on its bus.
class RoutineListsTest : public qxtest::ControlsPainterTest {
protected:
    // The recorder leaves the bus before the painter closes, so closing can't notify it. A test
    // that never opened a window has a null painter and skips both steps, but still pumps the
    // messages left waiting.
    ~RoutineListsTest() override {
        if (painter != nullptr) {
            painter->bus->Unadvise(&views);
            Close();
        }
        qxwin::Pump();
    }
    // The library name has to be the one the test built its classes in, or the entry is not found
    // there. The pump comes before the lists are looked up, so that work posted while opening is
    // done. A failed ASSERT leaves this helper but not the test that called it.
    void OpenWindow(const char* name) {
        painter = Open(QXWS_PAINTER_WINDOW);
        char library[MAX_PATH] = "lists.qxl";
        QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(name), library);
        qxwin::Pump();
        painter->bus->Advise(&views);
        eventList = ListOf("WSEL");
        functionList = ListOf("WSFL");
        ASSERT_NE(eventList, nullptr);
        ASSERT_NE(functionList, nullptr);
    }
    // Gives null when the painter has no list whose view has that code.
    HWND ListOf(const char* code) {
        ListSearch search{code, nullptr};
        EnumChildWindows(painter->PainterWindow, FindRoutineList, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    static CQXWS_RoutineListRecorder* ViewOf(HWND list) {
        return dynamic_cast<CQXWS_RoutineListRecorder*>(CQX_Wnd::FromWindow(GetParent(list)));
    }
    // Each row becomes its image index, a blank and its text, as in "2 ue_base() returns (none)";
    // a dash stands for no image. Select and the tests count on this prefix being two characters
    // long, which holds for images 0 to 9.
    static std::vector<std::string> Rows(HWND list) {
        std::vector<std::string> rows;
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int at = 0; at < count; ++at) {
            char text[512] = {};
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = at;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            // Set before the call so that an item for which no image is filled in reads as a dash
            // and not as image 0.
            item.iImage = -1;
            SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            rows.push_back((item.iImage >= 0 ? std::to_string(item.iImage) : "-") + " " + text);
        }
        return rows;
    }
    // Compares from position 2, behind the image prefix, and takes the first row whose text begins
    // with start. "ue_b" would therefore also match "ue_both()" if that came first. A missing row
    // is recorded as a failure, but the test runs on with the selection unchanged.
    static void Select(HWND list, const std::string& start) {
        const std::vector<std::string> rows = Rows(list);
        for (size_t at = 0; at < rows.size(); ++at) {
            if (rows[at].compare(2, start.size(), start) != 0) continue;
            LVITEMA state{};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, at, reinterpret_cast<LPARAM>(&state));
            return;
        }
        ADD_FAILURE() << "no item " << start;
    }
    // Copies as many states as the view reports, so comparing with a fixed vector checks their
    // number as well as their values.
    static std::vector<LONG> States(CQXWS_RoutineListRecorder* view) {
        CommandStateList list{};
        view->GetEditCommandStates(&list);
        return std::vector<LONG>(list.state, list.state + list.count);
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    CQX_IfacePtr<IQXWS_UndoManager> UndoManager() {
        return QueryServiceAs<IQXWS_UndoManager>(painter->serviceContainer.Get(), IID_IQXWS_UndoManager);
    }
    // Gives an empty string when the manager hands back no description.
    std::string UndoDescription() {
        CQX_StringPtr description;
        UndoManager()->GetUndoDescription(description.Receive());
        return description ? QX_TextOf(description.Get()) : "";
    }

    qxtest::StrictResponder responder;
    RecordingViews views;
    // Null until OpenWindow has run; the destructor tells by this whether there is something to
    // close.
    qxtest::TestControlsPainter* painter = nullptr;
    HWND eventList = nullptr;
    HWND functionList = nullptr;
};

// w_base declares ue_base (scripted there) and ue_both; w_main inherits them, scripts ue_both
// and declares its own events.
TEST_F(RoutineListsTest, TheEventListShowsEachEventsPrototypeEventIdAndScriptImage) {
    ClassBuilder base(Table(), "lists.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.AddEvent(base.Main(), "ue_base");
    base.AddEvent(base.Main(), "ue_both", {}, "long");
    base.SetScript(base.Main(), "ue_base", "beep(1)").SetScript(base.Main(), "ue_both", "beep(2)");
    ClassBuilder main = ClassBuilder::Inheriting(Table(), "lists.qxl", "w_main", base.Main());
    // Scripts the inherited event without declaring it again, so ue_both has a script in both
    // classes.
    main.SetScript(main.Main(), "ue_both", "beep(3)");
    main.AddEvent(main.Main(), "ue_mine", {{"copies", "integer"}});
    main.SetScript(main.Main(), "ue_mine", "beep(4)");
    main.AddEvent(main.Main(), "ue_mapped", {}, "long", "pbm_custom01");
    // Each argument takes 46 characters with its type, so six make 276 even before the separators,
    // well past the 235 that the list shows.
    main.AddEvent(main.Main(), "ue_wide",
                  {{"an_argument_with_a_rather_long_name_01", "integer"}, {"an_argument_with_a_rather_long_name_02", "integer"},
                   {"an_argument_with_a_rather_long_name_03", "integer"}, {"an_argument_with_a_rather_long_name_04", "integer"},
                   {"an_argument_with_a_rather_long_name_05", "integer"}, {"an_argument_with_a_rather_long_name_06", "integer"}});
    OpenWindow("w_main");

    const std::vector<std::string> rows = Rows(eventList);
    // Scripted events first (the default sort), each group by text; the system events of the
    // window follow the user events by name.
    ASSERT_GE(rows.size(), 5u);
    // The image tells where the script is: 2 in the ancestor alone, 1 in both classes, 0 in this
    // class alone. Events without a script have none.
    EXPECT_EQ(rows[0], "2 ue_base() returns (none)");
    EXPECT_EQ(rows[1], "1 ue_both() returns long");
    EXPECT_EQ(rows[2], "0 ue_mine(integer copies) returns (none)");
    // The unscripted rows are looked for by text and not by position, as the window's system
    // events are in the list too.
    bool mapped = false, wide = false;
    for (const std::string& row : rows) {
        mapped = mapped || row == "- ue_mapped() returns long [pbm_custom01]";
        if (row.starts_with("- ue_wide(")) {
            wide = true;
            // Two characters of prefix, 235 of prototype and three dots: 240 in all.
            EXPECT_EQ(row.size(), 2 + 235 + 3);
            EXPECT_TRUE(row.ends_with("..."));
        }
    }
    EXPECT_TRUE(mapped);
    EXPECT_TRUE(wide);

    // An inherited event: no Delete and no Cut, in the toolbar and in the popup; Copy stays.
    CQXWS_RoutineListRecorder* view = ViewOf(eventList);
    Select(eventList, "ue_base");
    // 2 means the command is off. The third and sixth states are Cut and Delete, and both turn to
    // 1 once the class's own ue_mine is selected.
    EXPECT_EQ(States(view), (std::vector<LONG>{1, 1, 2, 1, 1, 2}));
    Select(eventList, "ue_mine");
    EXPECT_EQ(States(view), (std::vector<LONG>{1, 1, 1, 1, 1, 1}));
}

// ue_a is w_base's, scripted there; ue_b is w_main's own, unscripted. The setting orders them.
TEST_F(RoutineListsTest, TheSortSettingPutsScriptedOrOwnEventsFirst) {
    ClassBuilder base(Table(), "lists.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.AddEvent(base.Main(), "ue_a");
    base.SetScript(base.Main(), "ue_a", "beep(1)");
    ClassBuilder main = ClassBuilder::Inheriting(Table(), "lists.qxl", "w_main", base.Main());
    main.AddEvent(main.Main(), "ue_b");
    OpenWindow("w_main");
    struct Case {
        const char* setting;
        std::vector<std::string> order;
    };
    // The wanted order flips from each case to the next: a b, b a, a b, b a. A Fill that ignored
    // the new setting would therefore fail at the next case, although 0 and 1 give the same order
    // here, as do 2 and 3.
    const Case cases[] = {
        {"1", {"2 ue_a() returns (none)", "- ue_b() returns (none)"}},
        {"3", {"- ue_b() returns (none)", "2 ue_a() returns (none)"}},
        {"0", {"2 ue_a() returns (none)", "- ue_b() returns (none)"}},
        {"2", {"- ue_b() returns (none)", "2 ue_a() returns (none)"}},
    };
    for (const Case& each : cases) {
        QXSYS_SetProfileString(Context(), "qx", "SortAlphabeticallyByText", each.setting);
        // The rows are already in the list, so the new setting shows only after a refill.
        ViewOf(eventList)->Fill();
        std::vector<std::string> own;
        // Keeps the rows whose text begins with "ue_" right behind the prefix, which leaves out
        // the window's system events.
        for (const std::string& row : Rows(eventList))
            if (row.find("ue_") == 2) own.push_back(row);
        EXPECT_EQ(own, each.order) << "setting " << each.setting;
    }
    // Leaves the setting at scripted first, the order in which the test above reads its rows.
    QXSYS_SetProfileString(Context(), "qx", "SortAlphabeticallyByText", "1");
}

TEST_F(RoutineListsTest, TheSortPutsScriptedAndOwnItemsFirstByTheFlags) {
    // The two items pull in opposite directions: inheritedScripted wins by text and by script,
    // ownPlain by being the class's own. The sign of the result thus shows which rule decided.
    RoutineListItem ownPlain{0, 1, 1, -1, "b", "b"};
    RoutineListItem inheritedScripted{1, 2, 0, 2, "a", "a"};
    auto compare = [&](LPARAM flags) {
        return QXWS_EventCompare(reinterpret_cast<LPARAM>(&ownPlain), reinterpret_cast<LPARAM>(&inheritedScripted), flags);
    };
    // A positive result sorts ownPlain behind inheritedScripted. Flag 1 asks for scripted first
    // and flag 2 for own first; with both set, as in 3, own first wins.
    EXPECT_GT(compare(0), 0);  // by text
    EXPECT_GT(compare(1), 0);  // scripted first
    EXPECT_LT(compare(2), 0);  // own first
    EXPECT_LT(compare(3), 0);
    // An item compared with itself must give 0, or the sort would have no consistent order.
    EXPECT_EQ(QXWS_FunctionCompare(reinterpret_cast<LPARAM>(&ownPlain), reinterpret_cast<LPARAM>(&ownPlain), 3), 0);
}

TEST_F(RoutineListsTest, OpeningAnEventLoadsItInTheScriptViewAndDuplicateStartsACopy) {
    ClassBuilder main(Table(), "lists.qxl", "w_main", QXVM_CLASS_WINDOW);
    const WORD routine = main.AddEvent(main.Main(), "ue_open");
    OpenWindow("w_main");
    CQXWS_RoutineListRecorder* view = ViewOf(eventList);
    Select(eventList, "ue_open");
    // Cleared so that the single location expected below belongs to the Open command.
    views.locations.clear();
    view->ExecEditCommand(QXWS_CMD_LIST_OPEN);
    ASSERT_EQ(views.locations.size(), 1u);
    // Refers into the vector, so it is read before another command can add to it.
    const EntryLocation& opened = views.locations.back();
    EXPECT_EQ(opened.ClassId, main.Main());
    EXPECT_EQ(opened.RoutineNumber, routine);
    EXPECT_EQ(opened.RoutineKind, QXWS_ENTRY_EVENT);
    EXPECT_EQ(opened.DeclarationKind, QXWS_DECL_WINDOW_EVENT);
    EXPECT_EQ(opened.EventListFlag, 1u);

    view->ExecEditCommand(QXWS_CMD_DUPLICATE);
    view->AddRoutine();
    // Duplicate and AddRoutine send the same message; EmptyFlag tells them apart, 0 for a copy of
    // the selected event and 1 for a blank declaration.
    ASSERT_EQ(views.requests.size(), 2u);
    EXPECT_EQ(views.requests[0].EmptyFlag, 0u);
    EXPECT_EQ(views.requests[1].EmptyFlag, 1u);
    EXPECT_EQ(views.requests[1].RoutineKind, 1u);
    EXPECT_EQ(views.requests[1].DeclarationKind, QXWS_DECL_WINDOW_EVENT);
}

// Deleting an event removes it, tells the prototype part and the script view and records "Event
// Delete"; the class's functions keep their numbers, so only the event list is told to refresh.
// Undo declares the event again through the script view.
TEST_F(RoutineListsTest, DeletingAnEventRecordsItAndUndoDeclaresItAgain) {
    ClassBuilder main(Table(), "lists.qxl", "w_main", QXVM_CLASS_WINDOW);
    main.AddEvent(main.Main(), "ue_gone", {{"copies", "integer"}}, "long");
    main.SetScript(main.Main(), "ue_gone", "return copies");
    main.AddFunction(main.Main(), "of_after", "long");
    OpenWindow("w_main");
    CQXWS_RoutineListRecorder* view = ViewOf(eventList);
    Select(eventList, "ue_gone");
    view->ExecEditCommand(QXWS_CMD_LIST_DELETE);

    for (const std::string& row : Rows(eventList)) EXPECT_FALSE(row.starts_with("- ue_gone")) << row;
    // The prototype part is told before the script view. The vector was not cleared, so this also
    // shows that selecting the row sent neither of the two recorded messages.
    EXPECT_EQ(views.codes, (std::vector<std::string>{"501 WSP", "501 WSS"}));
    EXPECT_EQ(views.changed, (std::vector<std::string>{"WSEL"}));
    EXPECT_EQ(UndoDescription(), "Event Delete");

    // Undo sends the declaration over the bus. The recorder notes the name and declares nothing,
    // so what is checked is the request and not the class table.
    ASSERT_EQ(UndoManager()->Undo(), S_OK);
    EXPECT_EQ(views.defined, (std::vector<std::string>{"ue_gone"}));
}

TEST_F(RoutineListsTest, UndoAfterTheListClosedFails) {
    ClassBuilder main(Table(), "lists.qxl", "w_main", QXVM_CLASS_WINDOW);
    main.AddEvent(main.Main(), "ue_gone");
    OpenWindow("w_main");
    Select(eventList, "ue_gone");
    ViewOf(eventList)->ExecEditCommand(QXWS_CMD_LIST_DELETE);
    // The pump after it lets the closing finish before Undo is tried. Undo must then report E_FAIL
    // and send no declaration.
    ViewOf(eventList)->pane->Close();
    qxwin::Pump();
    EXPECT_EQ(UndoManager()->Undo(), E_FAIL);
    EXPECT_TRUE(views.defined.empty());
}

// Paste of a block a copy wrote: a prototype the class has pastes nothing; a block of another
// process is refused with a message.
TEST_F(RoutineListsTest, PasteTakesOnlyBlocksOfThisProcessForEventsTheClassLacks) {
    ClassBuilder main(Table(), "lists.qxl", "w_main", QXVM_CLASS_WINDOW);
    main.AddEvent(main.Main(), "ue_copied");
    OpenWindow("w_main");
    CQXWS_RoutineListRecorder* view = ViewOf(eventList);
    Select(eventList, "ue_copied");
    // Copy leaves the event in the class, so the paste right after it finds the same prototype
    // there and asks for no declaration.
    view->ExecEditCommand(QXWS_CMD_COPY);
    view->ExecEditCommand(QXWS_CMD_PASTE);
    EXPECT_TRUE(views.defined.empty());

    // The override covers the copy alone. The block then carries an id one higher than this
    // process, while the paste runs under the real id again and sees a foreign block.
    qxwin::SetProcessIdOverride(GetCurrentProcessId() + 1);
    view->ExecEditCommand(QXWS_CMD_COPY);
    qxwin::SetProcessIdOverride(0);
    // The answer is set up first because the message box comes up inside the paste command.
    responder.AnswerMessageBox(IDOK);
    view->ExecEditCommand(QXWS_CMD_PASTE);
    // Stops the test here if no box was shown, as back() on an empty list is undefined.
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Event List");
    EXPECT_EQ(qxwin::ShownModals().back().text,
              "You can only paste objects into the same process that they were cut or copied from.");
    EXPECT_TRUE(views.defined.empty());
}

// w_base declares of_private (private), of_protected and of_public; w_main scripts of_public
// and declares a function with a prototype longer than the list shows.
TEST_F(RoutineListsTest, TheFunctionListHidesAncestorsPrivateFunctionsAndDeletesLongOnes) {
    ClassBuilder base(Table(), "lists.qxl", "w_base", QXVM_CLASS_WINDOW);
    // The last argument is the access: 1 private, 2 protected. The ancestor's private function
    // must not appear among the rows of w_main.
    base.AddFunction(base.Main(), "of_private", "long", {}, 1);
    base.AddFunction(base.Main(), "of_protected", "long", {}, 2);
    ClassBuilder main = ClassBuilder::Inheriting(Table(), "lists.qxl", "w_main", base.Main());
    main.AddFunction(main.Main(), "of_wide", "",
                     {{"an_argument_with_a_rather_long_name_01", "integer"}, {"an_argument_with_a_rather_long_name_02", "integer"},
                      {"an_argument_with_a_rather_long_name_03", "integer"}, {"an_argument_with_a_rather_long_name_04", "integer"},
                      {"an_argument_with_a_rather_long_name_05", "integer"}, {"an_argument_with_a_rather_long_name_06", "integer"}});
    OpenWindow("w_main");

    // The builder's function texts count as scripted: of_protected only in the ancestor (image 2).
    std::vector<std::string> rows = Rows(functionList);
    // Stops before rows[1] is read from a list that is too short, and prints the rows it found.
    ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], "2 of_protected() returns long");
    EXPECT_EQ(rows[1].substr(0, 10), "0 of_wide(");
    EXPECT_EQ(rows[1].size(), 2 + 235 + 3);
    EXPECT_TRUE(rows[1].ends_with("..."));
    CQXWS_RoutineListRecorder* view = ViewOf(functionList);
    Select(functionList, "of_protected");
    EXPECT_EQ(States(view)[5], 2);  // inherited: no Delete

    Select(functionList, "of_wide");
    // The row shows a prototype cut to 235 characters and dots, so the command can't rely on the
    // shown text to find the function it deletes.
    view->ExecEditCommand(QXWS_CMD_LIST_DELETE);
    rows = Rows(functionList);
    EXPECT_EQ(rows, (std::vector<std::string>{"2 of_protected() returns long"}));
    EXPECT_EQ(UndoDescription(), "Function Delete");
    // One location means that the script view was told once, and with the kind of an object
    // function, not of an event.
    ASSERT_EQ(views.locations.size(), 1u);
    EXPECT_EQ(views.locations[0].RoutineKind, QXWS_ENTRY_OBJECT_FUNCTION);
}

}  // namespace

namespace {

// A drag of a function carries its text up to the first blank and its routine number.
TEST_F(RoutineListsTest, ADraggedFunctionCarriesItsNameAndRoutine) {
    ClassBuilder main(Table(), "lists.qxl", "w_main", QXVM_CLASS_WINDOW);
    const WORD routine = main.AddFunction(main.Main(), "of_drag", "long", {{"copies", "integer"}});
    OpenWindow("w_main");
    std::vector<EntryLocation> dragged;
    std::vector<std::string> names;
    // The text is copied while the drag is running, when the data it comes from is still there.
    qxdev::SetDragDropResponder([&](DWORD, LPVOID data, DWORD, qxdev::DropPlan&) {
        dragged.push_back(*static_cast<EntryLocation*>(data));
        names.push_back(dragged.back().Text);
        return false;
    });
    // Brings the pane of the function list forward and pumps, so that the list is in front when
    // the drag starts on it.
    ViewOf(functionList)->pane->BringToFront();
    qxwin::Pump();
    ASSERT_TRUE(qxwin::DragListItem(functionList, 0, qxwin::ScreenPoint(functionList, 200, 200)));
    qxwin::Pump();
    // Taken off again because the lambda refers to this test's local vectors.
    qxdev::SetDragDropResponder({});
    ASSERT_EQ(dragged.size(), 1u);
    // The row reads "of_drag(integer copies) returns long"; its first blank follows the type, so
    // the cut falls inside the argument list.
    EXPECT_EQ(names[0], "of_drag(integer");
    EXPECT_EQ(dragged[0].RoutineNumber, routine);
    EXPECT_EQ(dragged[0].RoutineKind, QXWS_ENTRY_OBJECT_FUNCTION);
    EXPECT_EQ(dragged[0].DeclarationKind, QXWS_DECL_OBJECT_FUNCTION);
    EXPECT_EQ(dragged[0].PainterKindCode, 1013u);
}

}  // namespace
