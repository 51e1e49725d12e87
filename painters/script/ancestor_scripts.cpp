// The ancestor display: the shown event or function as an ancestor of the object scripts it,
// read-only, with " (Ancestor Script - Read Only)" after the caption. Ancestor Script jumps to
// the nearest ancestor with a script of the routine, a pick in the selector's ancestors list to
// that ancestor, and Descendant Script steps back down the classes the display came through.
#include "framework/module/com_helpers.h"
#include "painters/script/script_view.h"
#include "resources/string_ids.h"

void CQXWS_ScriptView::ShowClassScript(TypeId classId) {
    switch (scriptMode) {
    case QXWS_MODE_EVENT: ShowEventScript(classId, currentRoutine); break;
    case QXWS_MODE_FUNCTION: ShowFunctionScript(classId, currentRoutine, sectionKind); break;
    case QXWS_MODE_VARIABLES:
    case QXWS_MODE_EXTERNAL_FUNCTIONS: {
        EntryLocation locator{};
        locator.ClassId = classId;
        locator.RoutineKind = sectionKind;
        if (scriptMode == QXWS_MODE_VARIABLES) ShowVariablesSection(&locator);
        else ShowExternalFunctions(&locator);
        break;
    }
    default: break;
    }
}

void CQXWS_ScriptView::EnterAncestorDisplay() {
    if (editor != nullptr) editor->SetReadOnly(TRUE);
    ancestorDisplay = TRUE;
    titleText += LoadResourceText(QXWS_IDS_ANCESTOR_SCRIPT_SUFFIX);
    if (pane == nullptr) return;
    CQX_StringPtr caption = QX_MakeString(QXWS_CutText(titleText, kCaptionLimit));
    if (!caption) allocationFailed = TRUE;
    pane->SetCaption(caption.Get());
}

void CQXWS_ScriptView::LeaveAncestorDisplay() {
    if (!ancestorDisplay) return;
    if (editor != nullptr) editor->SetReadOnly(FALSE);
    ancestorDisplay = FALSE;
    backStack.clear();
}

LONG CQXWS_ScriptView::ShowAncestorScript() {
    if (!CommitScript()) return 1;
    if (messagePane != nullptr) HideMessagePane();
    ClassTableRecord* table = context->ClassTable;
    ancestorClasses.clear();
    const bool section = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    const TypeId start = section ? declareClassId : currentClassId;
    for (TypeId ancestor = QXVM_GetAncestorClass(table, start); !QXVM_IsNoneClass(ancestor);
         ancestor = QXVM_GetAncestorClass(table, ancestor)) {
        const char* name = QXVM_GetClassName(table, ancestor);
        if (name == nullptr || QXVM_ClassOp2289(table, name)) break;
        if (QXVM_ClassOp2162(table, ancestor, currentRoutine)) ancestorClasses.push_back(ancestor);
    }
    if (ancestorClasses.empty()) {
        ShowMessage(MB_ICONSTOP, QXWS_IDS_NO_ANCESTOR_SCRIPT);
        return 1;
    }
    classFlags = QXVM_IsInheritedClass(table, start) ? QXWS_CLASS_INHERITED : 0;
    backStack.push_back(start);
    const TypeId nearest = ancestorClasses.front();
    LONG depth = 0;
    if (selector != nullptr) selector->SelectAncestor(nearest, &depth);
    // The class whose script the display was entered from stays the one a new routine goes to.
    if (!ancestorDisplay) ownClassDuringAncestorDisplay = currentClassId;
    ShowClassScript(nearest);
    EnterAncestorDisplay();
    if (selector != nullptr) {
        selector->Refresh();
        selector->SetShownClass(nearest);
    }
    return 1;
}

HRESULT CQXWS_ScriptView::OnAncestorChosen(DWORD classId, DWORD returnClassId) {
    if (!CommitScript()) return 1;
    if (messagePane != nullptr) HideMessagePane();
    if (!ancestorDisplay) {
        ownClassDuringAncestorDisplay = currentClassId;
        const bool section = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
        if (section && !CommitScript()) return E_FAIL;
    }
    ShowClassScript(classId);
    EnterAncestorDisplay();
    backStack.clear();
    if (!QXVM_IsNoneClass(returnClassId)) backStack.push_back(returnClassId);
    return S_OK;
}

LONG CQXWS_ScriptView::ShowDescendantScript() {
    if (backStack.empty()) return 1;
    if (editor != nullptr) editor->SetReadOnly(FALSE);
    ancestorDisplay = FALSE;
    const TypeId descendant = backStack.back();
    LONG depth = 0;
    if (selector != nullptr) selector->SelectAncestor(descendant, &depth);
    ShowClassScript(descendant);
    if (selector != nullptr) {
        selector->Refresh();
        selector->SetShownClass(descendant);
    }
    backStack.pop_back();
    if (!backStack.empty() && depth > 0) EnterAncestorDisplay();
    return 1;
}
