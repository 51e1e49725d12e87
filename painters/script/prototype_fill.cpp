// Reading a routine's declaration into the prototype pane, and the function and event modes
// that decide which controls take input.
#include "painters/script/prototype_view.h"

#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/argument_blocks.h"
#include "painters/script/script_view.h"
#include "painters/script/declaration_token.h"
#include "platform/qxlib/qxlib.h"
#include "resources/prototype_strings.h"

namespace {


// The names of the thrown classes joined by ","; a class without a name is left out.
std::string ThrownClasses(ClassTableRecord* table, TypeId classId, WORD routine) {
    WORD* words = nullptr;
    DWORD count = 0;
    WORD group = 0;
    std::string joined;
    if (QXVM_ClassOp2589(table, classId, routine, &words, &count, &group) && words != nullptr) {
        for (DWORD at = 0; at < count; ++at) {
            // The list holds class words alone; the one group returned beside them completes each
            // into a full type id.
            const char* name = QXVM_GetClassName(table, QXVM_MakeTypeId(group, words[at]));
            if (name == nullptr || name[0] == '\0') continue;
            // The comma goes in front of a name that follows another, not behind each name, so a
            // skipped class leaves no gap: "a", an empty name and "b" give "a,b".
            if (!joined.empty()) joined += ',';
            joined += name;
        }
    }
    // Freed outside the test, so the list is released whatever the lookup returned. The names are
    // already copied into the result.
    QXVM_ContextFree(table, words);
    return joined;
}

// Formats in two passes: the call without a buffer returns the size needed, the second writes into
// a buffer one character longer. The returned string is built from the buffer before the vector is
// destroyed.
std::string FormatPrototype(ContextRecord* context, const std::string& name, DWORD count, const ArgumentRecord* arguments,
                            const std::string& returnType) {
    const DWORD needed = QXLIB_FormatPrototype(context, nullptr, 0, name.c_str(), count, arguments, returnType.c_str());
    std::vector<char> text(needed + 1, '\0');
    QXLIB_FormatPrototype(context, text.data(), needed + 1, name.c_str(), count, arguments, returnType.c_str());
    return text.data();
}

}  // namespace

// Loads a routine unless the pane already shows it. Number, class and kind must all match to skip
// the load; otherwise a repeated request would clear the modified flag and rebuild the rows under
// the user. QXWS_CreatePrototypeControls resets routineIndex first to get past this test.
void CQXWS_PrototypeView::ShowRoutine(const EntryLocation* locator) {
    if (locator == nullptr) return;
    if (locator->RoutineNumber == routineIndex && QXVM_SameTypeId(locator->ClassId, routineClass) &&
        locator->DeclarationKind == declarationKind)
        return;
    FillFromRoutine(locator);
}

