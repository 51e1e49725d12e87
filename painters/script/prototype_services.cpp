// What the script view does for its prototype pane and for the class's routine numbers: the
// pane shown or hidden, a deletion taken up, the shown routine found again by its prototype
// when a save or a deletion renumbered the class's routines, and a script the pane asks for.
#include "painters/script/script_view.h"

namespace {

constexpr DWORD kFunctionSection = 2;
constexpr DWORD kFirstOwnEvent = 2;  // the routine table's entries 0 and 1 are never re-found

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
