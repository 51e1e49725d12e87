/*
 * Handles the window messages common to views filled by one list, and hands the list's own
 * notifications back to the view.
 */
#include "painters/window/list_pane.h"

const NMHDR* QXWS_ListPaneMessage(CQXWS_View& view, HWND list, const ContextRecord* context, ListPaneMenus menus,
                                  UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        RECT client{};
        GetClientRect(view.window, &client);
        // A client area of 0 by 0 is skipped, so the list keeps its former size until the view has
        // one.
        if (list != nullptr && (client.right != 0 || client.bottom != 0)) MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
        break;
    }
    case WM_SETFOCUS:
        view.Activate();
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Notifications from other windows, such as a header control, give null.
        return header != nullptr && header->hwndFrom == list ? header : nullptr;
    }
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        if (context == nullptr) break;
        if (menus == ListPaneMenus::Post) PostMessageA(context->FrameWindow, message, wParam, lParam);
        else SendMessageA(context->FrameWindow, message, wParam, lParam);
        break;
    }
    return nullptr;
}
