// What the prototype pane asks of its script view, and the script view's making of the pane.
#include "painters/script/script_view.h"

#include "framework/module/com_helpers.h"
#include "painters/script/function_painter_service.h"

void CQXWS_ScriptView::ActivateIfInactive() { Activate(); }

// Fills the caller's TypeId and returns the same pointer, so the call can stand inside an
// expression; classId must not be null.
TypeId* CQXWS_ScriptView::GetCurrentClass(TypeId* classId) const {
    *classId = currentClassId;
    return classId;
}

// Outside function mode objectKind serves as the declaration kind unchanged, except that
// QXWS_SCRIPT_NO_PAINTER becomes a window event. In function mode only global and object functions
// are told apart.
DWORD CQXWS_ScriptView::GetDeclarationKind() const {
    if (scriptMode != QXWS_MODE_FUNCTION) return objectKind == QXWS_SCRIPT_NO_PAINTER ? QXWS_DECL_WINDOW_EVENT : objectKind;
    return objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION ? QXWS_DECL_GLOBAL_FUNCTION : QXWS_DECL_OBJECT_FUNCTION;
}

// With no class the record keeps its zeroed declaration kind and library path. The library is
// asked for only for a global function, and stays unset when the container offers no function
// painter service.
EntryLocation CQXWS_ScriptView::CurrentRoutineRecord() const {
    EntryLocation current{};
    current.ClassId = currentClassId;
    current.RoutineNumber = currentRoutine;
    if (QXVM_IsNoneClass(currentClassId)) return current;
    current.DeclarationKind = GetDeclarationKind();
    if (current.DeclarationKind == QXWS_DECL_GLOBAL_FUNCTION) {
        if (auto function = QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter))
            current.LibraryPath = function->GetLibraryName();
    }
    return current;
}

// The caller's record is filled even when there is no class or routine and the pane is left as it
// is.
void CQXWS_ScriptView::ShowCurrentRoutine(EntryLocation* current) {
    *current = CurrentRoutineRecord();
    if (!QXVM_IsNoneClass(currentClassId) && currentRoutine != QXWS_NO_ROUTINE)
        WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.ShowRoutine(current); });
}

// The pane is made hidden; it shows the routine the view shows already. A pane that cannot be
// made leaves the view without one.
void CQXWS_ScriptView::CreatePrototypePane() {
    prototypePaneShown = 0;
    auto pane = CQX_IfacePtr<CQXWS_PrototypeView>::Adopt(new CQXWS_PrototypeView(serviceContainer.Get(), this, bus.Get()));
    // A pane whose window cannot be made is released here, so the null test below covers this
    // failure too.
    if (pane != nullptr && FAILED(pane->Create(window))) pane.Reset();
    if (pane == nullptr) allocationFailed = TRUE;
    prototypeView = std::move(pane);
    WithPrototype([&](CQXWS_PrototypeView& prototype) { ShowWindow(prototype.Window(), SW_HIDE); });
    InvalidateRect(window, &prototypeButton, TRUE);
    Layout();
    if (currentRoutine != QXWS_NO_ROUTINE) {
        const EntryLocation current = CurrentRoutineRecord();
        WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.ShowRoutine(&current); });
    }
    // Copied last, so it takes in a change the layout or the routine's display may have made to
    // prototypePaneShown.
    prototypeShownCopy = prototypePaneShown == 1 ? 1 : 0;
}
