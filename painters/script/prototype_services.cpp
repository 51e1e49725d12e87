// What the script view does for its prototype pane and for the class's routine numbers: the
// pane shown or hidden, a deletion taken up, the shown routine found again by its prototype
// when a save or a deletion renumbered the class's routines, a script the pane asks for, an
// untitled script begun on a painter's or list's request, and the pane's Duplicate.
#include "painters/script/script_view.h"
#include "resources/string_ids.h"

namespace {

constexpr DWORD kFunctionSection = 2;
constexpr DWORD kFirstOwnEvent = 2;
constexpr size_t kUntitledCaptionLimit = 50;  // the routine table's entries 0 and 1 are never re-found

bool SamePrototype(const std::string& formatted, const std::string& kept) {
    return _stricmp(formatted.c_str(), kept.c_str()) == 0;
}

}  // namespace

LONG CQXWS_ScriptView::TogglePrototypePane() {
    if (editor != nullptr) editor->Activate();
    prototypePaneShown = prototypePaneShown == 1 ? 0 : 1;
    prototypeShownCopy = prototypePaneShown;
    WithPrototype([&](CQXWS_PrototypeView& prototype) { ShowWindow(prototype.Window(), prototypePaneShown ? SW_SHOW : SW_HIDE); });
    InvalidateRect(window, &prototypeButton, TRUE);
    Layout();
    return 1;
}

void CQXWS_ScriptView::OnRoutineDeleted(const EntryLocation* deleted) {
    if (deleted->RoutineKind == 1 || deleted->RoutineKind == kFunctionSection) {
        OnFunctionDeleted(deleted);
        return;
    }
    if (deleted->RoutineKind != QXWS_ENTRY_EVENT) return;
    const BOOL changing = routineChangeInProgress;
    routineChangeInProgress = TRUE;
    OnEventDeleted(deleted);
    routineChangeInProgress = changing;
}

void CQXWS_ScriptView::ResyncRoutineIndex(TypeId classId) {
    if (!QXVM_SameTypeId(classId, currentClassId)) return;
    if (scriptMode == QXWS_MODE_EVENT) ResyncEventIndex(classId);
    else if (scriptMode == QXWS_MODE_FUNCTION) ResyncFunctionIndex(classId);
}

void CQXWS_ScriptView::ResyncEventIndex(TypeId classId) {
    if (scriptMode != QXWS_MODE_EVENT || QXVM_IsNoneClass(classId) || !QXVM_SameTypeId(classId, currentClassId)) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    if (events == nullptr) return;
    if (currentRoutine != QXWS_NO_ROUTINE) {
        WORD found = QXWS_NO_ROUTINE;
        for (DWORD entry = kFirstOwnEvent; entry < count && found == QXWS_NO_ROUTINE; ++entry) {
            DWORD arguments = 0;
            const char* returned = nullptr;
            DWORD access = 0;
            ArgumentRecord* records = QXVM_GetRoutineArguments(table, classId, events[entry].RoutineNumber, &arguments, &returned, &access);
            if (SamePrototype(FormatRoutinePrototype(context, events[entry].Name, arguments, records, nullptr), prototypeText))
                found = events[entry].RoutineNumber;
            if (records != nullptr) QXVM_ContextFree(table, records);
        }
        currentRoutine = found;
        WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.routineIndex = found; });
    }
    if (selector != nullptr) selector->RefreshRoutines();
    QXVM_ContextFree(table, events);
}

void CQXWS_ScriptView::ResyncFunctionIndex(TypeId classId) {
    if (scriptMode != QXWS_MODE_FUNCTION || sectionKind != kFunctionSection || !QXVM_SameTypeId(classId, currentClassId)) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    WORD* functions = QXVM_GetFunctionList(table, currentClassId, 1, 1, &count);
    if (functions == nullptr) return;
    if (currentRoutine != QXWS_NO_ROUTINE) {
        WORD found = QXWS_NO_ROUTINE;
        for (DWORD entry = 0; entry < count && found == QXWS_NO_ROUTINE; ++entry) {
            DWORD arguments = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
            const char* name = nullptr;
            const char* returned = nullptr;
            WORD eventCode = 0;
            ArgumentRecord* records = QXVM_GetRoutineInfo(table, classId, functions[entry], &arguments, &name, &returned, &access,
                                                          &hidden, &excluded, &eventCode, &inherited, &external);
            if (name != nullptr && SamePrototype(FormatRoutinePrototype(context, name, arguments, records, returned), prototypeText))
                found = functions[entry];
            if (records != nullptr) QXVM_ContextFree(table, records);
        }
        currentRoutine = found;
        WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.routineIndex = found; });
    }
    if (selector != nullptr) selector->RefreshLists();
    QXVM_ContextFree(table, functions);
}

