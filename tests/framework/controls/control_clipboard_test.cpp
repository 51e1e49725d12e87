/*
 * Copies and pastes controls on a painted window. A copy leaves a clip for the whole process in
 * g_qxwsProcess.controlClip and a marker with the process id on the clipboard, and a paste needs
 * both. It makes new controls with names, tab numbers, events and scripts of their own. The tests
 * follow a clip through repeated pastes to its release by a new copy, by the closing of its source
 * painter or by the emptying of the clipboard. Buttons are added to the window class before Build.
 * Further fixtures run the name dialog alone and paste a tab with its pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/controls/control_clipboard.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_pages.h"
#include "surface/control_adding.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/support/painted_surface_fixture.h"

namespace {

// A window painter whose window class holds command buttons; the tests copy and paste them.
class ControlClipboardTest : public qxtest::PaintedSurfaceTest {
protected:
    // The process id override and the clip both belong to the process and not to the painter, so
    // they would reach into the next test if they stayed.
    ~ControlClipboardTest() override {
        qxwin::SetProcessIdOverride(0);
        QXWS_ClipFree(painter, 0);
    }

    // Deselects everything first, so that the names given are the whole selection; an empty list
    // only deselects.
    void Select(std::initializer_list<const char*> names) {
        QXWS_UtilDeselectAll(painter, FALSE);
        for (const char* name : names) QXWS_SelectObject(painter, Control(name), TRUE);
    }
    void CopySelected(std::initializer_list<const char*> names) {
        Select(names);
        // With 1 the selection is copied; with 0, as a later test does, the painter's current
        // control.
        QXWS_ClipCopyControls(painter, 1);
    }
    // The names of the controls, sorted.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            if (control != main) names.push_back(control->Name());
        }
        // Sorted, so that the checks do not depend on where a paste puts its controls in the list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Left in the order of the selection list, so that the tests also see the order in which
    // pasted controls were selected.
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
            names.push_back(static_cast<CQXWS_Object*>(node->item)->Name());
        return names;
    }
    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const qxwin::ModalRecord& modal : qxwin::ShownModals())
            if (modal.kind == qxwin::ModalKind::MessageBox) texts.push_back(modal.text);
        return texts;
    }
    POINT Place(const char* name) { return {X(name), Y(name)}; }
    // Works before Build too, so a test can give the button's class events and scripts while the
    // window class is still being put together.
    TypeId ButtonClass(const char* name) { return QXVM_FindClassInGroup(Table(), WindowClass().Group(), name); }
};

TEST_F(ControlClipboardTest, APastedButtonGetsANewNameInOneStepAndTheOriginalStaysAsItWas) {
    AddButton("cb_1", {10, 20, 90, 44});
    Build();
    CopySelected({"cb_1"});
    ASSERT_NE(g_qxwsProcess.controlClip, nullptr);
    EXPECT_EQ(g_qxwsProcess.controlClip->SingleObject, 1u);
    EXPECT_EQ(g_qxwsProcess.controlClip->SingleTabPage, 0u);

    // The point -1, -1 keeps the copied place, so cb_2 lands exactly on cb_1, at 10,20 and 90 - 10
    // = 80 wide.
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"cb_1", "cb_2"}));
    EXPECT_EQ(Place("cb_2").x, 10);
    EXPECT_EQ(Place("cb_2").y, 20);
    EXPECT_EQ(Width("cb_2"), 80);
    EXPECT_EQ(Place("cb_1").x, 10);
    // The selection moves from the copied control to the pasted one.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_2"}));
    EXPECT_EQ(UndoDescription(), "Control Add");
}

TEST_F(ControlClipboardTest, ControlsPastedAtAPointKeepTheirDistancesToTheFirst) {
    AddButton("cb_1", {10, 20, 90, 44});
    AddButton("cb_2", {50, 80, 130, 104});
    AddButton("cb_3", {120, 30, 200, 54});
    Build();
    CopySelected({"cb_1", "cb_2", "cb_3"});
    EXPECT_EQ(g_qxwsProcess.controlClip->SingleObject, 0u);
    // A paste takes its point in screen coordinates, so the place on the surface is converted
    // first.
    POINT screen = OnSurface(200, 150);

    QXWS_ClipPasteControls(painter, nullptr, screen.x, screen.y);
    // The first control goes to the point, a shift of 190 across and 130 down, and the others
    // shift alike: 50 + 190 = 240 and 80 + 130 = 210 for cb_5, 120 + 190 = 310 and 30 + 130 = 160
    // for cb_6.
    const struct {
        const char* name;
        POINT place;
    } kExpected[] = {{"cb_4", {200, 150}}, {"cb_5", {240, 210}}, {"cb_6", {310, 160}}};
    for (const auto& expected : kExpected) {
        ASSERT_NE(Control(expected.name), nullptr) << expected.name;
        EXPECT_EQ(Place(expected.name).x, expected.place.x) << expected.name;
        EXPECT_EQ(Place(expected.name).y, expected.place.y) << expected.name;
    }
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_4", "cb_5", "cb_6"}));
}

// cb_1 at the top is numbered 30 and cb_2 below it 10, against their places, so that a copy
// that kept its original's number would show it: a pasted control is numbered by where it lands,
// as a control placed there is, in its record and in the value it saves.
TEST_F(ControlClipboardTest, APastedControlIsNumberedByItsPlaceNotByItsOriginal) {
    AddButton("cb_1", {10, 20, 90, 44});
    AddButton("cb_2", {10, 80, 90, 104});
    Build();
    Control("cb_1")->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::TabOrder), 30);
    Control("cb_2")->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::TabOrder), 10);
    // Reads the number from a copy of the values the control saves and not from its definition, so
    // that a paste that updated only one of the two is noticed. A missing value reads as "(none)".
    auto savedNumber = [](CQXWS_Object* control) {
        auto values = QX_Adopt(QXWS_CopyPropertyValues(control));
        IUnknown* item = nullptr;
        if (values->FindByText("TabOrder", &item) != S_OK || item == nullptr) return std::string("(none)");
        CQX_StringPtr text = QueryAs<IQXVM_String>(QX_Adopt(item).Get());
        return QX_TextOf(text.Get());
    };
    CopySelected({"cb_1"});
    const struct {
        const char* pasted;
        POINT at;  // on the surface; {-1, -1} keeps the copied place
        LONG number;
    } kPastes[] = {
        {"cb_3", {-1, -1}, 10},   // on its original, at the top: nothing comes before it
        {"cb_4", {10, 150}, 20},  // below every control: after the lowest, cb_2
    };
    for (const auto& paste : kPastes) {
        SCOPED_TRACE(paste.pasted);
        // The pair -1, -1 has to reach the paste unchanged, since a conversion would turn it into
        // an ordinary point.
        POINT screen = paste.at.x < 0 ? paste.at : OnSurface(paste.at.x, paste.at.y);
        QXWS_ClipPasteControls(painter, nullptr, screen.x, screen.y);
        ASSERT_NE(Control(paste.pasted), nullptr);
        // The first paste finds nothing before its place and gets 10, although its original has
        // 30. The second follows cb_2, which has 10, and gets 20.
        EXPECT_EQ(Control(paste.pasted)->Definition->TabOrder, paste.number);
        EXPECT_EQ(savedNumber(Control(paste.pasted)), std::to_string(paste.number));
    }
    // Numbering the pasted controls must not renumber the one they were copied from.
    EXPECT_EQ(Control("cb_1")->Definition->TabOrder, 30);
    EXPECT_EQ(savedNumber(Control("cb_1")), "30");
}

TEST_F(ControlClipboardTest, AClipPastesAgainAndSurvivesTheCutOfItsControls) {
    AddButton("cb_1", {10, 20, 90, 44});
    Build();
    CopySelected({"cb_1"});
    // A paste does not use the clip up, so the second one finds the next free name, cb_3.
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"cb_1", "cb_2", "cb_3"}));

    Select({"cb_1"});
    QXWS_ClipCopyControls(painter, 1);
    // The original is deleted after the copy, as in a cut. The paste that follows works only
    // because the clip does not depend on the deleted control.
    QXWS_UtilDeleteSelected(painter, TRUE);
    EXPECT_EQ(Control("cb_1"), nullptr);
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    ASSERT_NE(Control("cb_1"), nullptr);  // the name is free again
    EXPECT_EQ(Place("cb_1").x, 10);
}

TEST_F(ControlClipboardTest, ABlockOfAnotherProcessIsRefusedWithAMessage) {
    AddButton("cb_1", {10, 20, 90, 44});
    Build();
    // The other id is in force only during the copy, so the marker carries 4242 while the paste
    // runs under the real process id.
    qxwin::SetProcessIdOverride(4242);
    CopySelected({"cb_1"});
    qxwin::SetProcessIdOverride(0);
    // The answer has to be ready beforehand, because the paste shows its message box before it
    // returns.
    responder.AnswerMessageBox(IDOK);

    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"cb_1"}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"You can only paste controls into the same process that they "
                                                        "were cut or copied from."}));
}

TEST_F(ControlClipboardTest, WithoutAClipOrWithoutTheMarkerAPasteDoesNothing) {
    AddButton("cb_1", {10, 20, 90, 44});
    Build();
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);  // nothing was ever copied
    CopySelected({"cb_1"});
    QXWS_ClipFree(painter, 0);  // as when the source painter closes: the marker stays
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"cb_1"}));
    // Both pastes end silently, unlike the paste of a block that carries another process's id.
    EXPECT_TRUE(MessageTexts().empty());
}

// A second painter copies its current control; only its own close releases the clip.
TEST_F(ControlClipboardTest, TheClipGoesWithItsSourcePainterAndNothingIsPastedAfterIt) {
    AddButton("cb_1", {10, 20, 90, 44});
    Build();
    const size_t before = qxvm::HeapBlockCount(Context()->Heap);
    // Open puts the new painter's window into window_. The first window is kept and put back, so
    // that the fixture's helpers work on the first painter again.
    HWND ownWindow = window_;
    qxtest::TestControlsPainter* source = Open();
    HWND sourceWindow = window_;
    window_ = ownWindow;
    Paint(source, "w_other", "other.qxl");
    auto* control = new CQXWS_Object(source->serviceContainer.Get());
    control->SetName("cb_9");
    control->ParentObject = source->PaintedObject;
    QXVM_ListFirst(source->ControlList);
    QXVM_ListInsert(source->ControlList, control);
    // This painter has no selection to copy; the copy with 0 below takes the control named here.
    source->CurrentControl = control;
    QXWS_ClipCopyControls(source, 0);
    ASSERT_NE(g_qxwsProcess.controlClip, nullptr);
    EXPECT_EQ(g_qxwsProcess.controlClip->SingleObject, 1u);

    // The clip remembers which painter it came from, so a call for a different painter leaves it
    // in place.
    QXWS_ClipFree(painter, 1);  // not this painter's clip
    EXPECT_NE(g_qxwsProcess.controlClip, nullptr);
    // Closing the frame of the source painter has to free the clip along with the painter.
    SendMessageA(GetParent(sourceWindow), WM_CLOSE, 0, 0);
    EXPECT_EQ(g_qxwsProcess.controlClip, nullptr);
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"cb_1"}));
    // The count was taken before the second painter was opened, so neither that painter nor its
    // control nor the clip may leave a block behind.
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), before);
}

TEST_F(ControlClipboardTest, EmptyingTheClipboardFromAnotherProgramGivesBackEveryBlock) {
    AddButton("cb_1", {10, 20, 90, 44});
    WindowClass().AddEvent(WindowClass().Main(), "ue_unused");
    Build();
    const size_t before = qxvm::HeapBlockCount(Context()->Heap);
    CopySelected({"cb_1"});
    // The selection is cleared so that only the clip can account for blocks beyond the first
    // count.
    Select({});
    EXPECT_GT(qxvm::HeapBlockCount(Context()->Heap), before);
    // The loss of the clipboard has to reach the painter's side: the clip is freed and its pointer
    // in the process record becomes null.
    EXPECT_TRUE(qxwin::EmptyClipboardFromAnotherProgram());
    EXPECT_EQ(g_qxwsProcess.controlClip, nullptr);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), before);
}

TEST_F(ControlClipboardTest, ACopyReplacesThePreviousClipAndFreesIt) {
    AddButton("cb_1", {10, 20, 90, 44});
    AddButton("cb_2", {10, 60, 90, 84});
    Build();
    const size_t before = qxvm::HeapBlockCount(Context()->Heap);
    CopySelected({"cb_1"});
    Select({});
    // The two buttons differ only in name and place, and their names are equally long, so a clip
    // of either takes the same number of blocks. If the first clip stayed behind the second, the
    // count would be higher.
    const size_t withOne = qxvm::HeapBlockCount(Context()->Heap);
    CopySelected({"cb_2"});
    Select({});
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), withOne);
    QXWS_ClipFree(painter, 0);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), before);
}

TEST_F(ControlClipboardTest, APastedControlDeclaresItsOwnEventsAndTakesItsScripts) {
    AddButton("cb_1", {10, 20, 90, 44});
    TypeId button = ButtonClass("cb_1");
    // The event belongs to the button's class, so a paste has to declare it anew in the class of
    // the copy, with its argument and return type.
    WindowClass().AddEvent(button, "ue_go", {{"count", "integer"}}, "long");
    WindowClass().SetScript(button, "clicked", "Close(Parent)");
    WindowClass().SetScript(button, "ue_go", "return count");
    Build();
    CopySelected({"cb_1"});
    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    CQXWS_Object* pasted = Control("cb_2");
    ASSERT_NE(pasted, nullptr);
    ClassTableRecord* table = Table();

    // The lookup ignores case, and 0xFFFF says that the class declares no such event itself.
    WORD own = QXWS_ClipFindEvent(painter, "UE_GO", pasted->ClassId);
    ASSERT_NE(own, 0xFFFF);
    DWORD count = 0;
    const char* returnType = nullptr;
    ArgumentRecord* arguments = QXVM_GetRoutineArguments(table, pasted->ClassId, own, &count, &returnType, nullptr);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(arguments[0].Name, "count");
    EXPECT_STREQ(returnType, "long");
    // The argument array is the caller's to free, so this stands after the last look at its
    // entries.
    QXVM_ContextFree(table, arguments);
    // The saved script is the text set above between a line that names the event and one that ends
    // it, each line ended with a carriage return and a line feed.
    EXPECT_STREQ(QXVM_GetEventScript(table, pasted->ClassId, own), "event ue_go;return count\r\nend event\r\n");

    EXPECT_EQ(QXWS_ClipFindEvent(painter, "clicked", pasted->ClassId), 0xFFFF);  // inherited, not its own
    DWORD eventCount = 0;
    // This list also holds inherited events. Exactly one "clicked" with the copied script means
    // that the paste gave the script to the inherited event and declared no second one of that
    // name.
    EventTableEntry* events = QXVM_ClassOp2161(table, pasted->ClassId, &eventCount);
    std::vector<std::string> clickedScripts;
    for (DWORD i = 0; i < eventCount; ++i)
        if (std::string(events[i].Name) == "clicked") {
            const char* script = QXVM_GetEventScript(table, pasted->ClassId, events[i].RoutineNumber);
            clickedScripts.push_back(script != nullptr ? script : "<none>");
        }
    QXVM_ContextFree(table, events);
    EXPECT_EQ(clickedScripts, (std::vector<std::string>{"event clicked;Close(Parent)\r\nend event\r\n"}));  // one event, not a second one
    EXPECT_EQ(painter->ScriptCommandId, QXWS_CMD_SCRIPT_OF_CONTROL);
}

TEST_F(ControlClipboardTest, PastingInvisibleControlsSwitchesShowInvisiblesOnWithOneMessage) {
    AddButton("cb_1", {10, 20, 90, 44});
    AddButton("cb_2", {10, 60, 90, 84});
    WindowClass().Set(ButtonClass("cb_1"), "Visible", "false");
    WindowClass().Set(ButtonClass("cb_2"), "Visible", "false");
    Build();
    // Switched off first, so that the paste has a reason to switch it on.
    painter->ShowInvisibles = 0;
    CopySelected({"cb_1", "cb_2"});
    // One answer is enough for two invisible controls, because the message comes once for the
    // whole paste.
    responder.AnswerMessageBox(IDOK);

    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    EXPECT_EQ(painter->ShowInvisibles, 1u);
    HMENU menu = QXSYS_GetPainterMenu(Context(), painter->Window());
    // The menu item has to follow the field, so its check mark is tested as well.
    EXPECT_NE(GetMenuState(menu, QXWS_CMD_SHOW_INVISIBLES, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"The Show Invisibles option has been enabled so that invisible "
                                                        "controls that have just been pasted may be seen."}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"cb_1", "cb_2", "cb_3", "cb_4"}));
}

// The marker is read only as far as the block goes.
TEST(ControlClipMarker, AShortBlockHoldsNoMarkerAndAnotherIdIsAnotherProcess) {
    // The second id only has to differ from the first. A block of three bytes is one short of an
    // id and holds no marker even though its bytes match, and neither does a null block, whatever
    // size is given.
    const DWORD own = GetCurrentProcessId();
    const DWORD other = own + 1;
    const struct {
        const void* bytes;
        SIZE_T size;
        QXWS_ClipMarker expected;
    } kCases[] = {
        {&own, sizeof own, QXWS_ClipMarker::ThisProcess},
        {&other, sizeof other, QXWS_ClipMarker::OtherProcess},
        {&own, sizeof own - 1, QXWS_ClipMarker::None},
        {nullptr, 4, QXWS_ClipMarker::None},
    };
    for (const auto& c : kCases) EXPECT_EQ(QXWS_ClipReadMarker(c.bytes, c.size), c.expected) << c.size;
}

}  // namespace

namespace {

// The name-conflict dialog run over one clashing name of a command button, driven by the
// dialog handler given to the responder first.
class ClipNameDialogTest : public qxtest::PaintedSurfaceTest {
protected:
    // Runs the dialog to its end. The block stays on the stack, which is enough because the call
    // returns only after the dialog has closed, and the name is read back from it afterwards.
    INT_PTR Run(const char* clashing) {
        ClipNameBlock block{painter, {}, "commandbutton"};
        std::strcpy(block.Name, clashing);
        INT_PTR result = QXVM_DialogBoxParam(g_qxwsProcess.workspaceInstance, QXWS_DIALOG_PASTE_NAME_CONFLICT,
                                             painter->PainterWindow, QXWS_ClipNameDlgProc,
                                             reinterpret_cast<LPARAM>(&block));
        accepted = block.Name;
        return result;
    }
    std::string accepted;
};

TEST_F(ClipNameDialogTest, TheTrailingNumberComesUpSelectedAndCancelEndsWithTwo) {
    DWORD start = 0, end = 0;
    std::string shown;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        shown = dialog.Text(QXWS_ITEM_PASTE_NAME);
        // The edit control writes the two ends of its selection through these pointers; the end is
        // the position after the last selected character.
        SendMessageA(dialog.Item(QXWS_ITEM_PASTE_NAME), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        dialog.Click(IDCANCEL);
    });
    INT_PTR result = Run("cb_12");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown, "cb_12");
    // In "cb_12" the digits stand at positions 3 and 4, so the selection runs from 3 to 5 and
    // typing replaces just the number.
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 5u);
}

TEST_F(ClipNameDialogTest, OkChecksTheNameInOrderAndEndsOnlyWithAFreeOne) {
    AddButton("cb_1", {10, 20, 90, 44});
    Build();
    // "CB_1" differs from the existing cb_1 only in case and counts as a duplicate. "9lives"
    // begins with a digit, and "CommandButton" is the control's own type name in other letters;
    // both are invalid.
    const struct {
        const char* typed;
        const char* message;  // "" when the dialog ends
    } kSteps[] = {
        {"CB_1", "'CB_1' is a duplicate object name."},
        {"9lives", "'9lives' is an invalid object name."},
        {"CommandButton", "'CommandButton' is an invalid object name."},
        {"cb_ok", ""},
    };
    bool okDisabledWhenEmpty = false;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        // An empty field has to disable the OK button, so there is no message for an empty name.
        dialog.Type(QXWS_ITEM_PASTE_NAME, "");
        okDisabledWhenEmpty = !IsWindowEnabled(dialog.Item(IDOK));
        for (const auto& step : kSteps) {
            dialog.Type(QXWS_ITEM_PASTE_NAME, step.typed);
            dialog.Click(IDOK);
            // A refused name leaves the dialog open for the next step; only the step without a
            // message may end it.
            EXPECT_EQ(dialog.Ended(), *step.message == '\0') << step.typed;
        }
    });
    std::vector<std::string> expected;
    for (const auto& step : kSteps)
        if (*step.message != '\0') {
            // One answer is laid ready for each refused name before the dialog runs, as each
            // refusal opens a message box from within the click.
            responder.AnswerMessageBox(IDOK);
            expected.push_back(step.message);
        }
    INT_PTR result = Run("cb_1");
    EXPECT_TRUE(okDisabledWhenEmpty);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(accepted, "cb_ok");
    std::vector<std::string> shown;
    for (const qxwin::ModalRecord& modal : qxwin::ShownModals())
        if (modal.kind == qxwin::ModalKind::MessageBox) shown.push_back(modal.text);
    // The order counts as well: each refusal shows one message, in the order in which the names
    // were typed.
    EXPECT_EQ(shown, expected);
}

}  // namespace

namespace {

// A tab with two pages of one button each, beside a button of the window.
class TabClipboardTest : public ControlClipboardTest {
protected:
    static constexpr UINT kTabTool = QXWS_CMD_TOOL_TAB;

    CQXWS_Object* PlaceTabWithPages() {
        AddButton("cb_1", {300, 20, 380, 44});
        Build();
        painter->CurrentTool = kTabTool;
        // In this mode, with the tab tool chosen, the click that follows places a new tab where it
        // lands.
        painter->MouseMode = QXWS_MOUSE_PLACING;
        qxwin::Click(qxwin::MouseButton::Left, OnSurface(20, 20));
        // Moves the clock past the double-click time, so that a later click does not join this one
        // into a double click.
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        CQXWS_Object* tab = Control("tab_1");
        // Null tells the test that the click placed no tab; it checks this before it goes on.
        if (tab == nullptr) return nullptr;
        while (Children(tab).size() < 2) QXWS_InsertTabPage(painter, tab, FALSE);
        TypeId button = MAKELONG(Table()->SystemGroup, QXVM_CLASS_COMMANDBUTTON);
        LONG x = 10;
        // Children gives a vector of its own, so adding buttons to the control list does not
        // disturb this loop.
        for (CQXWS_Object* page : Children(tab)) {
            // The button goes into the class and the window of its page, so 10,15 is a place on
            // that page. The next page gets 30,15, which keeps the two buttons apart in the
            // checks.
            QXWS_AddControl(painter, x, 15, button, page->ClassId, page->Definition->Window, {.isNew = true}, nullptr, 0,
                            nullptr);
            x += 20;
        }
        return tab;
    }
    // Finds the direct children only: for a tab its pages, but not the buttons on them.
    std::vector<CQXWS_Object*> Children(const CQXWS_Object* parent) {
        std::vector<CQXWS_Object*> children;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            if (static_cast<CQXWS_Object*>(node->item)->ParentObject == parent)
                children.push_back(static_cast<CQXWS_Object*>(node->item));
        return children;
    }
    // "page: button@x,y" for each page of the tab, sorted.
    std::vector<std::string> PageButtons(const CQXWS_Object* tab) {
        std::vector<std::string> shown;
        for (CQXWS_Object* page : Children(tab))
            for (CQXWS_Object* child : Children(page))
                shown.push_back(std::string(page->Name()) + ": " + child->Name() + "@" + std::to_string(X(child->Name())) +
                                "," + std::to_string(Y(child->Name())));
        std::sort(shown.begin(), shown.end());
        return shown;
    }
};

TEST_F(TabClipboardTest, ATabPastesWithItsPagesAndTheirControlsUnderNewNames) {
    CQXWS_Object* tab = PlaceTabWithPages();
    ASSERT_NE(tab, nullptr);
    // Noted before the copy, so that the copied tab can be compared with it after the paste.
    const std::vector<std::string> before = PageButtons(tab);
    ASSERT_EQ(before.size(), 2u);
    // Only the tab and the window's button are selected; the pages and their buttons have to come
    // along with the tab.
    CopySelected({"tab_1", "cb_1"});

    QXWS_ClipPasteControls(painter, nullptr, -1, -1);
    CQXWS_Object* pasted = Control("tab_2");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(PageButtons(tab), before);  // the copied tab is untouched
    // Pasted in copy order, each under the next free name, the pages' buttons at their places.
    EXPECT_EQ(before, (std::vector<std::string>{"tabpage_1: cb_2@10,15", "tabpage_2: cb_3@30,15"}));
    // The names go on from the highest in use: the pages become 3 and 4, and their buttons cb_4
    // and cb_5, after cb_3.
    EXPECT_EQ(PageButtons(pasted), (std::vector<std::string>{"tabpage_3: cb_4@10,15", "tabpage_4: cb_5@30,15"}));
    // The window's button was selected after the tab, so its copy is named after the buttons on
    // the pages and becomes cb_6.
    EXPECT_EQ(Place("cb_6").x, Place("cb_1").x);
    EXPECT_EQ(Selected().size(), 2u);  // the tab and the window's button, not what they hold

    // At a point only what goes into the window moves; the pages' buttons stay on their pages.
    POINT screen = OnSurface(40, 200);
    QXWS_ClipPasteControls(painter, nullptr, screen.x, screen.y);
    ASSERT_NE(Control("tab_3"), nullptr);
    // The tab was copied first, so it is the one that lands exactly on the point.
    EXPECT_EQ(Place("tab_3").x, 40);
    EXPECT_EQ(Place("tab_3").y, 200);
    EXPECT_EQ(PageButtons(Control("tab_3")),
              (std::vector<std::string>{"tabpage_5: cb_7@10,15", "tabpage_6: cb_8@30,15"}));
}

}  // namespace