// A routine of more than 200 arguments shows its first 200 and is locked: it cannot be edited
// here without losing arguments.
void CQXWS_PrototypeView::FillFromRoutine(const EntryLocation* locator) {
    // Everything below writes into the controls, so without them nothing is loaded and the state
    // stays as it was.
    if (nameField == nullptr || locator == nullptr || (scriptView != nullptr && scriptView->IsWSV())) return;
    modified = FALSE;
    // Runs while routineIndex, routineClass and declarationKind still describe the routine shown
    // before, with the modified flag already down; it must stay above the lines that replace them.
    ApplyDeclaration();
    askRegenerate = TRUE;
    newDeclaration = recompileForced = eventNameAccepted = FALSE;
    declarationLoaded = TRUE;
    NextDeclaration();
    // With a script view its own index wins over the locator's number, while class and kind still
    // come from the locator.
    routineIndex = scriptView != nullptr ? scriptView->GetRoutineIndex() : locator->RoutineNumber;
    routineClass = locator->ClassId;
    declarationKind = locator->DeclarationKind;
    // A global function without a number is a new one. NewDeclaration takes over here, before
    // redrawing is switched off, so this return has nothing to restore.
    if (routineIndex == QXWS_NO_ROUTINE && declarationKind == QXWS_DECL_GLOBAL_FUNCTION) {
        NewDeclaration(QXWS_CMD_NEW_FUNCTION);
        return;
    }
    // Drawing stays off until the end of the method. No path returns in between; a new early
    // return would have to switch it on again or the pane would stop painting.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_HIDE);
    DestroyRows();
    if (committedArgumentBlock != nullptr) committedArgumentBlock->Count = 0;
    committedThrows.clear();
    validatedThrows.clear();
    SetText(throwsField, "");

    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0, access = 0, hidden = 0, excluded = 0, external = 0, locked = 0;
    WORD eventCode = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    // The record block is needed until the prototype text is formatted and is freed right after
    // that. Name and return type are copied into strings before then.
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, routineClass, routineIndex, &count, &name, &returnType, &access,
                                                    &hidden, &excluded, &eventCode, &locked, &external);
    declarationLocked = locked != 0;
    committedThrows = ThrownClasses(table, routineClass, routineIndex);
    SetText(throwsField, committedThrows);
    // Committed text, validated text and field start out equal, as do the name and return type
    // below, so a freshly loaded routine carries no difference between them.
    validatedThrows = committedThrows;
    committedName = name != nullptr ? name : "";
    // A void return type is shown, and later formatted, as the kNoneText item.
    committedReturnType = QXWS_IsVoidType(returnType) ? kNoneText : returnType;
    // Grows the argument blocks until they can hold count entries. The loop also ends when
    // AllocArgumentBlocks reports failure.
    while (ArgumentBlockCapacity(argumentBlock) < count && AllocArgumentBlocks(TRUE)) {
    }
    SetText(nameField, committedName);
    SetText(returnTypeBox, committedReturnType);
    validatedReturnType = committedReturnType;
    appliedName = validatedName = committedName;
    // The access value indexes kAccessItems, so values above 2 leave both the selection and
    // committedAccess unchanged.
    if (access <= 2) {
        SendMessageA(accessBox, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kAccessItems[access]));
        committedAccess = access;
    }
    // Set before the mode is chosen below, because SetFunctionMode and SetEventMode read the flag
    // when they enable controls.
    if (count > static_cast<DWORD>(kPrototypeRowLimit)) declarationLocked = TRUE;
    // Each pass appends an empty row and then fills it, so the row to fill is the last one. A 0
    // from AddParameter ends the loop early.
    for (DWORD at = 0; at < count && AddParameter({}) != 0; ++at) {
        const ArgumentRecord& argument = arguments[at];
        std::string shownName = argument.Name != nullptr ? argument.Name : "";
        // Array bounds are shown as part of the name: "values" with the bounds "[]" appears as
        // "values[]".
        if (argument.SuffixFlag == 1 && argument.Bounds != nullptr) shownName += argument.Bounds;
        const int row = argumentCount - 1;
        const int pass = QXWS_PassIndexOfKind(argument.PassKind);
        // A pass kind without a list entry gives a negative index; the row then keeps the
        // selection it already has.
        SetRowValues(row, pass < 0 ? Selection(rows[row].passBy) : static_cast<DWORD>(pass),
                     argument.TypeName != nullptr ? argument.TypeName : "", shownName);
    }
    // Formatted from all count arguments, not from the rows, so the text is complete even when
    // fewer rows are shown.
    routinePrototypeText = FormatPrototype(context, committedName, count, arguments, committedReturnType);
    QXVM_ContextFree(table, arguments);
    if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION || declarationKind == QXWS_DECL_OBJECT_FUNCTION) {
        if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) libraryPath = locator->LibraryPath != nullptr ? locator->LibraryPath : "";
        routineMode = QXWS_ROUTINE_FUNCTION;
        SetFunctionMode();
    } else {
        routineMode = QXWS_ROUTINE_EVENT;
        SetEventMode();
    }
    ReadArgumentRows(TRUE);
    DWORD conflict = 0;
    WORD found = QXWS_NO_ROUTINE;
    if (declarationKind == QXWS_DECL_OBJECT_FUNCTION && FindConflictingRoutine(committedName, committedReturnType, &conflict, &found, FALSE))
        declarationLocked = TRUE;
    // The conflict search runs after the mode functions have enabled controls, so a lock found
    // there must disable the header and the rows again.
    if (declarationLocked) {
        for (HWND control : {accessBox, returnTypeBox, nameField}) EnableWindow(control, FALSE);
        EnableRows(FALSE);
    }
    // The same condition as in PlaceControls, which leaves a line for these labels when it holds.
    for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel})
        ShowWindow(label, showLabels && argumentCount > 0 ? SW_SHOW : SW_HIDE);
    QXWS_LayoutPrototypeView();
    FocusDeclarationStart();
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawAll();
}

