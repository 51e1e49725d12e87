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

template <typename Service>
void MakeAndRegister(IQXWS_ServiceContainer* container, HRESULT (*create)(Service**), REFGUID id, Service** field) {
    if (SUCCEEDED(create(field)) && container != nullptr) container->RegisterService(id, *field);
}

template <typename Service>
void ReleaseField(Service** field) {
    if (*field != nullptr) (*field)->Release();
    *field = nullptr;
}

}  // namespace

CQXWS_Painter::CQXWS_Painter(ContextRecord* painterContext)
    : windowPart(this), context(painterContext), serviceContainer(nullptr), undoManager(nullptr),
      layoutManager(nullptr), bus(nullptr), dragDropService(nullptr), references(1), pasteFormatShown(0xFFFF),
      listClipData(nullptr) {
    if (InterlockedIncrement(&g_livePainters) == 1) RegisterClipFormats();
    QXVM_NewServiceContainer(context->ServiceProvider, &serviceContainer);
    if (serviceContainer != nullptr) serviceContainer->RegisterService(IID_IQXWS_Painter, static_cast<IQXWS_NotifySink*>(this));
    MakeAndRegister(serviceContainer, QXDEV_CreateNotifyBus, IID_IQXWS_NotifyBus, &bus);
    MakeAndRegister(serviceContainer, QXDEV_CreateDragDropService, IID_IQXWS_DragDropService, &dragDropService);
    MakeAndRegister(serviceContainer, QXDEV_CreateUndoManager, IID_IQXWS_UndoManager, &undoManager);
    IQXWS_TypeInfoService* typeInfo = nullptr;
    if (SUCCEEDED(CQXWS_TypeInfoService::Create(serviceContainer, context, &typeInfo)) && typeInfo != nullptr) {
        if (serviceContainer != nullptr) serviceContainer->RegisterService(IID_IQXWS_TypeInfoService, typeInfo);
        typeInfo->Release();
    }
}

CQXWS_Painter::~CQXWS_Painter() {
    if (layoutManager != nullptr) {
        if (serviceContainer != nullptr) serviceContainer->RevokeService(IID_IQXWS_LayoutManager);
        ReleaseField(&layoutManager);
    }
    ReleaseField(&bus);
    ReleaseField(&dragDropService);
    ReleaseField(&undoManager);
    if (serviceContainer != nullptr) serviceContainer->Close();
    ReleaseField(&serviceContainer);
    InterlockedDecrement(&g_livePainters);
}

LONG CQXWS_Painter::LivePainterCount() { return g_livePainters; }
const QXWS_PainterClipFormats& CQXWS_Painter::ClipFormats() { return g_clipFormats; }

HRESULT CQXWS_Painter::QueryInterface(REFIID iid, void** object) {
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IQXWS_NotifySink)) return E_NOINTERFACE;
    *object = static_cast<IQXWS_NotifySink*>(this);
    AddRef();
    return S_OK;
}

ULONG CQXWS_Painter::AddRef() { return InterlockedIncrement(&references); }

ULONG CQXWS_Painter::Release() {
    LONG left = InterlockedDecrement(&references);
    if (left == 0) delete this;
    return left;
}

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
    if (FAILED(QXDEV_CreateLayoutManager(serviceContainer, Window(), &layoutManager))) return 0;
    serviceContainer->RegisterService(IID_IQXWS_LayoutManager, layoutManager);
    auto* factory = new CQXWS_ViewFactory(serviceContainer);
    if (factory != nullptr) {
        layoutManager->SetViewFactory(factory);
        factory->Release();
    }
    return 0;
}

void CQXWS_Painter::OnDestroyWindow() {
    if (undoManager != nullptr) undoManager->Clear();
}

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
        if ((HIWORD(wParam) & MF_POPUP) && bus != nullptr) bus->Broadcast(nullptr, QXWSN_MENUPOPUP, 0, 0);
        return 0;
    case WM_DESTROYCLIPBOARD:
        ReleaseClipboardData();
        return 0;
    }
    return 0;
}

LRESULT CQXWS_Painter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    if (commandId == kSaveAll) {
        SendMessageA(context->FrameWindow, WM_COMMAND, kSaveAll, 0);
        return 0;
    }
    if (commandId == kUndo) {
        DWORD scratch[3] = {};
        if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_BEFOREUNDO, reinterpret_cast<WPARAM>(scratch), 0);
        return EndUndoRedo(undoManager != nullptr ? undoManager->Undo() : E_FAIL);
    }
    if (commandId == kRedo) return EndUndoRedo(undoManager != nullptr ? undoManager->Redo() : E_FAIL);
    if (commandId == kShowScriptView) {
        ShowScriptView();
        return 0;
    }
    for (const ViewCommand& view : kViewCommands)
        if (view.commandId == commandId) return ShowView(view.code, view.mode);
    ExecCommandRecord record{commandId, control, notifyCode};
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_EXECCOMMAND, reinterpret_cast<WPARAM>(&record), 0);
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
        if (undoManager != nullptr) undoManager->Clear();
    }
    QXSYS_UpdateToolbars(context, Window());
    return 0;
}
