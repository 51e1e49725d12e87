// What the prototype pane does with the person's input: its commands, adding, inserting and
// deleting argument rows, deleting the shown routine, committing a field when it is left or
// confirmed, and the consequences of choosing an event id.
#include "painters/script/prototype_view.h"

#include <algorithm>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/script_view.h"

namespace {

// Routes the prototype pane's commands and control notifications to the methods that change its
// argument rows, fields and routine. The rows array and argumentCount are the shared state:
// adding, inserting and deleting keep the used rows at the front without gaps, and record each
// change for undo when asked. CommitField handles a field that is left or confirmed, and
// OnSelectionMade a choice in a combo box; both hand the value to the Record methods. Flags such
// as deletingArgument and tabAddedArgument hold CommitField back while controls are changing.
// OnEventIdSelected combines these steps into one grouped change.
constexpr UINT kSelectionMade = CBN_SELENDOK;

bool IsNone(const std::string& text) { return QX_StrICmp(text.c_str(), kNoneText) == 0; }

// The pass-by list index of a run-time pass kind (0 value, 1 reference, 3 read-only).

}  // namespace

// Command ids are tried first; the notification code counts when no id matched. A result of 0
// means the message was not handled.
LRESULT CQXWS_PrototypeView::OnCommand(UINT id, HWND control, UINT notifyCode) {
    switch (id) {
    case QXWS_CMD_ADD_PARAMETER: return AddParameter({.record = true, .layout = true});
    case QXWS_CMD_DUPLICATE_ROUTINE:
        if (scriptView != nullptr) scriptView->DuplicateRoutine(TRUE);
        return 1;
    case QXWS_CMD_DELETE_ROUTINE: return DeleteRoutine();
    case QXWS_CMD_NEW_FUNCTION:
        if (scriptView != nullptr) {
            // The site offering a control painter service decides between an object function and a
            // global one.
            const bool controls = QueryServiceAs<IUnknown>(site.Get(), IID_IQXWS_ControlPainter) != nullptr;
            scriptView->NewRoutine(controls ? QXWS_ENTRY_OBJECT_FUNCTION : QXWS_ENTRY_GLOBAL_FUNCTION, TRUE);
        }
        return 1;
    case QXWS_CMD_NEW_EVENT:
        if (scriptView != nullptr) scriptView->NewRoutine(QXWS_ENTRY_EVENT, TRUE);
        return 1;
    // Row -1 stands for the row with the focus. Without one, inserting takes row 0 and deleting
    // does nothing.
    case QXWS_CMD_INSERT_PARAMETER: return InsertParameter(-1, TRUE);
    case QXWS_CMD_DELETE_PARAMETER: return DeleteParameter(-1, TRUE);
    case QXWS_CMD_SHOW_LABELS: return ToggleLabels();
    case QXWS_CMD_FIELD_TAB: return TabForward(control);
    case QXWS_CMD_FIELD_BACKTAB: return TabBackward(control);
    case QXWS_CMD_FIELD_LEFT:
    case QXWS_CMD_FIELD_RETURN: return CommitField(control);
    }
    if (notifyCode == BN_CLICKED) return OnExternalClicked(control);
    if (notifyCode == kSelectionMade) return OnSelectionMade(control);
    return 0;
}

