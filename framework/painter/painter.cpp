#include "framework/painter/painter.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/module/module_strings.h"
#include "framework/module/module_startup.h"
#include "framework/module/qx_string.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/list_clipboard.h"
#include "framework/painter/view_factory.h"
#include "framework/types/type_info_service.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

LONG g_livePainters = 0;
QXWS_PainterClipFormats g_clipFormats{};

struct ViewCommand {
    UINT commandId;
    const char* code;
    LONG mode;
};
constexpr ViewCommand kViewCommands[] = {
    {QXWS_CMD_VIEW_LAYOUT, "WSL", 1},
    {QXWS_CMD_VIEW_WSDW, "WSDW", 3},
    {QXWS_CMD_VIEW_BAR_MENU, "WSBM", 3},
    {QXWS_CMD_VIEW_TREE_MENU, "WSTM", 3},
    {QXWS_CMD_VIEW_STRUCTURE, "WSX", 3},
    {QXWS_CMD_VIEW_PROPERTIES, "QXPL", 2},
    {QXWS_CMD_VIEW_CONTROL_LIST, "WSCL", 3},
    {QXWS_CMD_VIEW_EVENT_LIST, "WSEL", 3},
    {QXWS_CMD_VIEW_FUNCTION_LIST, "WSFL", 3},
    {QXWS_CMD_VIEW_STRUCTURE_LIST, "WSSL", 3},
    {QXWS_CMD_VIEW_PROTOTYPE, "WSP", 3},
    {QXWS_CMD_VIEW_WSBR, "WSBR", 2},
    {QXWS_CMD_VIEW_PROPERTY_SHEET, "QXPS", 2},
    {QXWS_CMD_VIEW_NONVISUAL_LIST, "WSNC", 3},
    {QXWS_CMD_VIEW_VARIABLE, "WSV", 3},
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
    // A painter is ended outright, not by its count: one that is not whole goes with the holder.
    std::unique_ptr<CQXWS_Painter> held(made);
    if (held == nullptr || !held->IsWhole()) return E_OUTOFMEMORY;
    *out = held.release();
    return S_OK;
}

HWND CQXWS_Painter::CreateOwnWindow(const OwnWindow& made) {
    PainterWindowDesc desc{};
    desc.Title = made.title;
    desc.MenuId = made.menu;
    desc.ShortcutsMenuId = made.shortcutsMenu;
    desc.AcceleratorsId = made.accelerators;
    desc.FirstFlags = made.frameFlags;
    desc.SecondFlags = made.frameChildFlags;
    desc.WindowProc = QX_WndProc;
    desc.Instance = g_qxwsProcess.workspaceInstance;
    desc.PainterWindowId = made.painterNumber;
    desc.IconId = made.icon;
    CQX_Wnd::SetPendingObject(&windowPart);
    HWND window = QXSYS_CreatePainterWindow(context, &desc);
    if (window != nullptr && Window() != nullptr) return window;
    CQX_Wnd::SetPendingObject(nullptr);
    return nullptr;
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

// By hand: the window's reference goes, then the painter is destroyed outright whatever count
// remains (it lives exactly as long as its window); a release that already ended it leaves
// nothing to destroy.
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
    {qxhost::kCommandSaveAll, &CQXWS_Painter::SaveAll},
    {QXWS_CMD_UNDO, &CQXWS_Painter::Undo},
    {QXWS_CMD_REDO, &CQXWS_Painter::Redo},
    {QXWS_CMD_VIEW_SCRIPT, &CQXWS_Painter::ShowScriptViewCommand},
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
    SendMessageA(context->FrameWindow, WM_COMMAND, qxhost::kCommandSaveAll, 0);
    return 0;
}

// A view first ends the change it is collecting (a script's typing), so that it is a step of
// its own before Undo or Redo runs.
LRESULT CQXWS_Painter::Undo() {
    DWORD scratch[3] = {};
    bus->Broadcast(nullptr, QXWSN_BEFOREUNDO, reinterpret_cast<WPARAM>(scratch), 0);
    return EndUndoRedo(undoManager->Undo());
}

LRESULT CQXWS_Painter::Redo() {
    DWORD scratch[3] = {};
    bus->Broadcast(nullptr, QXWSN_BEFOREUNDO, reinterpret_cast<WPARAM>(scratch), 0);
    return EndUndoRedo(undoManager->Redo());
}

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
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_UNDO_VIEW_GONE, kStatusClosing);
        undoManager->Clear();
    }
    QXSYS_UpdateToolbars(context, Window());
    return 0;
}

