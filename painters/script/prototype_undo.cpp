// The undo records of the prototype pane, its recorders and what Undo and Redo write back.
#include "painters/script/prototype_undo.h"

#include <optional>

#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_view.h"
#include "platform/qxdev/layout_manager.h"
#include "resources/prototype_strings.h"

namespace {

// Makes the pane's edits undoable. The recorders for texts and selections compare a control with
// its committed value and fill a change record with the old and new values; RecordChange then adds
// an undo unit, announces the modification and, if asked, applies the declaration. The unit later
// finds the pane through LiveView and has UndoChange or RedoChange write one side of the record
// back, while row changes add or remove whole rows. The committed values are the shared state:
// write-back sets them with the controls, so that the next comparison starts from what the pane
// shows.
UINT FormatIdOf(DWORD kind) {
    return kind == QXWS_CHANGE_THROWS ? QXWS_IDS_EXCEPTION_CHANGE : QXWS_IDS_ACCESS_CHANGE + (kind - QXWS_CHANGE_ACCESS);
}

bool Differs(const std::string& a, const std::string& b) { return QX_StrICmp(a.c_str(), b.c_str()) != 0; }

// The control's text when it differs from the committed text (ignoring case), which then
// becomes it, the former committed text going to *former; none when they are equal.
std::optional<std::string> TakeChangedText(HWND control, std::string& committed, std::string* former) {
    std::string text = CQXWS_PrototypeView::TextOf(control);
    // Retyping Amount as amount therefore records nothing, and the committed text stays Amount.
    if (!Differs(text, committed)) return std::nullopt;
    *former = committed;
    committed = text;
    return text;
}

}  // namespace

std::string QXWS_PrototypeChangeDescription(DWORD routineMode, DWORD kind) {
    const std::string prefix = QXWS_LoadStaticString(routineMode == QXWS_ROUTINE_EVENT ? QXWS_IDS_EVENT_PREFIX : QXWS_IDS_FUNCTION_PREFIX);
    // The strings for the kinds follow one another from QXWS_IDS_ACCESS_CHANGE in the order of the
    // kinds, so a kind two above QXWS_CHANGE_ACCESS takes the string two above it. Only the throws
    // change has an id outside that run, and a new kind needs its string at the matching place.
    const std::string format = QXWS_LoadStaticString(FormatIdOf(kind));
    char text[600] = {};
    wsprintfA(text, format.c_str(), prefix.c_str());
    return text;
}

// The record keeps the site itself, so that LiveView can reach the layout manager without going
// through a pane that may no longer exist.
CQXWS_PrototypeChange::CQXWS_PrototypeChange(IQXWS_ServiceContainer* container) : site(container) {
    bus = QueryServiceAs<IQXWS_NotifyBus>(container, IID_IQXWS_NotifyBus);
}

// A unit can outlive the pane it was recorded in, so the layout manager is asked whether it still
// holds the script view before the pane is touched. Without a layout manager holds stays FALSE and
// the pane counts as gone.
CQXWS_PrototypeView* CQXWS_PrototypeUndoUnit::LiveView() const {
    BOOL holds = FALSE;
    if (auto layout = QueryServiceAs<IQXWS_LayoutManager>(change->site.Get(), IID_IQXWS_LayoutManager))
        layout->HoldsView(change->scriptView != nullptr ? static_cast<IQXWS_View*>(change->scriptView) : nullptr, &holds);
    // The order matters, since the serial is read through the view pointer. A unit recorded at
    // serial 7 is refused once the pane is at serial 8, because its rows and texts belong to
    // another declaration.
    if (!holds || change->view == nullptr || change->view->DeclarationSerial() != change->serial) return nullptr;
    return change->view;
}

// Writing the values back sets modified and applies the declaration, so that the class follows
// what the fields show.
HRESULT CQXWS_PrototypeUndoUnit::Undo() {
    CQXWS_PrototypeView* view = LiveView();
    // The failure comes before anything is written, so a refused unit leaves the fields and the
    // class as they are.
    if (view == nullptr) return E_FAIL;
    view->UndoChange(*change);
    view->modified = TRUE;
    view->ApplyDeclaration();
    return S_OK;
}

