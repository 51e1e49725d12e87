// The selector's requests: a person's pick of another script (an event, a function, a declare
// section) commits the script shown and then shows the one picked; a commit that fails refuses
// the pick, and the selector puts its lists back on the script still shown. A script another
// script view shows is left to that view, which comes forward. Before the prototype pane begins
// a new routine the shown script is left as a pick leaves it.
#include "framework/module/module_startup.h"
#include "painters/script/script_view.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

HRESULT CQXWS_ScriptView::OnSelectorRequest(const char* name, DWORD classId, WORD routine, const char*, DWORD* result,
                                            BOOL* allowed) {
    if (result != nullptr) *result = 0;
    if (allowed != nullptr) *allowed = FALSE;
    const DWORD kind = SectionKindOfEntry(name);
    if (kind == QXWS_ENTRY_EVENT && name != nullptr) return S_OK;
    const bool function = kind == QXWS_ENTRY_OBJECT_FUNCTION;
    if (function && routine == QXWS_NO_ROUTINE) return S_OK;  // the class has no function to show
    const bool sections = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    const DWORD modeOfKind = kind == QXWS_ENTRY_EVENT ? QXWS_MODE_EVENT : QXWS_MODE_FUNCTION;
    // An ancestor's script shown read-only is left by any pick, which is measured against the
    // view's own class.
    const TypeId ownClass = ancestorDisplay ? ownClassDuringAncestorDisplay : currentClassId;
    const bool sameScript = scriptShown && !ancestorDisplay &&
                            (kind > QXWS_ENTRY_OBJECT_FUNCTION
                                 ? sections && sectionKind == kind
                                 : scriptMode == modeOfKind && classId == currentClassId && routine == currentRoutine);
    // A pick of another object opens on that object's first event.
    const bool sameObject = scriptMode == QXWS_MODE_EVENT && classId == ownClass;
    if (kind == QXWS_ENTRY_EVENT && !sameObject) routine = FirstEventToShow(classId, QXWS_NO_ROUTINE);
    if (!sameScript) {
        if (kind > QXWS_ENTRY_OBJECT_FUNCTION) classId = SectionClassOf(kind, classId);
        // A script another view shows stays there: that view comes forward, the selector goes back.
        EntryLocation asked{};
        asked.ClassId = classId;
        asked.RoutineNumber = kind > QXWS_ENTRY_OBJECT_FUNCTION ? QXWS_NO_ROUTINE : routine;
        asked.RoutineKind = kind;
        asked.ViewCode = "WSS";
        asked.DeclarationKind = objectKind;
        if (AnotherViewShows(&asked)) return S_OK;
        if (scriptShown && !CommitScript()) return S_OK;
        LeaveAncestorDisplay();
        if (kind == QXWS_ENTRY_EVENT) {
            ShowEventScript(classId, routine);
        } else if (function) {
            if (!ShowFunctionScript(classId, routine, kind)) return S_OK;
        } else {
            EntryLocation locator{};
            locator.ClassId = classId;
            locator.RoutineNumber = QXWS_NO_ROUTINE;
            locator.RoutineKind = kind;
            SelectScript(&locator);
        }
    }
    // After a pick in the view's selector the person types into the script shown.
    if (editor != nullptr && IsWindowVisible(window)) editor->Activate();
    if (allowed != nullptr) *allowed = TRUE;
    return S_OK;
}

// A declare section is kept by the application (global), the class's group (shared) or the
// object that owns the class (instance variables, local external functions). Without an
// application the owning object keeps the global sections in its own source.
TypeId CQXWS_ScriptView::SectionClassOf(DWORD kind, TypeId classId) {
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_GroupWord(classId);
    const TypeId owner = QXVM_FindClassInGroup(table, group, QXVM_GetGroupName(table, group));
    const TypeId application = context->Application != nullptr ? context->Application->ClassId : QXVM_NONE_ID;
    switch (kind) {
    case QXWS_ENTRY_SHARED_VARIABLES: return classId;
    case QXWS_ENTRY_INSTANCE_VARIABLES:
    case QXWS_ENTRY_LOCAL_EXTERNALS: return owner;
    default: return QXVM_IsNoneClass(application) ? owner : application;
    }
}

BOOL CQXWS_ScriptView::AnotherViewShows(EntryLocation* locator) {
    BOOL open = FALSE;
    if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_ISOBJECTOPEN, reinterpret_cast<WPARAM>(locator), reinterpret_cast<LPARAM>(&open));
    return open;
}

// The class and paste flags belong to the script shown until it is left: the lookup keeps them.
WORD CQXWS_ScriptView::FirstEventToShow(TypeId classId, WORD routine) {
    const TypeId shownClass = currentClassId;
    const BYTE shownFlags = classFlags;
    const WORD found = ResolveClassAndEvent(classId, routine);
    currentClassId = shownClass;
    classFlags = shownFlags;
    return found;
}

BOOL CQXWS_ScriptView::CanLeaveScript(BOOL checkPrototype) {
    const bool declare = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    if (checkPrototype && !declare && !ancestorDisplay && prototypeView != nullptr && !prototypeView->CommitDeclaration())
        return FALSE;
    if (!IsEditorModified()) return TRUE;
    DWORD length = 0;
    if (editor != nullptr) editor->GetTextLength(&length);
    // A text without a routine cannot be applied: the person may drop it or stay to declare it.
    if (!declare && currentRoutine == QXWS_NO_ROUTINE && !QXVM_IsNoneClass(currentClassId) && length > 0) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, 0x40000000);
        if (ShowMessage(MB_YESNO | MB_ICONQUESTION, QXWS_IDS_DISCARD_INCOMPLETE_PROTOTYPE) == IDNO) return FALSE;
        if (editor != nullptr) editor->SetModified(FALSE);
        return TRUE;
    }
    return CommitScript();
}

BOOL CQXWS_ScriptView::NewRoutine(DWORD kind, BOOL check) {
    if (wsvFlag || (check && !CanLeaveScript(TRUE))) return FALSE;
    const NewEntryRequest request{"WSP", kind};
    BeginNewDeclaration(&request);
    return TRUE;
}

// An event asked for while an ancestor's script is displayed belongs to the class it is
// displayed for: the view returns to it and the pane declares the event there.
void CQXWS_ScriptView::BeginNewDeclaration(const NewEntryRequest* request) {
    const TypeId shownClass = currentClassId;
    if (ancestorDisplay && request->RoutineKind == QXWS_ENTRY_EVENT) ReturnToOwnClass();
    WithPrototype([&](CQXWS_PrototypeView& prototype) {
        prototype.NewDeclarationOfKind(request);
        if (!QXVM_SameTypeId(shownClass, currentClassId)) prototype.SetRoutineClass(currentClassId);
    });
}

void CQXWS_ScriptView::ReturnToOwnClass() {
    ancestorDisplay = FALSE;
    currentClassId = ownClassDuringAncestorDisplay;
    if (editor != nullptr) editor->SetReadOnly(FALSE);
}

// The selector's blank function script: the shown script is applied, then an empty function
// with no routine is shown.
HRESULT CQXWS_ScriptView::OnSelectorBlankScript() {
    if (!CommitScript()) return S_OK;
    scriptMode = QXWS_MODE_FUNCTION;
    currentRoutine = QXWS_NO_ROUTINE;
    if (editor != nullptr) editor->SetText("");
    return S_OK;
}
