/*
 * Implements a push button as a window class whose state sits in two extra window words, so one
 * procedure serves every instance without a C++ object. Messages from the owner change a word and
 * invalidate the window, and WM_PAINT draws from the words. Mouse and keyboard input changes
 * neither word: it is reported to the parent, which decides whether the button shows pressed.
 * RegisterDrawnButtonClass must succeed before such a window can be created.
 */
#include "platform/host/drawn_button.h"

#include "platform/host/window_class_setup.h"

namespace {

// The window's state in its extra bytes: pressed flag and icon.
constexpr int kPressedSlot = 0;
constexpr int kIconSlot = sizeof(LONG_PTR);
constexpr int kIconSize = 32;

void Notify(HWND button, WORD code) {
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code), reinterpret_cast<LPARAM>(button));
}

void Paint(HWND button) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(button, &paint);
    RECT client;
    GetClientRect(button, &client);
    const bool pressed = GetWindowLongPtrA(button, kPressedSlot) != 0;
    FillRect(dc, &client, GetSysColorBrush(pressed ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    DrawEdge(dc, &client, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The icon is centred across and starts 4 pixels down: in a client 80 wide it is drawn at x =
    // (80 - 32) / 2 = 24.
    if (auto icon = reinterpret_cast<HICON>(GetWindowLongPtrA(button, kIconSlot)))
        DrawIcon(dc, (client.right - kIconSize) / 2, 4, icon);
    char text[128] = {};
    GetWindowTextA(button, text, sizeof text);
    RECT label{client.left + 2, client.bottom - 18, client.right - 2, client.bottom - 2};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(pressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text, -1, &label, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    EndPaint(button, &paint);
}

struct ArrowKey {
    WPARAM key;
    WORD notice;
};
constexpr ArrowKey kArrows[] = {
    {VK_DOWN, QXHOST_DRAWN_DOWN}, {VK_LEFT, QXHOST_DRAWN_LEFT}, {VK_RIGHT, QXHOST_DRAWN_RIGHT}, {VK_UP, QXHOST_DRAWN_UP}};

LRESULT CALLBACK DrawnButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXHOST_DRAWN_BUTTON_SET_PRESSED:
        SetWindowLongPtrA(button, kPressedSlot, wParam != 0 ? 1 : 0);
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case QXHOST_DRAWN_BUTTON_IS_PRESSED:
        return GetWindowLongPtrA(button, kPressedSlot);
    case QXHOST_DRAWN_BUTTON_SET_ICON:
        SetWindowLongPtrA(button, kIconSlot, static_cast<LONG_PTR>(wParam));
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    // In a dialog the arrow keys would otherwise move the focus; this answer lets them arrive as
    // WM_KEYDOWN.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        // SetFocus sends WM_SETFOCUS before it returns, so the parent hears FOCUS and then CLICK
        // if the button did not have the focus yet.
        SetFocus(button);
        Notify(button, QXHOST_DRAWN_CLICK);
        return 0;
    case WM_LBUTTONDBLCLK:
        Notify(button, QXHOST_DRAWN_CONFIRM);
        return 0;
    case WM_SETFOCUS:
        Notify(button, QXHOST_DRAWN_FOCUS);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) Notify(button, QXHOST_DRAWN_CONFIRM);
        for (const ArrowKey& arrow : kArrows)
            if (arrow.key == wParam) Notify(button, arrow.notice);
        return 0;
    case WM_PAINT:
        Paint(button);
        return 0;
    default:
        return DefWindowProcA(button, message, wParam, lParam);
    }
}

}  // namespace

namespace qxhost {

bool RegisterDrawnButtonClass() {
    WNDCLASSA info{};
    if (GetClassInfoA(nullptr, QXHOST_DRAWN_BUTTON_CLASS, &info)) return true;
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would come. With it, a double click reports CLICK for
    // the first press and CONFIRM for the second.
    info.style = CS_GLOBALCLASS | CS_DBLCLKS;
    info.lpfnWndProc = DrawnButtonProc;
    // Both words start as zero, so a new button is released and has no icon.
    info.cbWndExtra = 2 * sizeof(LONG_PTR);
    info.hInstance = HostInstance();
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    info.lpszClassName = QXHOST_DRAWN_BUTTON_CLASS;
    return RegisterClassA(&info) != 0;
}

}  // namespace qxhost
