// The view factory's creators of the script views and the declaration view's conversion.

#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/view_creators.h"
#include "painters/script/script_view.h"
#include "platform/host/host.h"

namespace {

constexpr char kDeclarationFamily[] = "WSV";
constexpr char kScriptFamily[] = "WSS";
constexpr DWORD kGlobalVariables = 3;
constexpr DWORD kInstanceVariables = 5;

ContextRecord* ContextOf(IQXWS_ServiceContainer* container) {
    ContextRecord* context = nullptr;
    if (container == nullptr || FAILED(container->QueryService(IID_IQXWS_Context, reinterpret_cast<void**>(&context))))
        return nullptr;
    return context;
}

// Makes the view and its window; the declaration view is converted before it is handed out. A
// view that met a failed allocation, or whose interface cannot be had, loses its window before
// its last reference goes, so that nothing of it stays and no window is bound to a freed view.
HRESULT MakeScriptView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view,
                       bool declarationView) {
    if (view == nullptr) return E_POINTER;
    *view = nullptr;
    ContextRecord* context = ContextOf(container);
    if (context == nullptr) return E_FAIL;
    auto made = CQX_IfacePtr<CQXWS_ScriptView>::Adopt(new CQXWS_ScriptView(container, pane, context));
    if (made == nullptr) return E_OUTOFMEMORY;
    made->Create(parent);
    HRESULT result = made->allocationFailed ? E_OUTOFMEMORY : made->QueryInterface(IID_IQXWS_View, reinterpret_cast<void**>(view));
    if (SUCCEEDED(result) && declarationView) made->MakeDeclarationView();
    if (FAILED(result) && made->window != nullptr) DestroyWindow(made->window);
    return result;
}

}  // namespace

HRESULT QXWS_CreateScriptView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return MakeScriptView(container, pane, parent, view, false);
}

HRESULT QXWS_CreateScriptViewWSV(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return MakeScriptView(container, pane, parent, view, true);
}

// The first script of the declaration view: in a function painter the application's global
// variables (the host's application record has no global class, so none is named); elsewhere
// the instance variables of the object that owns the current class.
void CQXWS_ScriptView::MakeDeclarationView() {
    wsvFlag = TRUE;
    QX_StrCpyBounded(familyCode, sizeof familyCode, kDeclarationFamily);
    EntryLocation locator{};
    locator.RoutineNumber = QXWS_NO_ROUTINE;
    locator.DeclarationKind = objectKind;
    ClassTableRecord* table = context->ClassTable;
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION) {
        locator.ClassId = QXVM_NONE_ID;
        locator.RoutineKind = kGlobalVariables;
    } else {
        const char* owner = QXVM_GetGroupName(table, QXVM_GroupWord(currentClassId));
        locator.ClassId = owner != nullptr ? QXVM_FindClassInGroup(table, QXVM_GroupWord(currentClassId), owner) : QXVM_NONE_ID;
        locator.RoutineKind = kInstanceVariables;
        if (QXVM_IsInheritedClass(table, currentClassId) && selector != nullptr) selector->SetScriptFlags(1);
    }
    SelectScript(&locator);
    FocusEditorInView();
    if (selector != nullptr) selector->Resync();
    if (editor != nullptr) editor->Enable(TRUE);
    DWORD answer = 0;
    if (bus != nullptr)
        bus->Broadcast(Sink(), QXWSN_CLAIMVIEWCOMMANDS, reinterpret_cast<WPARAM>(kScriptFamily), reinterpret_cast<LPARAM>(&answer));
}

HRESULT CQXWS_ScriptView::GetCode(IQXVM_String** code) {
    return QXVM_NewString(wsvFlag ? kDeclarationFamily : kScriptFamily, code);
}
