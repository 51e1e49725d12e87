#include "framework/painter/painter.h"

#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/module/module_startup.h"
#include "framework/module/qx_string.h"
#include "framework/types/type_info_service.h"
#include "framework/painter/view_factory.h"
#include "platform/qxsys/qxsys.h"

namespace {

LONG g_livePainters = 0;
QXWS_PainterClipFormats g_clipFormats{};

constexpr UINT kSaveAll = 167;
constexpr UINT kUndo = 1258;
constexpr UINT kRedo = 1348;
constexpr UINT kShowScriptView = 40254;
constexpr UINT kUndoFailedText = 51481;

struct ViewCommand {
    UINT commandId;
    const char* code;
    LONG mode;
};
constexpr ViewCommand kViewCommands[] = {
    {40249, "WSL", 1},  {40250, "WSDW", 3}, {40251, "WSBM", 3}, {40252, "WSTM", 3}, {40253, "WSX", 3},
    {40255, "QXPL", 2}, {40256, "WSCL", 3}, {40257, "WSEL", 3}, {40258, "WSFL", 3}, {40259, "WSSL", 3},
    {40260, "WSP", 3},  {40261, "WSBR", 2}, {40262, "QXPS", 2}, {40306, "WSNC", 3}, {6253, "WSV", 3},
};

void RegisterClipFormats() {
    g_clipFormats.eventList = RegisterClipboardFormatA("EVENTLISTCLIP90");
    g_clipFormats.functionList = RegisterClipboardFormatA("FUNCTIONLISTCLIP90");
    g_clipFormats.structureList = RegisterClipboardFormatA("STRUCTURELISTCLIP90");
    g_clipFormats.controls = RegisterClipboardFormatA("CONTROLSCLIP90");
}

// Makes a service into its holder and registers it; false when either fails.
template <typename Service>
bool MakeAndRegister(IQXWS_ServiceContainer* container, HRESULT (*create)(Service**), REFGUID id,
                     CQX_IfacePtr<Service>& field) {
    Service* made = nullptr;
    if (FAILED(create(&made))) return false;
    field.Attach(made);
    return made != nullptr && SUCCEEDED(container->RegisterService(id, made));
}

HRESULT CreateTypeInfo(IQXWS_ServiceContainer* container, ContextRecord* context, CQX_IfacePtr<IQXWS_TypeInfoService>& out) {
    IQXWS_TypeInfoService* made = nullptr;
    HRESULT result = CQXWS_TypeInfoService::Create(container, context, &made);
    out.Attach(made);
    return result;
}

}  // namespace

CQXWS_Painter::CQXWS_Painter(ContextRecord* painterContext)
    : windowPart(this), context(painterContext), pasteFormatShown(0xFFFF) {
    if (InterlockedIncrement(&g_livePainters) == 1) RegisterClipFormats();
    IQXWS_ServiceContainer* container = nullptr;
    if (FAILED(QXVM_NewServiceContainer(context->ServiceProvider, &container)) || container == nullptr) return;
    serviceContainer.Attach(container);
    CQX_IfacePtr<IQXWS_TypeInfoService> typeInfo;
    whole_ = SUCCEEDED(container->RegisterService(IID_IQXWS_Painter, static_cast<IQXWS_NotifySink*>(this))) &&
             MakeAndRegister(container, QXDEV_CreateNotifyBus, IID_IQXWS_NotifyBus, bus) &&
             MakeAndRegister(container, QXDEV_CreateDragDropService, IID_IQXWS_DragDropService, dragDropService) &&
             MakeAndRegister(container, QXDEV_CreateUndoManager, IID_IQXWS_UndoManager, undoManager) &&
             SUCCEEDED(CreateTypeInfo(container, context, typeInfo)) &&
             SUCCEEDED(container->RegisterService(IID_IQXWS_TypeInfoService, typeInfo.Get()));
}

CQXWS_Painter::~CQXWS_Painter() {
    if (layoutManager) {
        serviceContainer->RevokeService(IID_IQXWS_LayoutManager);
        layoutManager.Reset();
    }
    bus.Reset();
    dragDropService.Reset();
    undoManager.Reset();
    if (serviceContainer) serviceContainer->Close();
    serviceContainer.Reset();
    InterlockedDecrement(&g_livePainters);
}

HRESULT CQXWS_Painter::Finish(CQXWS_Painter* made, CQXWS_Painter** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (made == nullptr) return E_OUTOFMEMORY;
    if (!made->IsWhole()) {
        delete made;
        return E_OUTOFMEMORY;
    }
    *out = made;
    return S_OK;
}

