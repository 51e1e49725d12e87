// The declaration's state: a new function or event declaration started from the painter's
// Insert menu or the pane, and the pane emptied when its routine is gone. The kind of a new
// routine follows the painter: an object function or event of a window, user object,
// application, menu or form painter, a global function without one.
#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/argument_blocks.h"
#include "painters/script/declaration_token.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_view.h"
#include "resources/prototype_strings.h"

namespace {

// Indexed by the controls painter's kind; slot 0 only fills the place of no painter. A window
// painter, kind 2, gives 1013.
constexpr DWORD kObjectKindOfPainter[] = {0, 1024, 1013, 1027, 1012, 1014};

// The controls painter's kind (1 user object, 2 window, 3 form, 4 application, 5 menu); 0 when
// the site has none (the function painter).
UINT ControlsPainterKind(IQXWS_ServiceContainer* site) {
    auto service = QueryServiceAs<IUnknown>(site, IID_IQXWS_ControlPainter);
    return service ? CQXWS_ControlPainter::FromService(service.Get())->PainterKind : 0;
}

DWORD EventKindOfPainter(UINT painterKind) {
    switch (painterKind) {
    case 1: return QXWS_DECL_USER_OBJECT_EVENT;
    case 4: return QXWS_DECL_APPLICATION_EVENT;
    case 5: return QXWS_DECL_MENU_EVENT;
    default: return QXWS_DECL_WINDOW_EVENT;
    }
}

}  // namespace

// With routineIndex cleared first, the ApplyDeclaration inside NewDeclaration finds no routine and
// writes nothing of the one shown, unless that is itself a new declaration. Kind 0 starts an
// event, 1 or 2 a function; another kind only shows the view.
void CQXWS_PrototypeView::NewDeclarationOfKind(const NewEntryRequest* request) {
    if (request == nullptr) return;
    routineIndex = QXWS_NO_ROUTINE;
    if (scriptView != nullptr) scriptView->ShowPrototypeView();
    if (request->RoutineKind == 0) NewDeclaration(QXWS_CMD_NEW_EVENT);
    else if (request->RoutineKind == 1 || request->RoutineKind == 2) NewDeclaration(QXWS_CMD_NEW_FUNCTION);
}