// The prototype pane's way to show a script (after an event id changed the shown event's
// declaration): a script another view shows stays there; an untitled one is asked quietly.
void CQXWS_ScriptView::OpenScript(const EntryLocation* asked) {
    EntryLocation locator = *asked;
    locator.NotOpenedFlag = locator.RoutineNumber == QXWS_NO_ROUTINE ? 1 : 0;
    if (locator.RoutineKind == QXWS_ENTRY_EVENT && locator.EventListFlag == 0 && locator.RoutineNumber == QXWS_NO_ROUTINE)
        locator.RoutineNumber = FirstEventToShow(locator.ClassId, QXWS_NO_ROUTINE);
    if (AnotherViewShows(&locator)) return;
    if (editor != nullptr) editor->Enable(TRUE);
    if (selector != nullptr) selector->Enable(TRUE);
    editorEnabled = TRUE;
    if (locator.RoutineKind == QXWS_ENTRY_GLOBAL_FUNCTION) functionName = locator.LibraryPath != nullptr ? locator.LibraryPath : "";
    SelectScript(&locator);
}

// An untitled script of the request's mode and object kind: the editor keeps its text (then
// modified, it belongs to the new script) unless the request clears it.
void CQXWS_ScriptView::NewUntitledScript(const NewScriptRequest* request) {
    if (QXVM_IsNoneClass(currentClassId) && bus != nullptr) {
        TypeId mainClass = QXVM_NONE_ID;
        DWORD answered = 0;
        bus->Broadcast(Sink(), QXWSN_QUERYMAINCLASS, reinterpret_cast<WPARAM>(&mainClass), reinterpret_cast<LPARAM>(&answered));
        if (answered == 1) currentClassId = mainClass;
    }
    // One script view writes the global function.
    BOOL functionShown = FALSE;
    if (sectionKind == QXWS_ENTRY_GLOBAL_FUNCTION && bus != nullptr)
        bus->Broadcast(Sink(), QXWSN_QUERYFUNCTIONSCRIPT, reinterpret_cast<WPARAM>(&functionShown), 0);
    if (editor != nullptr && !functionShown) editor->Enable(TRUE);
    if (selector != nullptr) selector->Enable(TRUE);
    editorEnabled = TRUE;
    currentRoutine = QXWS_NO_ROUTINE;
    if (editor != nullptr) {
        editor->SetModified(FALSE);
        DWORD length = 0;
        if (request->ClearFlag != 0) {
            editor->SetText("");
            QXWS_RefreshBreakpointMarkers();
        } else if (SUCCEEDED(editor->GetTextLength(&length)) && length > 0) {
            editor->SetModified(TRUE);
        }
    }
    objectKind = request->ObjectKind;
    scriptMode = request->ScriptMode;
    auxiliaryValue = request->AuxiliaryValue;
    if (objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS) {
        currentClassId = mainClassId;
        if (selector != nullptr) selector->SetObjectClass(currentClassId);
    }
    captionText = QXWS_CutText(LoadResourceText(QXWS_IDS_UNTITLED_OBJECT), kUntitledCaptionLimit);
    SetCaptions(captionText, captionText);
    // The selector's lists are renewed only for a class of another painted object: renewing
    // them for the one they hold would drop the routine the lists' Add is declaring.
    const TypeId painted = OutermostClass(currentClassId);
    if (objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION && selector != nullptr && !QXVM_IsNoneClass(painted) &&
        !QXVM_SameTypeId(painted, mainClassId)) {
        mainClassId = painted;
        selector->LoadClass(painted);
    }
    untitled = TRUE;
    scriptShown = TRUE;
    if (ancestorDisplay) {
        ancestorDisplay = FALSE;
        if (editor != nullptr) editor->SetReadOnly(FALSE);
    }
    if (selector != nullptr) selector->SetCurrentRoutine(QXWS_NO_ROUTINE);
}

// The request answers at once: a shown script that does not apply keeps the view on it.
void CQXWS_ScriptView::OnNewScriptRequest(const NewScriptRequest* request) {
    if (IsEditorModified() && !CommitScript()) return;
    NewUntitledScript(request);
}

BOOL CQXWS_ScriptView::DuplicateRoutine(BOOL check) {
    const bool section = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    if (wsvFlag || section || (check && !CanLeaveScript(TRUE))) return FALSE;
    const TypeId shownClass = currentClassId;
    if (ancestorDisplay) ReturnToOwnClass();
    WithPrototype([&](CQXWS_PrototypeView& prototype) {
        prototype.DuplicateDeclaration();
        if (!QXVM_SameTypeId(shownClass, currentClassId)) prototype.SetRoutineClass(currentClassId);
    });
    return TRUE;
}