HRESULT CQXWS_PrototypeUndoUnit::Redo() {
    // The pane is looked up anew, since it may have closed or changed its declaration after the
    // Undo.
    CQXWS_PrototypeView* view = LiveView();
    if (view == nullptr) return E_FAIL;
    view->RedoChange(*change);
    view->modified = TRUE;
    view->ApplyDeclaration();
    return S_OK;
}

HRESULT CQXWS_PrototypeUndoUnit::GetDescription(IQXVM_String** description) {
    if (description == nullptr) return E_POINTER;
    const DWORD mode = change->view != nullptr ? change->view->routineMode : QXWS_ROUTINE_FUNCTION;
    return QXVM_NewString(QXWS_PrototypeChangeDescription(mode, change->kind).c_str(), description);
}

// The recorders.

// The unit takes a copy of the filled record; without memory for one nothing is recorded.
void CQXWS_PrototypeView::AddChangeUnit(const CQXWS_PrototypeChange& filled) {
    std::unique_ptr<CQXWS_PrototypeChange> change(new CQXWS_PrototypeChange(filled));
    if (change == nullptr) return;
    change->view = this;
    change->scriptView = scriptView;
    // This stamp is what LiveView later compares with the pane's serial.
    change->serial = declarationSerial;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    // The unit takes over the record here, so change is empty afterwards and must not be used.
    if (FAILED(QXWS_MakeUndoUnit<CQXWS_PrototypeUndoUnit>(&unit, std::move(change)))) return;
    // Without an undo manager the edit still goes ahead; it just cannot be undone.
    if (auto manager = QueryServiceAs<IQXWS_UndoManager>(site.Get(), IID_IQXWS_UndoManager)) manager->Add(unit.Get());
}

// The unit is added before the declaration is applied, so it carries the serial that held when the
// edit was made. With apply FALSE the modification is still recorded and announced, but setting
// modified and applying are left to the caller.
void CQXWS_PrototypeView::RecordChange(const CQXWS_PrototypeChange& change, BOOL apply) {
    AddChangeUnit(change);
    BroadcastModified();
    if (apply) {
        modified = TRUE;
        ApplyDeclaration();
    }
}

LONG CQXWS_PrototypeView::RecordAccessChange() {
    const DWORD selected = Selection(accessBox);
    // Choosing the same entry again ends here, so it leaves no empty step in the undo list.
    if (selected == committedAccess) return 1;
    CQXWS_PrototypeChange change(site.Get());
    change.kind = QXWS_CHANGE_ACCESS;
    change.oldAccess = committedAccess;
    change.newAccess = selected;
    RecordChange(change, TRUE);
    return 1;
}

LONG CQXWS_PrototypeView::RecordReturnTypeChange() {
    CQXWS_PrototypeChange change(site.Get());
    // The committed text is already the new one when this returns, so RecordChange applies the
    // declaration with the new type in place.
    std::optional<std::string> text = TakeChangedText(returnTypeBox, committedReturnType, &change.oldReturnType);
    if (!text) return 1;
    change.kind = QXWS_CHANGE_RETURN_TYPE;
    change.newReturnType = *text;
    RecordChange(change, TRUE);
    return 1;
}

LONG CQXWS_PrototypeView::RecordNameChange(BOOL apply) {
    CQXWS_PrototypeChange change(site.Get());
    std::optional<std::string> text = TakeChangedText(nameField, committedName, &change.oldText);
    if (!text) return 1;
    change.kind = QXWS_CHANGE_NAME;
    change.newText = *text;
    // Set here as well because RecordChange sets it only when it applies; with apply FALSE the
    // name would otherwise count as unmodified.
    modified = TRUE;
    RecordChange(change, apply);
    return 1;
}

