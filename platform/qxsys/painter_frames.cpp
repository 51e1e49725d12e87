#include "platform/qxsys/painter_frames.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/host/context_record.h"
#include "platform/host/environment_menu_items.h"
#include "platform/host/window_class_setup.h"
#include "platform/qxsys/painter_services.h"
#include "platform/win32/message_pump.h"

namespace qxsys {

namespace {

std::map<HWND, PainterFrame> g_frames;  // by frame window

// The procedure a painter window being made gets at its first message, when it also becomes
// its frame's painter window (so the painter finds its menu while it is being created).
WNDPROC g_creatingProcedure = nullptr;
constexpr char kProcedureProperty[] = "qxpainterproc";

// Messages whose default processing the window needs even when the painter's procedure,
// which answers 0 for what it does not handle, saw them first: creation, the non-client
// model, geometry (WM_SIZE and WM_MOVE come from WM_WINDOWPOSCHANGED), painting, text,
// cursor and activation.
constexpr UINT kDefaultProcessed[] = {
    WM_NCCREATE,      WM_NCCALCSIZE,   WM_NCHITTEST,        WM_NCPAINT,         WM_NCACTIVATE,
    WM_NCDESTROY,     WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SHOWWINDOW,
    WM_PAINT,         WM_ERASEBKGND,   WM_SETTEXT,          WM_GETTEXT,         WM_GETTEXTLENGTH,
    WM_SETCURSOR,     WM_MOUSEACTIVATE, WM_SYSCOMMAND,
};

// Messages of the frame that belong to the painter window.
// (0x426 and 0x427: what a SQL painter told to report to this frame says.)
constexpr UINT kForwardedToPainter[] = {WM_COMMAND, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, 0x426, 0x427};

bool IsIn(const UINT* first, const UINT* last, UINT message) { return std::find(first, last, message) != last; }

WNDPROC ProcedureOf(HWND window) {
    auto procedure = reinterpret_cast<WNDPROC>(GetPropA(window, kProcedureProperty));
    if (procedure == nullptr && g_creatingProcedure != nullptr) {
        procedure = std::exchange(g_creatingProcedure, nullptr);
        SetPropA(window, kProcedureProperty, reinterpret_cast<HANDLE>(procedure));
        auto frame = g_frames.find(GetParent(window));
        if (frame != g_frames.end()) frame->second.painter = window;
    }
    return procedure;
}

LRESULT CALLBACK PainterWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC procedure = ProcedureOf(window);
    LRESULT answer = procedure != nullptr ? CallWindowProcA(procedure, window, message, wParam, lParam) : 0;
    if (answer == 0 && IsIn(std::begin(kDefaultProcessed), std::end(kDefaultProcessed), message))
        return DefWindowProcA(window, message, wParam, lParam);
    return answer;
}

void FitPainter(HWND frame) {
    PainterFrame* record = PainterFrameOf(frame);
    if (record == nullptr || record->painter == nullptr) return;
    RECT client;
    GetClientRect(frame, &client);
    MoveWindow(record->painter, 0, 0, client.right, client.bottom, TRUE);
}

void DestroyMenus(PainterFrame& record) {
    if (record.menu != nullptr) DestroyMenu(std::exchange(record.menu, nullptr));
    if (record.shortcutsMenu != nullptr) DestroyMenu(std::exchange(record.shortcutsMenu, nullptr));
}

// The frame takes over the resources at its first message, so that its record (with its menu)
// is there when the MDI client activates it during its creation.
void AdoptResources(HWND frame, LPARAM lParam) {
    auto* resources = static_cast<PainterFrame*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (resources != nullptr) g_frames[frame] = std::exchange(*resources, PainterFrame{});
}

void ForgetFrame(HWND frame) {
    auto found = g_frames.find(frame);
    if (found == g_frames.end()) return;
    DestroyMenus(found->second);
    g_frames.erase(found);
}

// The active painter's menu goes on the host frame's bar (the frame's own bar when it has none).
void OnActivated(HWND frame, const PainterFrame& record) {
    SendMessageA(GetParent(frame), WM_MDISETMENU, reinterpret_cast<WPARAM>(record.menu), 0);
    if (record.painter != nullptr && record.statusLine != nullptr) {
        RECT line{};
        GetClientRect(record.statusLine, &line);
        SendMessageA(record.painter, kPainterRequestInitStatusBar, static_cast<WPARAM>(line.right), 0);
    }
    ShowStatusPanes(record);
    ShowStyleBar(record);
    if (record.painter != nullptr) SetFocus(record.painter);
}

LRESULT CALLBACK PainterFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    PainterFrame* record = PainterFrameOf(frame);
    HWND painter = record != nullptr ? record->painter : nullptr;
    if (painter != nullptr && message == WM_COMMAND && lParam == 0 && IsStyleBarToggle(LOWORD(wParam))) {
        PressStyleBarToggle(*record, LOWORD(wParam));
        return 0;
    }
    if (painter != nullptr && IsIn(std::begin(kForwardedToPainter), std::end(kForwardedToPainter), message))
        return SendMessageA(painter, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE:
        AdoptResources(frame, lParam);
        break;
    case WM_SIZE:
        FitPainter(frame);
        break;
    case WM_SETFOCUS:
        if (painter != nullptr) SetFocus(painter);
        return 0;
    case WM_MDIACTIVATE:
        if (record != nullptr && reinterpret_cast<HWND>(lParam) == frame) OnActivated(frame, *record);
        return 0;
    case WM_CLOSE:
        // The painter asks to save its changes first and may refuse (the user cancelled); a
        // nonzero wParam says the user has already answered, so the painter closes unasked.
        if (painter != nullptr && SendMessageA(painter, WM_CLOSE, wParam, lParam) != 0) return 0;
        SendMessageA(GetParent(frame), WM_MDIDESTROY, reinterpret_cast<WPARAM>(frame), 0);
        return 0;
    case WM_NCDESTROY:
        ForgetFrame(frame);
        break;
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

HMENU LoadMenuById(HINSTANCE instance, DWORD id) {
    return id != 0 ? LoadMenuA(instance, MAKEINTRESOURCEA(id)) : nullptr;
}

PainterFrame LoadFrameResources(const PainterWindowDesc& desc) {
    PainterFrame record;
    record.menu = LoadMenuById(desc.Instance, desc.MenuId);
    qxhost::AddEnvironmentItems(record.menu, desc.PainterWindowId);
    record.shortcutsMenu = LoadMenuById(desc.Instance, desc.ShortcutsMenuId);
    if (desc.AcceleratorsId != 0) record.accelerators = LoadAcceleratorsA(desc.Instance, MAKEINTRESOURCEA(desc.AcceleratorsId));
    if (desc.IconId != 0) record.icon = LoadIconA(desc.Instance, MAKEINTRESOURCEA(desc.IconId));
    return record;
}

HWND CreateFrame(HWND mdiClient, LPCSTR title, PainterFrame* resources) {
    RECT area;
    GetClientRect(mdiClient, &area);
    return CreateWindowExA(WS_EX_MDICHILD, kPainterFrameClass, title != nullptr ? title : "",
                           WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, area.right,
                           area.bottom, mdiClient, nullptr, qxhost::HostInstance(), resources);
}

HWND CreatePainter(HWND frame, const PainterWindowDesc& desc) {
    RECT client;
    GetClientRect(frame, &client);
    g_creatingProcedure = desc.WindowProc;
    HWND painter = CreateWindowExA(0, kPainterWindowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                   client.right, client.bottom, frame,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(desc.PainterWindowId)),
                                   desc.Instance, nullptr);
    g_creatingProcedure = nullptr;
    return painter;
}

}  // namespace

