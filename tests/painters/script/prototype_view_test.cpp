/*
 * Drives a prototype pane through window messages, keys, commands and direct calls, then reads
 * back its controls, rows, committed values and undo units. The pane has no controls until its
 * client has a size, so a test sizes the client before it uses a control. Where a declaration
 * matters, the class builder first adds a routine to a class, and Show points the script view and
 * the pane at it. Edits then run from a control through one of the pane's recorders into the undo
 * manager, whose newest description UndoText returns. The fixture gives each test its own pane,
 * script view and undo manager, but within a test the steps build on each other, so their order
 * counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "painters/script/argument_blocks.h"
#include "painters/window/control_edit_drop.h"
#include "platform/win32/common_control_actions.h"
#include "tests/painters/script/prototype_view_fixture.h"

namespace {

using qxtest::PrototypeViewTest;

// User object entries of exception classes, all in the first one's group.
void MakeExceptions(ClassTableRecord* table, std::initializer_list<const char*> names) {
    // The first name makes the group and is then entered again by the loop as a member of it, like
    // the names after it. The list must hold at least one name, because its first element is read
    // without a check.
    const WORD group = QXVM_ClassOp2067(table, "a.qxl", *names.begin(), QXVM_CLASS_USEROBJECT);
    for (const char* name : names) QXVM_ClassOp2024(table, group, name, QXVM_CLASS_EXCEPTION, QXVM_CLASS_NONE);
}

// A library entry dragged from the environment: a string object of its named values.
CQX_StringPtr EntryDrag(const char* className) {
    // The set is only a means to build the text: it is released by hand once the text is written,
    // while the written string is held by a smart pointer until its content has gone into the
    // returned string.
    IQXVM_KeyValueSet* set = nullptr;
    EXPECT_EQ(QXVM_NewEnumHelper(&set), S_OK);
    set->Set("service", "qxl");
    set->Set("type", "object");
    set->Set("object", className);
    IQXVM_String* text = nullptr;
    EXPECT_EQ(QXVM_SvcOp9126(set, &text), S_OK);
    CQX_StringPtr written = QX_Adopt(text);
    set->Release();
    return QX_MakeString(QX_TextOf(written.Get()));
}

// The first non-empty size makes the controls; W and T follow the client width.
TEST_F(PrototypeViewTest, AnEmptyClientMakesNothingAndTheFirstSizeMakesEveryControl) {
    // A size of 0 by 0 must leave the control handles null, so code that runs before the first
    // real size cannot count on any field being there.
    EXPECT_EQ(SendMessageA(pane->window, WM_SIZE, 0, 0), 0);
    EXPECT_EQ(pane->nameField, nullptr);
    SizeClient(644, 300);
    for (HWND control : {pane->accessBox, pane->returnTypeBox, pane->nameField, pane->throwsField, pane->externalBox,
                         pane->eventIdBox, pane->accessLabel, pane->passByLabel})
        EXPECT_NE(control, nullptr);
    EXPECT_EQ(SendMessageA(pane->returnTypeBox, CB_GETCOUNT, 0, 0), 50);
    // The box holds one entry more than there are event ids, because "(None)" stands in front of
    // them at index 0.
    EXPECT_EQ(SendMessageA(pane->eventIdBox, CB_GETCOUNT, 0, 0), LRESULT(QXVM_EventIdCount() + 1));
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->returnTypeBox), "integer");

    struct Case {
        int width;
        int layoutWidth;
        int third;
    };
    // The two widths that are wide enough show the layout width as the client width less 344: 644
    // gives 300 and 330 gives -14. A third is cut toward zero, so -14 gives -4 and not -5. At 327
    // and 300 the layout width is 0 instead of a larger negative number, and as the client was 644
    // wide just before, that 0 is written and not left over.
    for (const Case& test : {Case{300, 0, 0}, Case{327, 0, 0}, Case{330, -14, -4}, Case{644, 300, 100}}) {
        SizeClient(test.width, 300);
        EXPECT_EQ(pane->layoutWidth, test.layoutWidth) << test.width;
        EXPECT_EQ(pane->LayoutThird(), test.third) << test.width;
    }
    // These places belong to the last case above, a client 644 wide with a third of 100. Another
    // case added at the end of the list would change them.
    const RECT access = PlaceOf(pane->accessBox);
    EXPECT_EQ(access.right - access.left, 207);
    EXPECT_EQ(PlaceOf(pane->nameField).left, 419);
}

TEST_F(PrototypeViewTest, TheContentHeightCountsTheRowsAndTheLabels) {
    SizeClient(644, 300);
    // The label height depends on the pane's line height, so the expected heights are given
    // relative to it and not as fixed numbers.
    const int L = pane->lineHeight;
    struct Case {
        DWORD mode;
        int rows;
        int height;
    };
    // A function without rows needs 54 plus one label line, and an event needs 22 more. Rows add
    // 22 each and bring a second label line: three rows in a function make 3 * 22 = 66, plus 54,
    // plus two lines.
    for (const Case& test : {Case{QXWS_ROUTINE_FUNCTION, 0, 54 + L}, Case{QXWS_ROUTINE_EVENT, 0, 76 + L},
                             Case{QXWS_ROUTINE_FUNCTION, 3, 66 + 54 + 2 * L}, Case{QXWS_ROUTINE_EVENT, 3, 66 + 76 + 2 * L}}) {
        // The mode is written straight into the pane without a fill, and the loops then bring the
        // rows to the case's count. The height must follow from these two values and the labels
        // alone.
        pane->routineMode = test.mode;
        while (pane->argumentCount < test.rows) pane->AddParameter({.layout = true});
        while (pane->argumentCount > test.rows) pane->DeleteParameter(0, FALSE);
        EXPECT_EQ(pane->ContentHeight(), test.height) << test.mode << " " << test.rows;
    }
    // With the labels hidden the fields move up into their room, which puts the access box at 4
    // from the top.
    pane->ToggleLabels();
    EXPECT_FALSE(IsWindowVisible(pane->accessLabel));
    EXPECT_FALSE(IsWindowVisible(pane->passByLabel));
    EXPECT_EQ(PlaceOf(pane->accessBox).top, 4);
}

TEST_F(PrototypeViewTest, TheWindowClassLivesWithThePanes) {
    WNDCLASSA info{};
    EXPECT_TRUE(GetClassInfoA(g_qxwsProcess.workspaceInstance, kPrototypeViewClass, &info));
    // The count covers the fixture's own pane too, so only the difference is checked.
    const LONG before = CQXWS_PrototypeView::LiveCount();
    auto* second = new CQXWS_PrototypeView(container.Get(), script, bus.Get());
    EXPECT_EQ(CQXWS_PrototypeView::LiveCount(), before + 1);
    // The fixture's pane is still alive here. Releasing the second one must therefore leave the
    // window class registered, or the first pane would lose the class it was made from.
    second->Release();
    EXPECT_TRUE(GetClassInfoA(g_qxwsProcess.workspaceInstance, kPrototypeViewClass, &info));
}

TEST_F(PrototypeViewTest, ScrollingMovesByLinesAndPagesAndStopsAtTheEnds) {
    SizeClient(300, 60);
    for (int row = 0; row < 5; ++row) pane->AddParameter({.layout = true});
    // The same size is set again because scroll bars that came with the rows take room from the
    // client. SizeClient measures the difference between window and client anew, so the client
    // really is 300 by 60 for the steps below.
    SizeClient(300, 60);
    const int top = PlaceOf(pane->accessBox).top;
    // One line down is 22, the height of a row, and the controls move up by the same amount. One
    // line sideways is 20.
    pane->OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(pane->verticalPosition, 22);
    EXPECT_EQ(PlaceOf(pane->accessBox).top, top - 22);
    pane->OnHScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(pane->horizontalPosition, 20);
    pane->OnVScroll(SB_BOTTOM, 0);
    // The position at the bottom is kept as the upper limit: a further line down must not pass it,
    // and the page step below is measured against it.
    const int last = pane->verticalPosition;
    pane->OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(pane->verticalPosition, last);
    pane->OnVScroll(SB_TOP, 0);
    EXPECT_EQ(pane->verticalPosition, 0);
    EXPECT_EQ(PlaceOf(pane->accessBox).top, top);
    pane->OnVScroll(SB_PAGEDOWN, 0);
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(pane->window, SB_VERT, &info);
    // A page down from 0 moves by the scroll bar's page, or stops at the last position if the page
    // is longer than what is left to scroll.
    EXPECT_EQ(pane->verticalPosition, std::min<int>(static_cast<int>(info.nPage), last));
    // One pixel more in height is a real change of size, and it puts both scroll positions back to
    // 0.
    SizeClient(300, 61);
    EXPECT_EQ(pane->verticalPosition, 0);
    EXPECT_EQ(pane->horizontalPosition, 0);
    // A row below the client comes into view when it takes the focus.
    pane->FocusField(pane->rows[4].passBy);
    EXPECT_GT(pane->verticalPosition, 0);
    // The row is 22 high, so its lower edge has to lie within the 61 of the client for the whole
    // row to be seen.
    EXPECT_LE(PlaceOf(pane->rows[4].passBy).top + 22, 61);
}

// The keys of a field become commands of the pane and of its script view; "#" and "$" reach the
// field, and a right click in a field reaches the pane.
TEST_F(PrototypeViewTest, TheFieldWrappersTurnKeysIntoCommands) {
    SizeClient(644, 300);
    window.AddEvent(window.Main(), "ue_one", {}, "", nullptr);
    Show(window.Main(), QXVM_ClassOp2224(Table(), window.Main()));
    // A disabled window gets no keys, so nothing below would mean anything if the fill had left
    // the name field locked.
    ASSERT_TRUE(IsWindowEnabled(pane->nameField));
    SetFocus(pane->nameField);
    qxwin::PressKey(VK_TAB);
    EXPECT_EQ(pane->argumentCount, 1);
    EXPECT_EQ(GetFocus(), pane->rows[0].passBy);
    qxwin::PressKey(VK_TAB);
    // The type box is a combo box with an edit field inside, and the focus goes to that inner
    // window. Comparing with the combo box itself would fail.
    EXPECT_EQ(GetFocus(), pane->EditOf(pane->rows[0].type));
    qxwin::KeyDown(VK_SHIFT);
    qxwin::PressKey(VK_TAB);
    // Shift has to be let go before the text is typed further down, since the key state lasts from
    // one simulated key to the next.
    qxwin::KeyUp(VK_SHIFT);
    EXPECT_EQ(GetFocus(), pane->rows[0].passBy);
    SetFocus(pane->rows[0].name);
    qxwin::TypeText("ls_text$#");
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->rows[0].name), "ls_text$#");
    // Return commits the field: the typed name turns into an undo unit only now. Descriptions are
    // made of the routine kind, two spaces and the change.
    qxwin::PressKey(VK_RETURN);
    EXPECT_EQ(UndoText(), "Event  Argument Name Change");
}

TEST_F(PrototypeViewTest, RowsAreAddedInsertedAndDeletedAsTheTabsAndCommandsAsk) {
    SizeClient(644, 300);
    const WORD routine = window.AddEvent(window.Main(), "ue_one", {}, "", nullptr);
    Show(window.Main(), routine);
    // Tab in the name field without rows adds row 0 and focuses its pass-by box.
    pane->TabForward(pane->nameField);
    ASSERT_EQ(pane->argumentCount, 1);
    EXPECT_EQ(GetFocus(), pane->rows[0].passBy);
    EXPECT_EQ(UndoText(), "Event  Add Argument Change");
    EXPECT_TRUE(IsWindowVisible(pane->passByLabel));
    // An unnamed last row moves on to the throws field; a named one adds a row.
    pane->TabForward(pane->rows[0].name);
    EXPECT_EQ(pane->argumentCount, 1);
    EXPECT_EQ(GetFocus(), pane->throwsField);
    // SetText changes only the control here; what matters to the next Tab is that the last row's
    // name is no longer empty.
    CQXWS_PrototypeView::SetText(pane->rows[0].name, "ai_a");
    pane->TabForward(pane->rows[0].name);
    EXPECT_EQ(pane->argumentCount, 2);
    // The second number is the index in the pass-by box: 0 is value, 1 is reference and 2 is
    // readonly. The rows get different values so that a move to the wrong place shows up in the
    // checks below.
    pane->SetRowValues(1, 1, "string", "as_b");
    pane->AddParameter({.layout = true});
    pane->SetRowValues(2, 2, "long", "al_c");
    // Insert on row 1 of three moves rows 1 and 2 down; Undo takes row 1 away again.
    SetFocus(pane->rows[1].name);
    pane->OnCommand(QXWS_CMD_INSERT_PARAMETER, nullptr, 0);
    ASSERT_EQ(pane->argumentCount, 4);
    // A new row starts as value and integer with an empty name, which is why the joined text ends
    // in a space.
    EXPECT_EQ(Row(1), "value integer ");
    EXPECT_EQ(Row(2), "reference string as_b");
    EXPECT_EQ(Row(3), "readonly long al_c");
    EXPECT_EQ(undo->Undo(), S_OK);
    ASSERT_EQ(pane->argumentCount, 3);
    EXPECT_EQ(Row(1), "reference string as_b");
    EXPECT_EQ(Row(2), "readonly long al_c");
    // Deleting the only row hides the argument labels and focuses the declaration's first field
    // that takes typing: an event's return type, its access box being disabled.
    while (pane->argumentCount > 1) pane->DeleteParameter(0, FALSE);
    // The delete command names no row; it works on the one that holds the focus.
    SetFocus(pane->rows[0].passBy);
    pane->OnCommand(QXWS_CMD_DELETE_PARAMETER, nullptr, 0);
    EXPECT_EQ(pane->argumentCount, 0);
    EXPECT_FALSE(IsWindowVisible(pane->passByLabel));
    EXPECT_EQ(GetFocus(), pane->EditOf(pane->returnTypeBox));
}

TEST_F(PrototypeViewTest, TheTwoHundredAndFirstRowIsRefused) {
    SizeClient(644, 300);
    // The focus leaving the name field for the first row applies the (empty) declaration, which
    // may add that row itself.
    while (pane->argumentCount < kPrototypeRowLimit) ASSERT_EQ(pane->AddParameter({}), 1) << pane->argumentCount;
    // Beeps from filling the rows must not count, since the check below expects exactly one for
    // each of the two refused calls.
    qxwin::ClearBeeps();
    // Recording is asked for, yet a refused row must leave no undo unit behind. The return value
    // tells the outcome: 1 for an added row, as in the loop above, and 0 for a refusal.
    EXPECT_EQ(pane->AddParameter({.record = true, .layout = true}), 0);
    EXPECT_EQ(pane->InsertParameter(0, TRUE), 0);
    EXPECT_EQ(pane->argumentCount, kPrototypeRowLimit);
    EXPECT_EQ(qxwin::Beeps().size(), 2u);
    BOOL canUndo = TRUE;
    undo->CanUndo(&canUndo);
    EXPECT_FALSE(canUndo);
    // Tab in the last named row moves on instead.
    CQXWS_PrototypeView::SetText(pane->rows[kPrototypeRowLimit - 1].name, "ai_last");
    pane->TabForward(pane->rows[kPrototypeRowLimit - 1].name);
    EXPECT_EQ(pane->argumentCount, kPrototypeRowLimit);
    EXPECT_EQ(GetFocus(), pane->throwsField);
}

// Each recorder records only a real change, under the kind's description; Undo writes the old
// value and Redo the new one into the control and the committed value.
TEST_F(PrototypeViewTest, ChangesAreRecordedOnlyWhenRealAndUndoneAndRedone) {
    SizeClient(644, 300);
    const WORD routine = window.AddFunction(window.Main(), "of_count", "integer", {{"as_name", "string"}}, 1);
    Show(window.Main(), routine, QXWS_DECL_OBJECT_FUNCTION);
    ASSERT_EQ(pane->routineMode, DWORD(QXWS_ROUTINE_FUNCTION));
    // Each case holds the edit with its recorder call, a reader for the control, and the text
    // expected after Undo and after Redo.
    struct Case {
        const char* description;
        std::function<void()> edit;
        std::function<std::string()> shown;
        const char* before;
        const char* after;
    };
    // The control handle is copied when the list of cases is built, so the pane must already have
    // its controls and its first row, and Undo and Redo must write into those same windows.
    auto text = [](HWND control) { return [control] { return CQXWS_PrototypeView::TextOf(control); }; };
    const std::vector<Case> cases = {
        {"Function  Access Change", [&] { SendMessageA(pane->accessBox, CB_SETCURSEL, 2, 0); pane->RecordAccessChange(); },
         text(pane->accessBox), "private", "protected"},
        {"Function  Return Change", [&] { CQXWS_PrototypeView::SetText(pane->returnTypeBox, "long"); pane->RecordReturnTypeChange(); },
         text(pane->returnTypeBox), "integer", "long"},
        {"Function  Name Change", [&] { CQXWS_PrototypeView::SetText(pane->nameField, "of_total"); pane->RecordNameChange(TRUE); },
         text(pane->nameField), "of_count", "of_total"},
        {"Function  Argument Style Change", [&] { SendMessageA(pane->rows[0].passBy, CB_SETCURSEL, 1, 0); pane->RecordPassByChange(0); },
         text(pane->rows[0].passBy), "value", "reference"},
        {"Function  Argument Type Change", [&] { CQXWS_PrototypeView::SetText(pane->rows[0].type, "blob"); pane->RecordArgumentTypeChange(0); },
         text(pane->rows[0].type), "string", "blob"},
        {"Function  Argument Name Change", [&] { CQXWS_PrototypeView::SetText(pane->rows[0].name, "ab_data"); pane->RecordArgumentNameChange(0); },
         text(pane->rows[0].name), "as_name", "ab_data"},
        {"Function  Exception Change", [&] { CQXWS_PrototypeView::SetText(pane->throwsField, "ue_a,ue_b"); pane->RecordThrowsChange(); },
         text(pane->throwsField), "", "ue_a,ue_b"},
    };
    // Each round ends with Redo, so the new values stay in place for the later cases and for the
    // checks after the loop, which rely on the name being of_total.
    for (const Case& test : cases) {
        test.edit();
        EXPECT_EQ(UndoText(), test.description);
        EXPECT_EQ(undo->Undo(), S_OK) << test.description;
        EXPECT_EQ(test.shown(), test.before) << test.description;
        EXPECT_EQ(undo->Redo(), S_OK) << test.description;
        EXPECT_EQ(test.shown(), test.after) << test.description;
    }
    // The committed access chosen again, a case-only rename and an unchanged throws list record nothing.
    undo->Clear();
    SendMessageA(pane->accessBox, CB_SETCURSEL, pane->committedAccess, 0);
    pane->RecordAccessChange();
    CQXWS_PrototypeView::SetText(pane->nameField, "OF_TOTAL");
    pane->RecordNameChange(TRUE);
    pane->RecordThrowsChange();
    BOOL canUndo = TRUE;
    undo->CanUndo(&canUndo);
    EXPECT_FALSE(canUndo);
    // Names are compared without regard to case, so OF_TOTAL counts as no change and the committed
    // name keeps its old spelling although the field shows the new one.
    EXPECT_EQ(pane->committedName, "of_total");
}

// A unit whose script view is gone, or that was recorded on another declaration, refuses and
// changes nothing.
TEST_F(PrototypeViewTest, UndoRefusesWhenTheScriptViewIsGoneOrAnotherDeclarationIsShown) {
    SizeClient(644, 300);
    const WORD first = window.AddFunction(window.Main(), "of_a", "integer");
    const WORD second = window.AddFunction(window.Main(), "of_b", "long");
    Show(window.Main(), first, QXWS_DECL_OBJECT_FUNCTION);
    CQXWS_PrototypeView::SetText(pane->nameField, "of_c");
    pane->RecordNameChange(FALSE);
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    // The unit is fetched and called directly, so its own result is seen and it can be tried
    // twice, once for each reason to refuse.
    ASSERT_EQ(undo->GetUndoUnit(0, unit.Receive()), S_OK);
    // The layout now answers that the script view is no longer held. The unit has to ask before it
    // touches the pane, and the field must keep of_c.
    layout.holding = false;
    EXPECT_EQ(unit->Undo(), E_FAIL);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->nameField), "of_c");
    layout.holding = true;
    // The script view is held again, so only the change of declaration can make the unit refuse.
    // Writing of_a here would put the first function's old name on the second one.
    Show(window.Main(), second, QXWS_DECL_OBJECT_FUNCTION);
    EXPECT_EQ(unit->Undo(), E_FAIL);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->nameField), "of_b");
}

// Choosing an event id gives the event its arguments, disabled, and a long return value, as one
// undo step; "(None)" gives the rows back and records no deletes.
TEST_F(PrototypeViewTest, AnEventIdReplacesTheRowsAsOneStep) {
    SizeClient(644, 300);
    const WORD routine = window.AddEvent(window.Main(), "ue_key", {{"ai_old", "integer"}}, "", nullptr);
    Show(window.Main(), routine);
    ASSERT_TRUE(IsWindowEnabled(pane->eventIdBox));
    // The item is looked up by its whole text, from the start of the list, so the test does not
    // depend on where the event id stands in it.
    qxwin::ChooseComboItem(pane->eventIdBox, static_cast<int>(SendMessageA(pane->eventIdBox, CB_FINDSTRINGEXACT, -1,
                                                                            reinterpret_cast<LPARAM>("qxe_keydown"))));
    ASSERT_EQ(pane->argumentCount, 2);
    EXPECT_EQ(Row(0), "value unsignedlong keycode");
    EXPECT_EQ(Row(1), "value unsignedlong keyflags");
    // Arguments, return type and throws list are fixed by the event id, so these fields are locked
    // as long as one is chosen.
    EXPECT_FALSE(IsWindowEnabled(pane->rows[0].name));
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->returnTypeBox), "long");
    EXPECT_FALSE(IsWindowEnabled(pane->returnTypeBox));
    EXPECT_FALSE(IsWindowEnabled(pane->throwsField));
    EXPECT_EQ(UndoText(), "Event  Event ID Change");
    // A single Undo has to bring back both the old row and the "(None)" choice; separate units for
    // the rows would leave the pane half restored.
    EXPECT_EQ(undo->Undo(), S_OK);
    ASSERT_EQ(pane->argumentCount, 1);
    EXPECT_EQ(Row(0), "value integer ai_old");
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->eventIdBox), "(None)");
    EXPECT_EQ(undo->Redo(), S_OK);
    EXPECT_EQ(pane->argumentCount, 2);

    // Index 0 is "(None)". The two rows of the event id stay as they are and only become editable
    // again; the old ai_old row does not return.
    qxwin::ChooseComboItem(pane->eventIdBox, 0);
    EXPECT_EQ(pane->argumentCount, 2);
    EXPECT_TRUE(IsWindowEnabled(pane->rows[0].name));
    EXPECT_TRUE(IsWindowEnabled(pane->returnTypeBox));
    CQX_IfacePtr<IQXWS_UndoUnit> second;
    EXPECT_EQ(undo->GetUndoUnit(1, second.Receive()), E_FAIL);  // the event id change alone
}

TEST_F(PrototypeViewTest, OnlyADescendantOfThrowableDropsOnTheThrowsField) {
    SizeClient(644, 300);
    const WORD routine = window.AddEvent(window.Main(), "ue_one", {}, "", nullptr);
    Show(window.Main(), routine);
    // The field and its committed value are set alike, so the starting text is no open change, and
    // the drop below is recorded as the one step from ue_one to the longer list.
    CQXWS_PrototypeView::SetText(pane->throwsField, "ue_one");
    pane->committedThrows = "ue_one";
    MakeExceptions(Table(), {"ue_x"});
    // The start value is none of the expected effects, so the first check proves that the pane
    // wrote a 0 itself.
    DWORD effect = 9;
    // Without a library entry drag nothing is accepted; the editor's drags are.
    EXPECT_EQ(pane->DragEnter(QXWS_DRAG_ENVIRONMENT_ENTRY, nullptr, 0, 0, 0, 3, &effect), S_OK);
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(pane->DragOver(1, nullptr, 4, 0, 0, 3, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(QXDEV_DROPEFFECT_MOVE));
    EXPECT_EQ(pane->DragOver(2, nullptr, 0, 0, 0, 3, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(QXDEV_DROPEFFECT_COPY));
    // A class whose ancestor is throwable is appended after a comma, as one change; the class
    // throwable itself is refused.
    CQX_StringPtr refused = EntryDrag("throwable");
    // A refusal is not an error: the call still returns S_OK, and only the effect of 0 tells that
    // the class cannot be dropped.
    EXPECT_EQ(pane->DragEnter(QXWS_DRAG_ENVIRONMENT_ENTRY, refused.Get(), 0, 0, 0, 3, &effect), S_OK);
    EXPECT_EQ(effect, 0u);
    CQX_StringPtr drag = EntryDrag("ue_x");
    EXPECT_EQ(pane->DragEnter(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 0, 0, 3, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(QXDEV_DROPEFFECT_COPY));
    EXPECT_EQ(pane->Drop(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 0, 0, 3, &effect), S_OK);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->throwsField), "ue_one,ue_x");
    EXPECT_EQ(UndoText(), "Event  Exception Change");
}

TEST_F(PrototypeViewTest, AFillShowsTheRoutineAsTheClassDeclaresIt) {
    SizeClient(644, 300);
    MakeExceptions(Table(), {"ue_a", "ue_b"});
    const WORD voided = window.AddFunction(window.Main(), "of_v", "void");
    // The type name contains the letters of void. Only the whole name void may be shown as
    // "(None)", so this one has to appear unchanged.
    const WORD avoid = window.AddFunction(window.Main(), "of_w", "avoidance");
    const WORD seven = window.AddFunction(window.Main(), "of_seven", "long",
                                          {{"a1", "integer"}, {"a2", "integer"}, {"a3", "integer"}, {"a4", "integer"},
                                           {"a5", "integer"}, {"a6", "integer"}, {"a7", "string", 1}});
    const WORD mapped = window.AddEvent(window.Main(), "ue_key", {}, "", "qxe_keydown");
    const WORD plain = window.AddEvent(window.Main(), "ue_plain");
    window.SetThrows(window.Main(), plain, {"ue_a", "ue_b"});

    Show(window.Main(), voided, QXWS_DECL_OBJECT_FUNCTION);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->returnTypeBox), "(None)");
    Show(window.Main(), avoid, QXWS_DECL_OBJECT_FUNCTION);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->returnTypeBox), "avoidance");
    Show(window.Main(), seven, QXWS_DECL_OBJECT_FUNCTION);
    EXPECT_EQ(pane->argumentCount, 7);
    EXPECT_EQ(Row(6), "reference string a7");
    // Seven arguments sit in blocks with room for 12, so capacity must not be taken for the number
    // of arguments. The working block and the committed one have the same room.
    EXPECT_EQ(ArgumentBlockCapacity(pane->argumentBlock), 12u);
    EXPECT_EQ(ArgumentBlockCapacity(pane->committedArgumentBlock), 12u);
    EXPECT_FALSE(IsWindowVisible(pane->eventIdBox));
    Show(window.Main(), plain);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->throwsField), "ue_a,ue_b");
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->eventIdBox), "(None)");
    EXPECT_TRUE(IsWindowVisible(pane->eventIdBox));
    Show(window.Main(), mapped);
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->eventIdBox), "qxe_keydown");

    // A function of another class than the one the script view shows is locked.
    qxvm::ClassBuilder second(Table(), "a.qxl", "w_other", QXVM_CLASS_WINDOW);
    const WORD foreign = second.AddFunction(second.Main(), "of_x", "integer");
    // Show would set the script view and the locator to the same class. Here they are set by hand
    // so that the view stays on w_main while the locator names w_other, and that difference locks
    // the fields.
    script->currentClassId = window.Main();
    script->currentRoutine = foreign;
    EntryLocation locator{};
    locator.ClassId = second.Main();
    locator.RoutineNumber = foreign;
    locator.DeclarationKind = QXWS_DECL_OBJECT_FUNCTION;
    pane->FillFromRoutine(&locator);
    EXPECT_FALSE(IsWindowEnabled(pane->nameField));
    EXPECT_FALSE(IsWindowEnabled(pane->returnTypeBox));
}

TEST_F(PrototypeViewTest, AGlobalFunctionHidesTheEventControlsAndLocksAccessAndName) {
    SizeClient(644, 300);
    qxvm::ClassBuilder function(Table(), "f.qxl", "f_x", QXVM_CLASS_FUNCTION_OBJECT);
    const WORD routine = function.AddFunction(function.Main(), "f_x", "long");
    Show(function.Main(), routine, QXWS_DECL_GLOBAL_FUNCTION);
    EXPECT_FALSE(IsWindowEnabled(pane->accessBox));
    EXPECT_FALSE(IsWindowEnabled(pane->nameField));
    // The return type stays open to editing, so a global function is locked in part and not as a
    // whole like a function of another class.
    EXPECT_TRUE(IsWindowEnabled(pane->returnTypeBox));
    EXPECT_FALSE(IsWindowVisible(pane->eventIdBox));
    EXPECT_FALSE(IsWindowVisible(pane->externalBox));
}

// Laid out or filled, the pane focuses the first of access, return type and name that takes
// typing, never a disabled field; with none, the focus stays where it was.
TEST_F(PrototypeViewTest, TheFocusGoesToTheFirstDeclarationFieldThatTakesTyping) {
    SetFocus(nullptr);
    SizeClient(644, 300);
    EXPECT_TRUE(GetFocus() == nullptr || IsWindowEnabled(GetFocus()));  // the controls are made disabled

    qxvm::ClassBuilder function(Table(), "f.qxl", "f_x", QXVM_CLASS_FUNCTION_OBJECT);
    const WORD global = function.AddFunction(function.Main(), "f_x", "long");
    const WORD objectFunction = window.AddFunction(window.Main(), "of_v", "void");
    const WORD plain = window.AddEvent(window.Main(), "ue_plain");
    const WORD mapped = window.AddEvent(window.Main(), "ue_key", {}, "", "qxe_keydown");
    struct Case {
        TypeId classId;
        WORD routine;
        DWORD kind;
        // A pointer to member names the field, so the handle is read from the pane after the fill.
        // The flag below it tells whether the focus lands on the field itself or on the edit
        // inside its combo box.
        HWND CQXWS_PrototypeView::*focused;
        bool inEdit;
    };
    // The cases walk down the order of fields: an object function takes the access box, a global
    // function and a plain event have that locked and take the return type, and an event with an
    // id has both locked and takes the name.
    for (const Case& test : {Case{window.Main(), objectFunction, QXWS_DECL_OBJECT_FUNCTION, &CQXWS_PrototypeView::accessBox, false},
                             Case{function.Main(), global, QXWS_DECL_GLOBAL_FUNCTION, &CQXWS_PrototypeView::returnTypeBox, true},
                             Case{window.Main(), plain, QXWS_DECL_WINDOW_EVENT, &CQXWS_PrototypeView::returnTypeBox, true},
                             Case{window.Main(), mapped, QXWS_DECL_WINDOW_EVENT, &CQXWS_PrototypeView::nameField, false}}) {
        // The focus is cleared before each fill, so that a field focused by the previous case
        // cannot pass for the result of this one.
        SetFocus(nullptr);
        Show(test.classId, test.routine, test.kind);
        HWND field = pane->*test.focused;
        EXPECT_EQ(GetFocus(), test.inEdit ? pane->EditOf(field) : field) << test.routine;
        EXPECT_TRUE(IsWindowEnabled(field)) << test.routine;
    }
    // The start values are the reverse of a possible selection, so the checks hold only if the
    // message fills in both.
    DWORD start = 1, end = 0;
    Show(function.Main(), global, QXWS_DECL_GLOBAL_FUNCTION);
    SendMessageA(pane->EditOf(pane->returnTypeBox), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);  // "long" selected, so that typing replaces it

    // A function of another class than the one shown is locked: no field takes the focus.
    qxvm::ClassBuilder second(Table(), "a.qxl", "w_other", QXVM_CLASS_WINDOW);
    const WORD foreign = second.AddFunction(second.Main(), "of_x", "integer");
    script->currentClassId = window.Main();
    EntryLocation locator{};
    locator.ClassId = second.Main();
    locator.RoutineNumber = foreign;
    locator.DeclarationKind = QXWS_DECL_OBJECT_FUNCTION;
    SetFocus(nullptr);
    pane->FillFromRoutine(&locator);
    EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