LONG CQXWS_PrototypeView::RecordPassByChange(int row) {
    const DWORD selected = Selection(rows[row].passBy);
    if (selected == rows[row].committedPass) return 1;
    CQXWS_PrototypeChange change(site.Get());
    change.kind = QXWS_CHANGE_PASS_BY;
    change.oldPassBy = rows[row].committedPass;
    change.newPassBy = selected;
    change.row = row;
    // The flag and the row number mark which row is being committed for as long as RecordChange
    // runs. The flag is taken down afterwards, while commitPassRow keeps its last number and means
    // nothing without it.
    commitPassRowFlag = TRUE;
    commitPassRow = row;
    RecordChange(change, TRUE);
    commitPassRowFlag = FALSE;
    // Moved only after the declaration is applied, so during the apply committedPass still holds
    // the former value. The type and name recorders differ: their committed text changes first.
    rows[row].committedPass = selected;
    return 1;
}

LONG CQXWS_PrototypeView::RecordArgumentTypeChange(int row) {
    CQXWS_PrototypeChange change(site.Get());
    std::optional<std::string> text = TakeChangedText(rows[row].type, rows[row].committedType, &change.oldArgumentType);
    if (!text) return 1;
    change.kind = QXWS_CHANGE_ARGUMENT_TYPE;
    change.row = row;
    change.newArgumentType = *text;
    commitTypeRowFlag = TRUE;
    commitTypeRow = row;
    RecordChange(change, TRUE);
    commitTypeRowFlag = FALSE;
    return 1;
}

LONG CQXWS_PrototypeView::RecordArgumentNameChange(int row) {
    CQXWS_PrototypeChange change(site.Get());
    std::optional<std::string> text = TakeChangedText(rows[row].name, rows[row].committedName, &change.oldArgumentName);
    if (!text) return 1;
    change.kind = QXWS_CHANGE_ARGUMENT_NAME;
    change.row = row;
    change.newArgumentName = *text;
    // Taken down before RecordChange, so that the declaration is applied with the flag already
    // cleared. An unchanged name returns earlier and leaves the flag as it was.
    addingArgument = FALSE;
    RecordChange(change, TRUE);
    return 1;
}