// The view holds at most 200 rows: a 201st is refused with a beep, nothing made or recorded.
LONG CQXWS_PrototypeView::AddParameter(ParameterAdding how) {
    if (argumentCount >= kPrototypeRowLimit || nameField == nullptr) {
        MessageBeep(0);
        return 0;
    }
    // Has to be cleared on the failing way out as well as at the end.
    addingArgument = TRUE;
    int y = 0;
    // Places the new row by the real position of row 0, mapped from screen to pane coordinates.
    // With 2 rows present, the third goes two row heights below the first.
    if (argumentCount > 0) {
        RECT first{};
        GetWindowRect(rows[0].passBy, &first);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&first), 2);
        y = first.top + kPrototypeRowHeight * argumentCount;
    } else if (showLabels) {
        for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_SHOW);
        y = lineHeight + 4;
    } else {
        // Without labels the first row lines up with the top of the access box.
        RECT access{};
        GetWindowRect(accessBox, &access);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&access), 2);
        y = access.top;
    }
    const int row = argumentCount;
    if (!CreateRow(row, y)) {
        addingArgument = FALSE;
        return 0;
    }
    // What the new row shows at first counts as committed, the state later edits start from.
    rows[row].committedPass = Selection(rows[row].passBy);
    rows[row].committedType = TextOf(rows[row].type).substr(0, kTypeTextLimit);
    rows[row].committedName = TextOf(rows[row].name);
    tailShiftPending = TRUE;
    // Taken before the count goes up, so it is the index of the new row. The layout call comes
    // after both.
    tailShiftRow = argumentCount;
    ++argumentCount;
    if (how.layout) QXWS_LayoutPrototypeView();
    if (how.record) RecordArgumentAdd(row, QXWS_CHANGE_ADD_ARGUMENT);
    FocusField(rows[row].passBy);
    addingArgument = FALSE;
    return 1;
}

// Adds a row at the end and moves the values down, while the controls stay where they are.
// Inserting at 1 into a, b, c puts c in row 3 and b in row 2, and row 1 becomes a fresh argument.
// A row equal to argumentCount appends.
LONG CQXWS_PrototypeView::InsertParameter(int row, BOOL record) {
    if (row < 0) row = std::max(FocusedRow(), 0);
    // AddParameter is not asked to record, because the insertion is recorded below as a change of
    // its own kind.
    if (row > argumentCount || AddParameter({.layout = true}) == 0) return 0;
    addingArgument = TRUE;
    // Runs from the bottom up, so each value is copied before its row is overwritten.
    for (int at = argumentCount - 1; at > row; --at) {
        const PrototypeRow& above = rows[at - 1];
        const std::string pass = TextOf(above.passBy);
        // The pass-by choice is carried over by its text and then read back as an index for
        // SetRowValues.
        SendMessageA(rows[at].passBy, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pass.c_str()));
        SetRowValues(at, Selection(rows[at].passBy), TextOf(above.type).substr(0, kTypeTextLimit),
                     TextOf(above.name).substr(0, kTypeTextLimit));
    }
    for (int at = 0; at < argumentCount; ++at) {
        UnbindRow(at);
        BindRow(at);
    }
    SetRowValues(row, 0, "integer", "");
    FocusField(rows[row].passBy);
    if (record) RecordArgumentAdd(row, QXWS_CHANGE_INSERT_ARGUMENT);
    return 1;
}

// Unlike InsertParameter, this moves the control handles up and leaves the texts in their
// controls. Deleting row 1 of 4 makes rows 2 and 3 into rows 1 and 2, and slot 3 is emptied.
LONG CQXWS_PrototypeView::DeleteParameter(int row, BOOL record) {
    if (row < 0) row = FocusedRow();
    if (row < 0 || row >= argumentCount) return 0;
    // CommitField returns at once while this is set, so fields losing the focus as their windows
    // go are not committed half way through. It stays set until the focus has moved.
    deletingArgument = TRUE;
    // The record needs these values, and they can't be read once the windows are destroyed.
    const std::string type = TextOf(rows[row].type).substr(0, kTypeTextLimit);
    const std::string name = TextOf(rows[row].name).substr(0, kTypeTextLimit);
    const DWORD pass = Selection(rows[row].passBy);
    // Rows are unbound while their indexes still match their controls; the loop below binds them
    // again at their new index.
    for (int at = row; at < argumentCount; ++at) UnbindRow(at);
    for (HWND control : {rows[row].passBy, rows[row].type, rows[row].name}) DestroyWindow(control);
    for (int at = row; at + 1 < argumentCount; ++at) {
        PrototypeRow& into = rows[at];
        const PrototypeRow& from = rows[at + 1];
        into.passBy = from.passBy;
        into.type = from.type;
        into.name = from.name;
        into.committedPass = Selection(into.passBy);
        into.committedType = TextOf(into.type).substr(0, kTypeTextLimit);
        into.committedName = TextOf(into.name).substr(0, kTypeTextLimit);
        BindRow(at);
    }
    // The last slot's handles now also belong to the row before it, or to destroyed windows, so
    // they must not stay here.
    PrototypeRow& last = rows[argumentCount - 1];
    last.passBy = last.type = last.name = nullptr;
    last.committedPass = 0;
    last.committedType.clear();
    last.committedName.clear();
    --argumentCount;
    if (record) RecordArgumentDelete(row, name, type, pass);
    rowShiftPending = TRUE;
    rowShiftRow = row;
    tailShiftPending = TRUE;
    // The last remaining row, or -1 when none is left.
    tailShiftRow = argumentCount - 1;
    if (argumentCount == 0)
        for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_HIDE);
    QXWS_LayoutPrototypeView();
    FocusDeclarationStart();
    deletingArgument = FALSE;
    return 1;
}