LONG CQXWS_Painter::LivePainterCount() { return g_livePainters; }
const QXWS_PainterClipFormats& CQXWS_Painter::ClipFormats() { return g_clipFormats; }

HRESULT CQXWS_Painter::OnNotify(UINT, WPARAM, LPARAM) { return 0; }
HRESULT CQXWS_Painter::NotifyAux(DWORD) { return 0; }

LRESULT CQXWS_Painter::WindowPart::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return painter->WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_Painter::WindowPart::OnAttach() {
    painter->AddRef();
    return 0;
}

// A release that already ended the painter leaves nothing to destroy.
LRESULT CQXWS_Painter::WindowPart::OnFinalMessage() {
    CQXWS_Painter* owner = painter;
    if (owner->Release() != 0) delete owner;
    return 0;
}

LRESULT CQXWS_Painter::OnCreateWindow(CREATESTRUCTA*) {
    IQXWS_LayoutManager* made = nullptr;
    if (FAILED(QXDEV_CreateLayoutManager(serviceContainer.Get(), Window(), &made))) return 0;
    layoutManager.Attach(made);
    serviceContainer->RegisterService(IID_IQXWS_LayoutManager, made);
    auto factory = CQX_IfacePtr<IQXWS_ViewFactory>::Adopt(new CQXWS_ViewFactory(serviceContainer.Get()));
    if (factory) layoutManager->SetViewFactory(factory.Get());
    return 0;
}

void CQXWS_Painter::OnDestroyWindow() { undoManager->Clear(); }

LRESULT CQXWS_Painter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (layoutManager != nullptr) {
        LRESULT result = 0;
        if (layoutManager->PreTranslateMessage(message, wParam, lParam, &result)) return result;
    }
    switch (message) {
    case WM_CREATE:
        return OnCreateWindow(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        OnDestroyWindow();
        return 0;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_INITMENU:
        OnInitMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_MENUSELECT:
        if (HIWORD(wParam) & MF_POPUP) bus->Broadcast(nullptr, QXWSN_MENUPOPUP, 0, 0);
        return 0;
    case WM_DESTROYCLIPBOARD:
        ReleaseClipboardData();
        return 0;
    }
    return 0;
}

// The commands every painter handles itself; the View commands follow in their own table, and
// every other command goes to the views.
struct CQXWS_Painter::OwnCommand {
    UINT commandId;
    LRESULT (CQXWS_Painter::*handle)();
};

const CQXWS_Painter::OwnCommand CQXWS_Painter::kOwnCommands[] = {
    {kSaveAll, &CQXWS_Painter::SaveAll},
    {kUndo, &CQXWS_Painter::Undo},
    {kRedo, &CQXWS_Painter::Redo},
    {kShowScriptView, &CQXWS_Painter::ShowScriptViewCommand},
};

LRESULT CQXWS_Painter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    for (const OwnCommand& own : kOwnCommands)
        if (own.commandId == commandId) return (this->*own.handle)();
    for (const ViewCommand& view : kViewCommands)
        if (view.commandId == commandId) return ShowView(view.code, view.mode);
    ExecCommandRecord record{commandId, control, notifyCode};
    bus->Broadcast(nullptr, QXWSN_EXECCOMMAND, reinterpret_cast<WPARAM>(&record), 0);
    return 0;
}

LRESULT CQXWS_Painter::SaveAll() {
    SendMessageA(context->FrameWindow, WM_COMMAND, kSaveAll, 0);
    return 0;
}

LRESULT CQXWS_Painter::Undo() {
    DWORD scratch[3] = {};
    bus->Broadcast(nullptr, QXWSN_BEFOREUNDO, reinterpret_cast<WPARAM>(scratch), 0);
    return EndUndoRedo(undoManager->Undo());
}

LRESULT CQXWS_Painter::Redo() { return EndUndoRedo(undoManager->Redo()); }

LRESULT CQXWS_Painter::ShowScriptViewCommand() {
    ShowScriptView();
    return 0;
}

void CQXWS_Painter::ShowScriptView() { ShowView("WSS", 3); }

LRESULT CQXWS_Painter::ShowView(const char* code, LONG mode) {
    CQX_String text(code);
    if (layoutManager != nullptr) layoutManager->ShowView(text.Object(), mode, nullptr);
    return 0;
}

// A unit whose view is gone makes the whole stack useless.
LRESULT CQXWS_Painter::EndUndoRedo(HRESULT result) {
    if (result == E_FAIL) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, kUndoFailedText, kStatusClosing);
        undoManager->Clear();
    }
    QXSYS_UpdateToolbars(context, Window());
    return 0;
}