LONG CQXWS_PrototypeView::OnExternalClicked(HWND control) {
    // The 0 tells the caller that the click was not on the External box.
    if (control == nullptr || control != externalBox) return 0;
    CQXWS_PrototypeChange change(site.Get());
    change.kind = QXWS_CHANGE_EXTERNAL;
    // Only the state after the click is kept, since a check box has just one other state for Undo
    // to return to.
    change.external = SendMessageA(externalBox, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    RecordChange(change, TRUE);
    return 1;
}

// The values come from the row's committed fields, which must therefore be filled before the call.
// Redo uses them to fill the row it brings back; kind tells whether that row goes to the end or to
// its recorded place.
LONG CQXWS_PrototypeView::RecordArgumentAdd(int row, DWORD kind) {
    CQXWS_PrototypeChange change(site.Get());
    change.kind = kind;
    change.row = row;
    change.newPassBy = rows[row].committedPass;
    change.newArgumentType = rows[row].committedType;
    change.newArgumentName = rows[row].committedName;
    RecordChange(change, TRUE);
    return 1;
}

// The caller hands over the deleted row's values, so the row need not exist any more. They go into
// the new fields although they are old, because RestoreRow reads the new fields whichever way it
// goes.
LONG CQXWS_PrototypeView::RecordArgumentDelete(int row, const std::string& name, const std::string& type, DWORD passBy) {
    CQXWS_PrototypeChange change(site.Get());
    change.kind = QXWS_CHANGE_DELETE_ARGUMENT;
    change.row = row;
    change.newPassBy = passBy;
    change.newArgumentType = type;
    change.newArgumentName = name;
    RecordChange(change, TRUE);
    return 1;
}

LONG CQXWS_PrototypeView::RecordThrowsChange() {
    CQXWS_PrototypeChange change(site.Get());
    // The throws text shares oldText and newText with the routine's name; the kind alone tells the
    // two apart.
    std::optional<std::string> text = TakeChangedText(throwsField, committedThrows, &change.oldText);
    if (!text) return 1;
    change.kind = QXWS_CHANGE_THROWS;
    change.newText = *text;
    modified = TRUE;
    RecordChange(change, TRUE);
    return 1;
}

// The event id change opens a group that the changes of the event id selection join.
LONG CQXWS_PrototypeView::BeginEventIdChange() {
    // The description titles the whole group. Each call needs a matching EndEventIdChange, or
    // later changes would go on joining the group.
    CQX_StringPtr title = QX_MakeString(QXWS_PrototypeChangeDescription(routineMode, QXWS_CHANGE_EVENT_ID));
    if (auto manager = QueryServiceAs<IQXWS_UndoManager>(site.Get(), IID_IQXWS_UndoManager)) manager->BeginGroup(title.Get());
    CQXWS_PrototypeChange change(site.Get());
    change.kind = QXWS_CHANGE_EVENT_ID;
    change.oldEventId = committedEventId;
    // Cut to the limit before it is committed and recorded, so that both hold the same text;
    // WriteBack cuts in the same way.
    committedEventId = TextOf(eventIdBox).substr(0, kTypeTextLimit);
    change.newEventId = committedEventId;
    // Added directly and not through RecordChange, so nothing is announced or applied at this
    // point.
    AddChangeUnit(change);
    return 1;
}

LONG CQXWS_PrototypeView::EndEventIdChange() {
    if (auto manager = QueryServiceAs<IQXWS_UndoManager>(site.Get(), IID_IQXWS_UndoManager)) manager->EndGroup();
    return 1;
}

std::string CQXWS_PrototypeView::ChangePrefix() const {
    return QXWS_LoadStaticString(routineMode == QXWS_ROUTINE_EVENT ? QXWS_IDS_EVENT_PREFIX : QXWS_IDS_FUNCTION_PREFIX);
}

// Undo and Redo: old or new values into the controls and the committed values. One writer
// serves both directions: "values" are the old ones for Undo and the new ones for Redo.
namespace {

// The strings are references into the change record, so a ChangeValues is good only while that
// record lives; it is built for a single WriteBack call.
struct ChangeValues {
    DWORD access;
    const std::string& returnType;
    const std::string& text;
    DWORD passBy;
    const std::string& argumentType;
    const std::string& argumentName;
    const std::string& eventId;
};

void WriteBack(CQXWS_PrototypeView& view, const CQXWS_PrototypeChange& change, const ChangeValues& values, bool undo) {
    // Meaningful only for the argument kinds; the others leave it unused.
    const int row = change.row;
    switch (change.kind) {
    case QXWS_CHANGE_ACCESS:
        // CB_SETCURSEL sends the parent no selection notice, so writing back does not look like a
        // new choice by the user.
        SendMessageA(view.accessBox, CB_SETCURSEL, values.access, 0);
        view.committedAccess = values.access;
        break;
    case QXWS_CHANGE_RETURN_TYPE:
        view.committedReturnType = values.returnType;
        CQXWS_PrototypeView::SetText(view.returnTypeBox, values.returnType);
        break;
    case QXWS_CHANGE_NAME:
        view.committedName = values.text;
        CQXWS_PrototypeView::SetText(view.nameField, values.text);
        break;
    case QXWS_CHANGE_PASS_BY:
        SendMessageA(view.rows[row].passBy, CB_SETCURSEL, values.passBy, 0);
        view.rows[row].committedPass = values.passBy;
        break;
    case QXWS_CHANGE_ARGUMENT_TYPE:
        view.rows[row].committedType = values.argumentType;
        CQXWS_PrototypeView::SetText(view.rows[row].type, values.argumentType);
        break;
    case QXWS_CHANGE_ARGUMENT_NAME:
        view.rows[row].committedName = values.argumentName;
        CQXWS_PrototypeView::SetText(view.rows[row].name, values.argumentName);
        break;
    case QXWS_CHANGE_EXTERNAL: {
        // A click that checked the box is stored as 1: Undo clears the box and Redo checks it
        // again.
        const bool checked = undo ? change.external == 0 : change.external != 0;
        SendMessageA(view.externalBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    }
    case QXWS_CHANGE_EVENT_ID:
        // The -1 searches the whole list from its start, and the first entry beginning with the
        // text is taken. When none does, the selection stays, which is why the committed id is
        // read back from the box and not copied from the record.
        SendMessageA(view.eventIdBox, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(values.eventId.c_str()));
        view.committedEventId = CQXWS_PrototypeView::TextOf(view.eventIdBox).substr(0, kTypeTextLimit);
        // Only the none entry leaves the return type open to editing, and ArgumentTypesEditable
        // follows this box, so the argument commands change with it.
        EnableWindow(view.returnTypeBox, QX_StrICmp(view.committedEventId.c_str(), kNoneText) == 0);
        break;
    case QXWS_CHANGE_THROWS:
        view.committedThrows = values.text;
        CQXWS_PrototypeView::SetText(view.throwsField, values.text);
        break;
    }
}

// The row changes: an added or inserted row goes on Undo and comes back on Redo, a deleted one
// the other way round.
void RestoreRow(CQXWS_PrototypeView& view, const CQXWS_PrototypeChange& change, bool undo) {
    // The two conditions must differ for a row to go. Undoing an addition gives false and true, so
    // the row is removed; undoing a deletion gives true and true, so it comes back; redoing a
    // deletion gives true and false, so it goes again.
    const bool removes = (change.kind == QXWS_CHANGE_DELETE_ARGUMENT) != undo;
    if (removes) {
        view.DeleteParameter(change.row, FALSE);
        return;
    }
    int row = change.row;
    if (change.kind == QXWS_CHANGE_ADD_ARGUMENT) {
        if (view.AddParameter({.layout = true}) == 0) return;
        // An added row always returns at the end, so its index comes from the new count: with
        // three arguments after the call it is row 2. Inserted and deleted rows return at their
        // recorded place. A 0 from either call means that no row was made, and there is nothing to
        // fill.
        row = view.argumentCount - 1;
    } else if (view.InsertParameter(change.row, FALSE) == 0) {
        return;
    }
    view.SetRowValues(row, change.newPassBy, change.newArgumentType, change.newArgumentName);
    // An added row takes input only while the event id is none, the same rule that WriteBack keeps
    // for the return type box.
    if (change.kind == QXWS_CHANGE_ADD_ARGUMENT)
        view.SetRowEnabled(row, QX_StrICmp(view.committedEventId.c_str(), kNoneText) == 0);
}

// A kind that adds or removes rows must be listed here; otherwise it would reach WriteBack, whose
// switch has no case for it, and Undo would change nothing.
bool ChangesRows(DWORD kind) {
    return kind == QXWS_CHANGE_ADD_ARGUMENT || kind == QXWS_CHANGE_INSERT_ARGUMENT || kind == QXWS_CHANGE_DELETE_ARGUMENT;
}

}  // namespace

void CQXWS_PrototypeView::UndoChange(const CQXWS_PrototypeChange& change) {
    if (ChangesRows(change.kind)) return RestoreRow(*this, change, true);
    // The values are matched to ChangeValues by position. Several neighbours have the same type,
    // so two in the wrong order would still compile and put a text into the wrong field.
    WriteBack(*this, change,
              {change.oldAccess, change.oldReturnType, change.oldText, change.oldPassBy, change.oldArgumentType,
               change.oldArgumentName, change.oldEventId},
              true);
}

void CQXWS_PrototypeView::RedoChange(const CQXWS_PrototypeChange& change) {
    if (ChangesRows(change.kind)) return RestoreRow(*this, change, false);
    WriteBack(*this, change,
              {change.newAccess, change.newReturnType, change.newText, change.newPassBy, change.newArgumentType,
               change.newArgumentName, change.newEventId},
              false);
}