// The routine leaves its class; when the class removes nothing, nothing is told and the view
// keeps its routine.
LONG CQXWS_PrototypeView::DeleteRoutine() {
    // Each path returns 1, so the result does not tell whether anything was deleted.
    if (routineIndex == QXWS_NO_ROUTINE || QXVM_IsNoneClass(routineClass)) return 1;
    ClassTableRecord* table = context->ClassTable;
    const bool function = declarationKind == QXWS_DECL_GLOBAL_FUNCTION || declarationKind == QXWS_DECL_OBJECT_FUNCTION;
    BOOL removed = FALSE;
    if (function) {
        removed = QXVM_ClassOp2221(table, routineClass, routineIndex);
    } else if (const char* name = QXVM_FindEvent(table, routineClass, routineIndex)) {
        // The name comes from the class table, so it is copied before the call that removes the
        // event from that table.
        const std::string eventName = name;
        removed = QXVM_ClassOp2158(table, routineClass, eventName.c_str());
    }
    // The notices below go out after a real removal, so listeners find the class already changed.
    if (!removed) return 1;
    const char* listCode = function ? "WSFL" : "WSEL";
    const DWORD kind = !function ? QXWS_ENTRY_EVENT
                       : declarationKind == QXWS_DECL_GLOBAL_FUNCTION ? QXWS_ENTRY_GLOBAL_FUNCTION
                                                                      : QXWS_ENTRY_OBJECT_FUNCTION;
    DWORD answer = 0;
    RefreshListRequest refresh{listCode, routineClass, 0};
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&refresh), reinterpret_cast<LPARAM>(&answer));
    EntryLocation deleted{};
    deleted.ClassId = routineClass;
    deleted.RoutineNumber = routineIndex;
    deleted.RoutineKind = kind;
    // The script view is told directly first; the broadcast that follows carries the view code as
    // well.
    if (scriptView != nullptr) scriptView->OnRoutineDeleted(&deleted);
    deleted.ViewCode = "WSS";
    if (bus != nullptr)
        bus->Broadcast(scriptView != nullptr ? scriptView->NotifySink() : nullptr, QXWSN_OBJECTDELETED,
                       reinterpret_cast<WPARAM>(&deleted), reinterpret_cast<LPARAM>(&answer));
    EnableWindow(returnTypeBox, FALSE);
    // The pane goes on with a new declaration of the same sort, function or event, as the one
    // deleted.
    NewDeclaration(function ? QXWS_CMD_NEW_FUNCTION : QXWS_CMD_NEW_EVENT);
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&answer));
    return 1;
}

// Blanks around the text go (the string object's Trim); a failed string leaves the text.
void CQXWS_PrototypeView::NormaliseFieldText(HWND control) {
    const std::string text = TextOf(control);
    CQX_StringPtr string = QX_MakeString(text);
    if (string == nullptr) return;
    IQXVM_String* trimmed = nullptr;
    if (FAILED(string->Trim(' ', 0, &trimmed)) || trimmed == nullptr) return;
    CQX_StringPtr held = QX_Adopt(trimmed);
    const std::string result = QX_TextOf(held.Get());
    // An unchanged text is not set again, which spares the field a needless change.
    if (result != text) SetText(control, result);
}