// A function of another class than the one the script view shows is shown locked.
void CQXWS_PrototypeView::SetFunctionMode() {
    SetText(nameLabel, QXWS_LoadStaticString(QXWS_IDS_FUNCTION_NAME_LABEL));
    // A local copy: a function of another class gets disabled controls without declarationLocked
    // itself being changed.
    BOOL locked = declarationLocked;
    if (declarationKind == QXWS_DECL_OBJECT_FUNCTION && scriptView != nullptr) {
        TypeId shown = QXVM_NONE_ID;
        scriptView->GetCurrentClass(&shown);
        // The group counts only when there is a class: two ids whose class word is QXVM_CLASS_NONE
        // match even if their groups differ.
        const bool sameClass = QXVM_ClassWord(shown) == QXVM_ClassWord(routineClass) &&
                               (QXVM_ClassWord(shown) == QXVM_CLASS_NONE || QXVM_GroupWord(shown) == QXVM_GroupWord(routineClass));
        if (!sameClass) locked = TRUE;
    }
    const bool global = declarationKind == QXWS_DECL_GLOBAL_FUNCTION;
    // A global function keeps access and name fixed, while its return type and arguments stay
    // editable unless locked.
    EnableWindow(accessBox, !locked && !global);
    EnableWindow(returnTypeBox, !locked);
    EnableWindow(nameField, !locked && !global);
    EnableRows(!locked);
    EnableWindow(throwsField, TRUE);
    for (HWND control : {throwsLabel, throwsField}) ShowWindow(control, SW_SHOW);
    for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox}) ShowWindow(control, SW_HIDE);
    if (declarationKind == QXWS_DECL_OBJECT_FUNCTION) {
        if (auto service = QueryServiceAs<IUnknown>(site.Get(), IID_IQXWS_ControlPainter)) {
            // Indexed by the painter kind: kind 2 gives 1013. Slot 0 just fills the place, since
            // kinds outside 1 to 5 leave objectKind unchanged.
            static constexpr DWORD kObjectKinds[] = {0, 1024, 1013, 1027, 1012, 1014};
            const UINT kind = CQXWS_ControlPainter::FromService(service.Get())->PainterKind;
            if (kind >= 1 && kind <= 5) objectKind = kObjectKinds[kind];
        }
    }
    FocusDeclarationStart();
}

// The event id decides what can be edited. With an id, the name, External and the id box take
// input; without one, the return type, the arguments and the throws field do as well. A locked
// event takes none.
void CQXWS_PrototypeView::SetEventMode() {
    SetText(nameLabel, QXWS_LoadStaticString(QXWS_IDS_EVENT_NAME_LABEL));
    EnableWindow(accessBox, FALSE);
    ClassTableRecord* table = context->ClassTable;
    const bool external = QXVM_GetEventIdText(table, routineClass, routineIndex) != nullptr;
    SendMessageA(externalBox, BM_SETCHECK, external ? BST_CHECKED : BST_UNCHECKED, 0);
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, routineClass, &count);
    // The first entry for this routine decides and ends the search. A null table runs no pass, and
    // without a match the box keeps its selection.
    for (DWORD at = 2; events != nullptr && at < count; ++at) {
        if (events[at].RoutineNumber != routineIndex) continue;
        const char* id = events[at].EventIdText;
        SendMessageA(eventIdBox, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(id != nullptr && id[0] != '\0' ? id : kNoneText));
        break;
    }
    QXVM_ContextFree(table, events);
    for (HWND control : {externalBox, externalLabel, eventIdLabel, eventIdBox, throwsLabel, throwsField})
        ShowWindow(control, SW_SHOW);
    // The rows start disabled; the branch without an event id is the one place below that enables
    // them, so the locked return needs no call of its own.
    EnableRows(FALSE);
    EnableWindow(throwsField, TRUE);
    if (declarationLocked) {
        for (HWND control : {returnTypeBox, nameField, externalBox, eventIdBox, throwsField}) EnableWindow(control, FALSE);
        return;
    }
    EnableWindow(returnTypeBox, FALSE);
    EnableWindow(nameField, TRUE);
    // Read back from the box, so the value is what is really selected there, and the branch below
    // follows what the user sees.
    committedEventId = TextOf(eventIdBox);
    if (QX_StrICmp(committedEventId.c_str(), kNoneText) == 0) {
        EnableRows(TRUE);
        EnableWindow(returnTypeBox, TRUE);
    } else {
        committedThrows.clear();
        EnableWindow(throwsField, FALSE);
    }
    EnableWindow(externalBox, TRUE);
    EnableWindow(eventIdBox, TRUE);
    FocusDeclarationStart();
}