// The present declaration is applied first, and the new one is not started if that fails.
// keepScript leaves the script view untold, for a caller that has already started the script
// itself.
void CQXWS_PrototypeView::NewDeclaration(UINT command, BOOL keepScript) {
    if (nameField == nullptr || (scriptView != nullptr && scriptView->IsWSV()) || !ApplyDeclaration()) return;
    const UINT painterKind = ControlsPainterKind(site.Get());
    const bool function = command == QXWS_CMD_NEW_FUNCTION;
    // The function painter's menu has no New Event: an event needs the controls painter's kind.
    if (!function && painterKind == 0) return;
    // Set after the last early return, so no return leaves it on; it stays TRUE until the controls
    // hold their blank values.
    resetting = TRUE;
    objectKind = 0;
    modified = eventNameAccepted = declarationLocked = FALSE;
    routineMode = function ? QXWS_ROUTINE_FUNCTION : QXWS_ROUTINE_EVENT;
    if (function) {
        declarationKind = painterKind != 0 ? QXWS_DECL_OBJECT_FUNCTION : QXWS_DECL_GLOBAL_FUNCTION;
        if (painterKind >= 1 && painterKind <= 5) objectKind = kObjectKindOfPainter[painterKind];
    } else {
        declarationKind = EventKindOfPainter(painterKind);
    }
    committedName.clear();
    NewDeclarationRequest told{routineMode, declarationKind, objectKind, 1};
    if (scriptView != nullptr && !keepScript) scriptView->OnNewDeclaration(&told);
    NextDeclaration();
    newDeclaration = TRUE;
    declarationLoaded = FALSE;
    routineIndex = QXWS_NO_ROUTINE;
    // The group is kept but the class emptied; PrepareFunctionClass fills it in when the function
    // is compiled.
    if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) routineClass = QXVM_MakeTypeId(QXVM_GroupWord(routineClass), QXVM_CLASS_NONE);
    // With these empty, the default return type and the typed name count as changed, and
    // CheckDeclaration runs their rules on them: "integer" against "" is a difference.
    validatedReturnType.clear();
    appliedName.clear();
    validatedName.clear();
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    EnableWindow(accessBox, TRUE);
    SendMessageA(accessBox, CB_SETCURSEL, 0, 0);
    committedAccess = 0;
    EnableWindow(nameField, TRUE);
    SetText(nameField, "");
    EnableWindow(returnTypeBox, TRUE);
    committedReturnType = function ? "integer" : kNoneText;
    SetText(returnTypeBox, committedReturnType);
    DestroyRows();
    if (committedArgumentBlock != nullptr) committedArgumentBlock->Count = 0;
    AddParameter({});
    // DestroyRows has just emptied the list, so the added row is row 0. While its name is empty it
    // is left out of the signature search and of an event's prototype.
    SetRowValues(0, 0, "integer", "");
    SetRowEnabled(0, TRUE);
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, showLabels ? SW_SHOW : SW_HIDE);
    EnableWindow(throwsField, TRUE);
    for (HWND control : {throwsLabel, throwsField}) ShowWindow(control, SW_SHOW);
    if (function) {
        if (scriptView != nullptr && declarationKind == QXWS_DECL_OBJECT_FUNCTION) scriptView->GetCurrentClass(&routineClass);
        SetText(nameLabel, QXWS_LoadStaticString(QXWS_IDS_FUNCTION_NAME_LABEL));
        for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox}) ShowWindow(control, SW_HIDE);
        // With a controls painter the path is just "*"; a global function keeps its libraryPath,
        // under which its group and name are looked up, and has no access to choose.
        if (painterKind != 0) libraryPath.assign(1, '*');
        else EnableWindow(accessBox, FALSE);
    } else {
        if (scriptView != nullptr) scriptView->GetCurrentClass(&routineClass);
        SetText(nameLabel, QXWS_LoadStaticString(QXWS_IDS_EVENT_NAME_LABEL));
        EnableWindow(accessBox, FALSE);
        SendMessageA(externalBox, BM_SETCHECK, BST_UNCHECKED, 0);
        EnableWindow(eventIdBox, TRUE);
        SendMessageA(eventIdBox, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kNoneText));
        committedEventId = kNoneText;
        for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox}) ShowWindow(control, SW_SHOW);
    }
    ReadArgumentRows(TRUE);
    committedThrows.clear();
    validatedThrows.clear();
    SetText(throwsField, "");
    QXWS_LayoutPrototypeView();
    FocusDeclarationStart();
    resetting = FALSE;
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawAll();
}