LONG CQXWS_PrototypeView::CommitField(HWND control) {
    if (commitSuspended) return 1;
    // A row added by tabbing holds back every commit until the last row has a name. The flag is
    // cleared before the test below, so the commit that finds the name goes through.
    if (argumentCount > 0 && !TextOf(rows[argumentCount - 1].name).empty()) tabAddedArgument = FALSE;
    if (resetting || deletingArgument || tabAddedArgument || nameField == nullptr || control == nullptr) return 1;
    bool tellModified = true;
    // The focus is in the edit part of the combo box, so that is compared, while the text is read
    // and set through the box itself.
    if (control == EditOf(returnTypeBox)) {
        NormaliseFieldText(returnTypeBox);
        RecordReturnTypeChange();
        CheckReturnType(TextOf(returnTypeBox));
        ApplyDeclaration();
        tellModified = false;
    } else if (control == nameField) {
        NormaliseFieldText(nameField);
        // The name is checked first and the answer goes into the record; the return type and the
        // argument fields are recorded first and then checked.
        RecordNameChange(CheckRoutineName(TextOf(nameField), TextOf(returnTypeBox)));
        tellModified = false;
    } else if (control == throwsField) {
        NormaliseFieldText(throwsField);
        // A difference in case alone is not a change. The event is declared again only when the
        // list passes its check.
        if (QX_StrICmp(TextOf(throwsField).c_str(), committedThrows.c_str()) != 0) {
            RecordThrowsChange();
            if (CheckThrows() && routineMode == QXWS_ROUTINE_EVENT) ApplyEventDeclaration();
        }
        tellModified = false;
    } else if (int row = RowOf(control, &PrototypeRow::passBy); row >= 0) {
        RecordPassByChange(row);
        tellModified = false;
    } else if (int typeRow = RowOf(control, &PrototypeRow::type); typeRow >= 0) {
        NormaliseFieldText(rows[typeRow].type);
        RecordArgumentTypeChange(typeRow);
        CheckArgumentType(typeRow);
        tellModified = false;
    } else if (int nameRow = RowOf(control, &PrototypeRow::name); nameRow >= 0) {
        NormaliseFieldText(rows[nameRow].name);
        RecordArgumentNameChange(nameRow);
        CheckArgumentName(nameRow);
        ApplyDeclaration();
    }
    // Reached with tellModified still set for an argument name or a control that is none of the
    // fields above.
    if (tellModified && modified) BroadcastModified();
    return 1;
}