// The texts of the menu's Undo, Redo and Paste items, set at each WM_INITMENU.
namespace {

constexpr int kItemTextSize = 260;

bool HasItem(HMENU menu, UINT itemId) { return GetMenuState(menu, itemId, MF_BYCOMMAND) != static_cast<UINT>(-1); }

// The shortcut part of an item's text: everything from the tab on.
std::string ShortcutOf(HMENU menu, UINT itemId) {
    char text[kItemTextSize] = {};
    GetMenuStringA(menu, itemId, text, sizeof text, MF_BYCOMMAND);
    const char* tab = std::strchr(text, '\t');
    return tab != nullptr ? tab : "";
}

// Changes the text only: the item's enabled, grayed and checked state stays as it was.
void SetItemText(HMENU menu, UINT itemId, const std::string& text) {
    UINT state = GetMenuState(menu, itemId, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenuA(menu, itemId, MF_BYCOMMAND | MF_STRING | state, itemId, text.c_str());
}

}  // namespace

// WM_INITMENU comes before the WM_MENUSELECT of the first popup: an edit still being typed is
// committed first, so that Undo offers it.
void CQXWS_Painter::OnInitMenu(HMENU menu) {
    bus->Broadcast(nullptr, QXWSN_MENUPOPUP, 0, 0);
    BOOL canUndo = FALSE, canRedo = FALSE;
    undoManager->CanUndo(&canUndo);
    undoManager->CanRedo(&canRedo);
    SetUndoRedoText(menu, QXWS_CMD_UNDO, canUndo, QXWS_IDS_UNDO_ITEM, QXWS_IDS_CANNOT_UNDO,
                    &IQXWS_UndoManager::GetUndoDescription);
    SetUndoRedoText(menu, QXWS_CMD_REDO, canRedo, QXWS_IDS_REDO_ITEM, QXWS_IDS_CANNOT_REDO,
                    &IQXWS_UndoManager::GetRedoDescription);
    SetPasteText(menu);
}

void CQXWS_Painter::SetUndoRedoText(HMENU menu, UINT itemId, BOOL can, UINT canStringId, UINT cannotStringId,
                                    HRESULT (IQXWS_UndoManager::*describe)(IQXVM_String**)) {
    if (!HasItem(menu, itemId)) return;
    std::string text = QXWS_LoadModuleString(can ? canStringId : cannotStringId, kItemTextSize);
    CQX_IfacePtr<IQXVM_String> description;
    if (can && SUCCEEDED((undoManager.Get()->*describe)(description.Receive())) && description) {
        const char* part = nullptr;
        if (SUCCEEDED(description->GetText(&part)) && part != nullptr) text += part;
    }
    SetItemText(menu, itemId, text + ShortcutOf(menu, itemId));
    EnableMenuItem(menu, itemId, MF_BYCOMMAND | (can ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

// The best format on the clipboard names what Paste would paste.
void CQXWS_Painter::SetPasteText(HMENU menu) {
    if (!HasItem(menu, QXWS_CMD_PASTE)) return;
    const QXWS_PainterClipFormats& formats = ClipFormats();
    const struct {
        UINT format;
        UINT stringId;
    } kChoices[] = {
        {formats.controls, QXWS_IDS_PASTE_CONTROLS},
        {formats.eventList, QXWS_IDS_PASTE_EVENT},
        {formats.functionList, QXWS_IDS_PASTE_FUNCTION},
        {formats.structureList, QXWS_IDS_PASTE_STRUCTURE},
        {CF_TEXT, QXWS_IDS_PASTE_TEXT},
    };
    UINT format = 0, stringId = QXWS_IDS_PASTE_UNKNOWN_FORMAT;
    for (const auto& choice : kChoices)
        if (IsClipboardFormatAvailable(choice.format)) {
            format = choice.format;
            stringId = choice.stringId;
            break;
        }
    if (format == pasteFormatShown) return;
    pasteFormatShown = format;
    SetItemText(menu, QXWS_CMD_PASTE, QXWS_LoadModuleString(stringId, kItemTextSize) + ShortcutOf(menu, QXWS_CMD_PASTE));
}

// The list clipboards' heap copies: put on the clipboard by the list views through the painter,
// freed on WM_DESTROYCLIPBOARD. The control clip is kept by the control clipboard itself.
namespace {

struct ListClipRelease {
    UINT QXWS_PainterClipFormats::*format;
    std::initializer_list<int> words;          // always freed
    std::initializer_list<int> optionalWords;  // freed when not 0
};

void FreeWord(ContextRecord* context, void* block) {
    if (block != nullptr) QXVM_HeapFree(context->Heap, block);
}

}  // namespace

HANDLE CQXWS_Painter::SetListClipboardData(UINT format, HGLOBAL block) {
    HANDLE set = SetClipboardData(format, block);
    if (set != nullptr) listClipData = set;
    return set;
}

// The words of a block hold pointers into this painter's context heap only when this painter
// set the block: any other block under a list format (another program's, of any size) is not
// read at all, and the painter's own block is found under whichever list format holds it. The
// clipboard is being emptied, so the remembered block is forgotten either way.
void CQXWS_Painter::ReleaseClipboardData() {
    const HANDLE own = listClipData;
    listClipData = nullptr;
    static const ListClipRelease kReleases[] = {
        {&QXWS_PainterClipFormats::functionList, {0, 2, 1, 6}, {9, 11}},
        {&QXWS_PainterClipFormats::eventList, {0, 2, 1, 6, 4}, {9, 11}},
        {&QXWS_PainterClipFormats::structureList, {0}, {}},
    };
    for (const ListClipRelease& release : kReleases) {
        UINT format = ClipFormats().*release.format;
        if (!IsClipboardFormatAvailable(format)) continue;
        // The clipboard stays open: whoever is emptying it closes it.
        OpenClipboard(Window());
        HGLOBAL data = GetClipboardData(format);
        if (data == nullptr || data != own) continue;
        if (GlobalSize(data) < sizeof(QXWS_ListClipBlock)) return;
        auto* block = static_cast<QXWS_ListClipBlock*>(GlobalLock(data));
        if (block == nullptr) return;
        for (int word : release.words) FreeWord(context, block->word[word]);
        for (int word : release.optionalWords) FreeWord(context, block->word[word]);
        GlobalUnlock(data);
        return;
    }
}
