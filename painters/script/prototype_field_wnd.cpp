#include "painters/script/prototype_field_wnd.h"

#include "painters/script/prototype_view.h"

namespace {

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

UINT KeyCommand(WPARAM key) {
    if (key == VK_RETURN) return QXWS_CMD_FIELD_RETURN;
    return ShiftHeld() ? QXWS_CMD_FIELD_BACKTAB : QXWS_CMD_FIELD_TAB;
}

}  // namespace

void CQXWS_PrototypeFieldWnd::Bind(HWND control) {
    Unbind();
    if (control != nullptr) SubclassWnd(this, control);
}

void CQXWS_PrototypeFieldWnd::Unbind() {
    if (window != nullptr) UnsubclassWnd(this);
}

void CQXWS_PrototypeFieldWnd::SendToBoth(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetParent(window);
    if (parent == nullptr) return;
    HWND grandParent = GetParent(parent);
    SendMessageA(parent, message, wParam, lParam);
    if (grandParent != nullptr) SendMessageA(grandParent, message, wParam, lParam);
}

// Tab, Return and the focus leaving become commands; their key-ups and characters never reach
// the control. End and Home (key codes 35 and 36) lose their key-up without Shift; the
// characters "#" and "$" share those codes and reach the control, so that a name such as
// ls_text$ can be typed.
LRESULT CQXWS_PrototypeFieldWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = window;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam != VK_TAB && wParam != VK_RETURN) break;
        SendToBoth(WM_COMMAND, MAKEWPARAM(KeyCommand(wParam), 0), reinterpret_cast<LPARAM>(control));
        return 0;
    case WM_KILLFOCUS:
        SendToBoth(WM_COMMAND, MAKEWPARAM(QXWS_CMD_FIELD_LEFT, 0), reinterpret_cast<LPARAM>(control));
        break;
    case WM_KEYUP:
    case WM_CHAR:
        if (wParam == VK_TAB || wParam == VK_RETURN) return 0;
        if (message == WM_KEYUP && (wParam == VK_END || wParam == VK_HOME) && !ShiftHeld()) return 0;
        break;
    case WM_LBUTTONUP:
        if (HWND parent = GetParent(control)) SendMessageA(parent, WM_SETFOCUS, 0, 0);
        break;
    case WM_RBUTTONDOWN:
        return 0;
    case WM_RBUTTONUP:
        SendToBoth(WM_RBUTTONUP, 0, 0);
        return 0;
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_PrototypeFieldWnd::OnFinalMessage() {
    window = nullptr;
    previousProc = nullptr;
    return 0;
}