LONG CQXWS_PrototypeView::OnSelectionMade(HWND comboBox) {
    if (comboBox == nullptr) return 0;
    if (comboBox == accessBox) return RecordAccessChange();
    if (comboBox == eventIdBox) return OnEventIdSelected();
    if (int row = RowOf(comboBox, &PrototypeRow::passBy); row >= 0) return RecordPassByChange(row);
    // Negative when the box is no row's type box; unless it is the return type box, the
    // notification is then left unhandled.
    const int typeRow = RowOf(comboBox, &PrototypeRow::type);
    if (comboBox != returnTypeBox && typeRow < 0) return 0;
    const LRESULT selected = SendMessageA(comboBox, CB_GETCURSEL, 0, 0);
    // No selection gives -1, and the box keeps the text it has.
    const LRESULT length = selected < 0 ? -1 : SendMessageA(comboBox, CB_GETLBTEXTLEN, selected, 0);
    if (length >= 0) {
        std::string item(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(comboBox, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<size_t>(length));
        // CBN_SELENDOK can arrive before the box shows the new choice, so the item's text is put
        // in by hand for the Record methods to read.
        SetText(comboBox, item);
    }
    return comboBox == returnTypeBox ? RecordReturnTypeChange() : RecordArgumentTypeChange(typeRow);
}

// Choosing an event id gives the event that id's arguments (disabled: they are the id's) and a
// long return value; choosing "(None)" gives the rows and the return type back to the person.
// It is one undo step. The rows' deletes are recorded only when the rows are replaced.
LONG CQXWS_PrototypeView::OnEventIdSelected() {
    const std::string chosen = TextOf(eventIdBox);
    // The same id, compared without case, changes nothing and leaves the arguments alone.
    if (QX_StrICmp(chosen.c_str(), committedEventId.c_str()) == 0) return 1;
    // Holds back painting while rows are destroyed and made. There must be no return between here
    // and the line that turns it on again.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    BeginEventIdChange();
    if (IsNone(chosen)) {
        EnableWindow(returnTypeBox, TRUE);
        EnableRows(TRUE);
        // A locked declaration keeps its Throws field disabled even without an event id.
        if (!declarationLocked) EnableWindow(throwsField, TRUE);
    } else {
        // Recorded from the last row to the first, so each index is right with the later rows
        // already gone: 2, 1, 0 for three rows. It comes before DestroyRows because the texts are
        // read from the controls.
        for (int row = argumentCount - 1; row >= 0; --row)
            RecordArgumentDelete(row, TextOf(rows[row].name).substr(0, kTypeTextLimit),
                                 TextOf(rows[row].type).substr(0, kTypeTextLimit), Selection(rows[row].passBy));
        DestroyRows();
        ClassTableRecord* table = context->ClassTable;
        const QXVM_RoutineArgList* list = QXVM_GetRoutineArgList(table, chosen.c_str());
        // Index -1 asks for the number of arguments.
        const LONG count = QXVM_GetRoutineArgument(list, -1, nullptr, nullptr, nullptr);
        if (count <= 0) {
            for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_HIDE);
            tailShiftPending = TRUE;
        }
        // Stops early when AddParameter refuses a row, so the values below go into a row that was
        // really made.
        for (LONG at = 0; at < count && AddParameter({.record = true, .layout = true}) != 0; ++at) {
            const int row = argumentCount - 1;
            const char* name = nullptr;
            TypeId type = 0;
            DWORD pass = 0;
            QXVM_GetRoutineArgument(list, at, &name, &type, &pass);
            const char* typeName = QXVM_GetTypeName(table, type);
            SetText(rows[row].type, typeName != nullptr ? typeName : "");
            SetText(rows[row].name, name != nullptr ? name : "");
            // A pass kind without a list entry falls back to the first one.
            const int passIndex = QXWS_PassIndexOfKind(pass);
            SendMessageA(rows[row].passBy, CB_SETCURSEL, passIndex < 0 ? 0 : passIndex, 0);
            SetRowEnabled(row, FALSE);
            // AddParameter recorded the row with its starting values, so the three values set here
            // need records of their own.
            RecordPassByChange(row);
            RecordArgumentTypeChange(row);
            RecordArgumentNameChange(row);
        }
        SetText(returnTypeBox, "long");
        EnableWindow(returnTypeBox, FALSE);
        RecordReturnTypeChange();
        // Updated after the record is made, so that RecordReturnTypeChange still finds the earlier
        // committed type.
        committedReturnType = TextOf(returnTypeBox);
        EnableWindow(throwsField, FALSE);
    }
    EndEventIdChange();
    if (routineIndex != QXWS_NO_ROUTINE && scriptView != nullptr) {
        // A copy keeps changed.Text valid during OpenScript, even if committedName is changed by
        // it.
        const std::string name = committedName;
        EntryLocation changed{};
        changed.ClassId = routineClass;
        changed.RoutineNumber = routineIndex;
        changed.RoutineKind = routineMode == QXWS_ROUTINE_EVENT ? QXWS_ENTRY_EVENT
                              : declarationKind == QXWS_DECL_GLOBAL_FUNCTION ? QXWS_ENTRY_GLOBAL_FUNCTION
                                                                             : QXWS_ENTRY_OBJECT_FUNCTION;
        changed.Text = name.c_str();
        changed.ViewCode = "WSS";
        changed.PainterKindCode = objectKind;
        changed.DeclarationKind = declarationKind;
        changed.EventListFlag = 1;
        scriptView->OpenScript(&changed);
    }
    BroadcastModified();
    ApplyDeclaration();
    ReadArgumentRows(FALSE);
    ApplyEventDeclaration();
    QXWS_LayoutPrototypeView();
    FocusField(eventIdBox);
    // Turning redraw on does not repaint what was held back, so RedrawAll has to follow.
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawAll();
    return 1;
}
