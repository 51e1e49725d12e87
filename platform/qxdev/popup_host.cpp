#include "platform/qxdev/popup_host.h"

namespace {

HWND OwnerOf(HWND host) { return reinterpret_cast<HWND>(GetWindowLongPtrA(host, GWLP_USERDATA)); }

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL; }
bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK;
}

// The host holds the mouse capture: a press outside it closes it (the press goes no further);
// the mouse inside it goes on to the list under it, in the list's coordinates.
void RouteMouse(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client{};
    GetClientRect(host, &client);
    if (!PtInRect(&client, point)) {
        if (IsPress(message)) SendMessageA(host, WM_CLOSE, 0, 0);
        return;
    }
    HWND child = ChildWindowFromPoint(host, point);
    if (child == nullptr || child == host) return;
    MapWindowPoints(host, child, &point, 1);
    SendMessageA(child, message, wParam, MAKELPARAM(point.x, point.y));
    if (IsWindow(host) && GetCapture() == nullptr) SetCapture(host);
}

LRESULT CALLBACK PopupHostProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsMouseMessage(message)) {
        RouteMouse(host, message, wParam, lParam);
        return 0;
    }
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:  // an owner-drawn list's items are drawn by its owner
        if (HWND owner = OwnerOf(host)) return SendMessageA(owner, message, wParam, lParam);
        return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // a click in the list leaves the frame active
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(host, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE: DestroyWindow(host); return 0;
    case WM_DESTROY:
        if (HWND owner = OwnerOf(host); owner != nullptr && IsWindow(owner)) {
            NMHDR closed{host, 0, QXDEV_POPUP_CLOSED};
            SendMessageA(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&closed));
        }
        return 0;
    }
    return DefWindowProcA(host, message, wParam, lParam);
}

bool HostClassRegistered() {
    WNDCLASSA found{};
    if (GetClassInfoA(nullptr, kQXDEV_PopupHostClass, &found)) return true;
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;  // the list's double clicks come through the host's capture
    windowClass.lpfnWndProc = PopupHostProc;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kQXDEV_PopupHostClass;
    return RegisterClassA(&windowClass) != 0;
}

}  // namespace

extern "C" HRESULT QXDEV_ShowPopupList(IQXWS_ServiceContainer*, const PopupListRecord* record) {
    if (record == nullptr || !IsWindow(record->owner) || !IsWindow(record->list)) return E_INVALIDARG;
    if (!HostClassRegistered()) return E_FAIL;
    const RECT& place = record->screenRect;
    const int width = place.right - place.left, height = place.bottom - place.top;
    HWND frame = GetAncestor(record->owner, GA_ROOT);
    // The popup takes no focus: the owner decides who types (code assist keeps the editor).
    HWND host = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kQXDEV_PopupHostClass, "", WS_POPUP, place.left, place.top,
                                width, height, frame, nullptr, nullptr, nullptr);
    if (host == nullptr) return E_OUTOFMEMORY;
    SetWindowLongPtrA(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record->owner));
    SetParent(record->list, host);
    if (record->font != nullptr) SendMessageA(record->list, WM_SETFONT, reinterpret_cast<WPARAM>(record->font), FALSE);
    MoveWindow(record->list, 0, 0, width, height, TRUE);
    ShowWindow(record->list, SW_SHOWNOACTIVATE);
    SetWindowPos(host, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture(host);
    return S_OK;
}
