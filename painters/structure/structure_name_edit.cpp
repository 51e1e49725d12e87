/*
 * Turns keys and focus changes in the name field into commands for the parent window and passes
 * everything else to CQX_Wnd.
 */
#include "painters/structure/structure_name_edit.h"

LRESULT CQXWS_NameEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KILLFOCUS:
        SendMessageA(GetParent(window), WM_COMMAND, QXWS_CMD_COMMIT_STRUCTURE_NAME, 0);
        break;
    case WM_KEYDOWN:
        // Enter declares the name as leaving the field does, and the field keeps the focus.
        if (wParam == VK_RETURN) {
            SendMessageA(GetParent(window), WM_COMMAND, QXWS_CMD_COMMIT_STRUCTURE_NAME, 0);
            return 0;
        }
        if (wParam != VK_TAB) break;
        // GetKeyState is negative while Shift is held, so a plain Tab moves to the grid and
        // Shift+Tab does nothing; neither reaches the base handler.
        if (GetKeyState(VK_SHIFT) >= 0) SendMessageA(GetParent(window), WM_COMMAND, QXWS_CMD_FOCUS_STRUCTURE_GRID, 0);
        return 0;
    case WM_KEYUP:
    case WM_CHAR:
        if (wParam == VK_TAB || wParam == VK_RETURN || (message == WM_CHAR && (wParam == '\t' || wParam == '\r'))) return 0;
        break;
    default:
        break;
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}
