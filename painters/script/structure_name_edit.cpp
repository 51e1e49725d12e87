/*
 * Filters the name field's messages: focus loss and plain Tab become commands sent to the parent
 * window, and other input goes on to the base class.
 */
#include "painters/script/structure_name_edit.h"

LRESULT CQXWS_NameEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KILLFOCUS:
        SendMessageA(GetParent(window), WM_COMMAND, QXWS_CMD_COMMIT_STRUCTURE_NAME, 0);
        break;
    case WM_KEYDOWN:
        if (wParam != VK_TAB) break;
        // GetKeyState is negative while Shift is held, so Shift+Tab sends nothing.
        if (GetKeyState(VK_SHIFT) >= 0) SendMessageA(GetParent(window), WM_COMMAND, QXWS_CMD_FOCUS_STRUCTURE_GRID, 0);
        return 0;
    case WM_KEYUP:
    case WM_CHAR:
        if (wParam == VK_TAB || (message == WM_CHAR && wParam == '\t')) return 0;
        break;
    default:
        break;
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}