PainterFrame* PainterFrameOf(HWND window) {
    auto found = g_frames.find(window);
    if (found == g_frames.end() && window != nullptr) found = g_frames.find(GetParent(window));
    if (found == g_frames.end()) return nullptr;
    return found->second.painter == window || found->first == window ? &found->second : nullptr;
}

}  // namespace qxsys

using qxsys::PainterFrame;

HWND QXSYS_CreatePainterWindow(ContextRecord* context, const PainterWindowDesc* desc) {
    if (context == nullptr || context->MdiClient == nullptr || desc == nullptr || desc->WindowProc == nullptr) return nullptr;
    if (!qxhost::EnsureWindowClass(qxsys::kPainterFrameClass, qxsys::PainterFrameProc, COLOR_WINDOW) ||
        !qxhost::EnsureWindowClass(qxsys::kPainterWindowClass, qxsys::PainterWindowProc, COLOR_WINDOW, sizeof(LONG_PTR)))
        return nullptr;
    qxwin::SetKeyMessageFilter(QXSYS_TranslateAccelerator);  // the host's loop offers keys to the frames first
    PainterFrame resources = qxsys::LoadFrameResources(*desc);
    resources.statusLine = context->StatusLine;
    resources.hostFrame = context->FrameWindow;
    HWND frame = qxsys::CreateFrame(context->MdiClient, desc->Title, &resources);
    qxsys::DestroyMenus(resources);  // what the frame did not take
    if (frame == nullptr) return nullptr;
    HWND painter = qxsys::CreatePainter(frame, *desc);
    if (painter == nullptr) {
        DestroyWindow(frame);
        return nullptr;
    }
    // The frame became the active one before its painter existed: the painter's part of the
    // activation (status panes, focus) comes now.
    if (QXSYS_IsPainterActive(painter)) qxsys::OnActivated(frame, *qxsys::PainterFrameOf(frame));
    return painter;
}

HMENU QXSYS_GetPainterMenu(ContextRecord*, HWND painterWindow) {
    PainterFrame* record = qxsys::PainterFrameOf(painterWindow);
    return record != nullptr ? record->menu : nullptr;
}

BOOL QXSYS_IsPainterActive(HWND window) {
    PainterFrame* record = qxsys::PainterFrameOf(window);
    if (record == nullptr || record->painter == nullptr) return FALSE;
    HWND frame = GetParent(record->painter);
    return reinterpret_cast<HWND>(SendMessageA(GetParent(frame), WM_MDIGETACTIVE, 0, 0)) == frame;
}