// Applies the declaration shown, puts the descriptor's into the fields and applies that as well;
// the answer is the second apply's. FALSE also comes when the first one fails, and then the
// descriptor is not used at all.
BOOL CQXWS_PrototypeView::FillFromDescriptor(const DeclarationDescriptor* descriptor) {
    if (descriptor == nullptr || nameField == nullptr || !ApplyDeclaration()) return FALSE;
    filling = TRUE;
    NextDeclaration();
    DestroyRows();
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_HIDE);
    const DWORD count = descriptor->Arguments != nullptr ? descriptor->Arguments->Count : 0;
    while (ArgumentBlockCapacity(argumentBlock) < count && AllocArgumentBlocks(TRUE)) {
    }
    for (DWORD at = 0; at < count && AddParameter({}) != 0; ++at) {
        const ArgumentDisplayEntry& entry = descriptor->Arguments->Entries()[at];
        const int row = argumentCount - 1;
        SetRowValues(row, entry.Mode <= 2 ? entry.Mode : Selection(rows[row].passBy), entry.TypeName, entry.Name);
    }
    if (argumentCount > 0 && showLabels)
        for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_SHOW);
    // Committed at once, so the apply below finds the arguments unchanged and does not ask about
    // regenerating.
    ReadArgumentRows(TRUE);
    committedName = descriptor->Name != nullptr ? descriptor->Name : "";
    SetText(nameField, committedName);
    // The "void" rule of the pane: a type is none when it is empty or "void", not when it only
    // contains the word.
    const std::string returns = descriptor->ReturnType != nullptr ? descriptor->ReturnType : "";
    committedReturnType = QXWS_IsVoidType(returns.c_str()) ? kNoneText : returns;
    SetText(returnTypeBox, committedReturnType);
    committedThrows = descriptor->Throws != nullptr ? descriptor->Throws : "";
    SetText(throwsField, committedThrows);
    // The box and committedAccess change together, so the apply sees no new access; a value above
    // 2 leaves both alone.
    if (descriptor->Access <= 2) {
        SendMessageA(accessBox, CB_SETCURSEL, descriptor->Access, 0);
        committedAccess = descriptor->Access;
    }
    const bool function = descriptor->RoutineKind != 0;
    if (function) {
        for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox}) ShowWindow(control, SW_HIDE);
    } else {
        SendMessageA(externalBox, BM_SETCHECK, descriptor->External ? BST_CHECKED : BST_UNCHECKED, 0);
        for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox}) ShowWindow(control, SW_SHOW);
        const std::string eventId = descriptor->EventId != nullptr && descriptor->EventId[0] != '\0' ? descriptor->EventId : kNoneText;
        // CB_SELECTSTRING searches from the start of the list for an entry that begins with the
        // text, so the id is read back from the box to hold what was really selected.
        SendMessageA(eventIdBox, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(eventId.c_str()));
        committedEventId = TextOf(eventIdBox);
        // Only an event without an id lets its arguments and return type be edited. The box's
        // state also counts in ApplyDeclaration, which writes nothing while it is disabled unless
        // the declaration is new.
        const BOOL free = QX_StrICmp(committedEventId.c_str(), kNoneText) == 0 ? TRUE : FALSE;
        EnableRows(free);
        EnableWindow(returnTypeBox, free);
    }
    EnableWindow(nameField, TRUE);
    QXWS_LayoutPrototypeView();
    routineMode = function ? QXWS_ROUTINE_FUNCTION : QXWS_ROUTINE_EVENT;
    const BOOL applied = ApplyDeclaration();
    filling = FALSE;
    return applied;
}

// A global function keeps its fields. The number is dropped even when the controls do not exist
// yet, so the view no longer refers to a routine that is gone.
void CQXWS_PrototypeView::ClearDeclaration() {
    if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) return;
    routineIndex = QXWS_NO_ROUTINE;
    if (nameField == nullptr) return;
    NextDeclaration();
    EnableWindow(accessBox, FALSE);
    SendMessageA(accessBox, CB_SETCURSEL, 0, 0);
    EnableWindow(nameField, FALSE);
    SetText(nameField, "");
    EnableWindow(returnTypeBox, FALSE);
    SetText(returnTypeBox, "integer");
    DestroyRows();
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_HIDE);
    EnableWindow(externalBox, FALSE);
    EnableWindow(eventIdBox, FALSE);
    QXWS_LayoutPrototypeView();
}

// While attached is set, ApplyEventDeclaration writes nothing for an existing event and only tells
// the listeners, then clears it. The disabled name field of a global function keeps
// CheckDeclaration from judging its name.
void CQXWS_PrototypeView::AttachClass(TypeId classId, BOOL alsoObject) {
    routineClass = classId;
    attached = TRUE;
    modified = FALSE;
    if (alsoObject) objectClass = classId;
    if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) EnableWindow(nameField, FALSE);
}

// Null means a refused list, with the warning already shown; an empty list gives an empty string.
// The text checked is the one last committed, not the field's, and the pointer goes into
// committedThrows and lasts until that changes.
const char* CQXWS_PrototypeView::GetCheckedThrowsText() { return CheckThrows() ? committedThrows.c_str() : nullptr; }

void CQXWS_PrototypeView::BeginBlankDeclaration() {
    NewDeclaration(routineMode == QXWS_ROUTINE_FUNCTION ? QXWS_CMD_NEW_FUNCTION : QXWS_CMD_NEW_EVENT, TRUE);
}

// The script is started first and BeginBlankDeclaration follows with keepScript set, so
// NewDeclaration does not announce the new declaration to the script view again. The answer is 1
// with or without a script view.
LONG CQXWS_PrototypeView::DuplicateDeclaration() {
    if (scriptView == nullptr) return 1;
    const NewScriptRequest request{scriptView->scriptMode, scriptView->GetObjectKind(), scriptView->auxiliaryValue, 0};
    scriptView->NewUntitledScript(&request);
    BeginBlankDeclaration();
    return 1;
}
