// The script view's side of declaring a routine: the painter's request for a new event or
// function starts a declaration in the prototype pane, which the view shows; the view then
// holds an untitled script of that kind until the pane applies the declaration, and takes the
// routine the apply made as the one it shows.
#include <cstring>

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/script_view.h"

void CQXWS_ScriptView::ShowPrototypeView() {
    if (prototypeView == nullptr || prototypePaneShown == 1) return;
    prototypePaneShown = 1;
    prototypeShownCopy = 1;
    ShowWindow(prototypeView->Window(), SW_SHOW);
    InvalidateRect(window, &prototypeButton, TRUE);
    Layout();
}

// An object function belongs to the painted object's main class; a global function is written
// only in a function painter.
void CQXWS_ScriptView::OnNewDeclaration(const NewDeclarationRequest* request) {
    if (request == nullptr) return;
    if (request->DeclarationKind == QXWS_DECL_GLOBAL_FUNCTION &&
        !QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter))
        return;
    if (scriptShown && !CommitScript()) return;
    const bool function = request->RoutineKind == QXWS_ROUTINE_FUNCTION;
    currentRoutine = QXWS_NO_ROUTINE;
    scriptMode = function ? QXWS_MODE_FUNCTION : QXWS_MODE_EVENT;
    if (function) {
        objectKind = request->DeclarationKind == QXWS_DECL_GLOBAL_FUNCTION ? QXWS_SCRIPT_GLOBAL_FUNCTION : QXWS_SCRIPT_OBJECT_FUNCTIONS;
        sectionKind = request->DeclarationKind == QXWS_DECL_GLOBAL_FUNCTION ? QXWS_ENTRY_GLOBAL_FUNCTION : QXWS_ENTRY_OBJECT_FUNCTION;
        if (request->DeclarationKind == QXWS_DECL_OBJECT_FUNCTION && !QXVM_IsNoneClass(mainClassId)) currentClassId = mainClassId;
    }
    untitled = TRUE;
    scriptShown = TRUE;
    noStoredScript = TRUE;
    LoadDeclaration(currentClassId, QXWS_NO_ROUTINE);
    if (editor != nullptr) {
        editor->SetReadOnly(FALSE);
        editor->SetText("");
        editor->Enable(TRUE);
        editor->SetModified(FALSE);
    }
    titleText = "(Untitled)";
    SetCaptions(titleText, titleText);
}

void CQXWS_ScriptView::OnDeclarationApplied(const DeclarationChange* change) {
    if (change == nullptr || !scriptShown) return;
    if (currentRoutine != QXWS_NO_ROUTINE && currentRoutine != change->PreviousRoutineIndex) return;
    currentRoutine = change->NewRoutineIndex;
    if (change->RoutineMode == QXWS_ROUTINE_FUNCTION) {
        // A global function's class is the view's object from its first declaration on, which
        // code completion then reads.
        if (change->DeclarationKind == QXWS_DECL_GLOBAL_FUNCTION) currentClassId = mainClassId = change->RoutineClass;
        if (change->Name != nullptr) functionName = change->Name;
        noStoredScript = FALSE;
    }
    untitled = FALSE;
    LoadDeclaration(currentClassId, currentRoutine);
    if (change->RoutineMode == QXWS_ROUTINE_FUNCTION) {
        RefreshFunctionCaption();
        PointQuickfillAtScript();
        if (selector != nullptr) {
            selector->RefreshLists();
            selector->ShowFunction(currentClassId, currentRoutine);
        }
    } else {
        RefreshEventCaption();
    }
    InvalidateRect(window, kWholeClientArea, kEraseBackground);
}

// A routine a list re-creates or pastes is declared by the pane and its body shown; the lists
// hear of it once it exists. This is what bus number 701 brings a script view (its
// QXWSN_DEFINEROUTINE): the lists' descriptor is the only record sent under it. A routine
// deleted in the view itself comes back by the view's own undo unit (UndoRoutineDelete), never
// over the bus.
void CQXWS_ScriptView::DefineRoutine(const DeclarationDescriptor* descriptor) {
    BOOL filled = FALSE;
    WithPrototype([&](CQXWS_PrototypeView& prototype) { filled = prototype.FillFromDescriptor(descriptor); });
    if (!filled) return;
    const char* body = descriptor->ScriptBody != nullptr ? descriptor->ScriptBody : "";
    if (editor != nullptr) editor->SetText(body);
    if (currentRoutine == QXWS_NO_ROUTINE || bus == nullptr) return;
    // The routine comes back with its script: the body is stored as if typed.
    if (editor != nullptr && body[0] != '\0') {
        editor->SetModified(TRUE);
        CommitScript();
    }
    RefreshListRequest request{descriptor->RoutineKind == 0 ? "WSEL" : "WSFL", currentClassId, 0};
    DWORD answer = 0;
    bus->Broadcast(nullptr, QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&answer));
}

// A painter's Insert > Event or Function, and a list's routine to declare, reach the view that
// holds the view commands; so does a list's Duplicate, whose new routine begins with a blank
// declaration (QXWSN_DUPLICATEOBJECT) and then keeps the shown text (QXWSN_NEWSCRIPT).
void CQXWS_ScriptView::OnDefineRoutine(const DeclarationDescriptor& descriptor) {
    if (OwnsViewGroup() && !wsvFlag) DefineRoutine(&descriptor);
}

void CQXWS_ScriptView::OnDuplicateRoutine(const DuplicateRequest& request, DWORD& taken) {
    if (!OwnsViewGroup() || wsvFlag || request.ViewCode == nullptr || _stricmp(request.ViewCode, "WSP") != 0) return;
    taken = TRUE;
    if (IsEditorModified() && !CommitScript()) return;
    ShowPrototypeView();
    WithPrototype([](CQXWS_PrototypeView& prototype) { prototype.BeginBlankDeclaration(); });
}

void CQXWS_ScriptView::OnNewRoutine(const NewEntryRequest& request, DWORD& taken) {
    if (!OwnsViewGroup() || wsvFlag || request.ViewCode == nullptr || _stricmp(request.ViewCode, "WSP") != 0) return;
    taken = TRUE;
    // The person declares the new routine here: the view comes forward with its pane.
    if (activationGate == 0) ActivateAndShow();
    if (IsEditorModified() && !CommitScript()) return;
    ShowPrototypeView();
    BeginNewDeclaration(&request);
    untitled = TRUE;
    LeaveAncestorDisplay();
    PointQuickfillAtScript();
}
