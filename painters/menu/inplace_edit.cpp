/*
 * Runs an edit control at a given place in the view and reports the outcome through the view's
 * EndEditText. Begin makes and subclasses the control; Enter, Tab or losing the focus store the
 * text, and Escape cancels. A non-null item marks a running edit, and clearing it keeps messages
 * that arrive during closing from ending the edit twice.
 */
#include "painters/menu/inplace_edit.h"

#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/bar_menu_layout_view.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

bool IsEditKey(WPARAM key) { return key == VK_RETURN || key == VK_TAB || key == VK_ESCAPE; }
bool IsEditCharacter(WPARAM character) { return character == '\r' || character == '\t' || character == 0x1B; }

}  // namespace

// The object is a member of the view and serves one control after another, so it must not delete
// itself along with a window.
CQXWS_InplaceEdit::CQXWS_InplaceEdit(CQXWS_BarMenuLayoutView* owner) : view(owner) { autoDelete = FALSE; }

bool CQXWS_InplaceEdit::Begin(CQXWS_MenuItem* edited, const RECT& place, const char* text, HFONT font) {
    HWND control = CreateWindowExA(0, "Edit", text, QXWS_INPLACE_EDIT_STYLE, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, view->window, nullptr,
                                   g_qxwsProcess.workspaceInstance, nullptr);
    if (control == nullptr) return false;
    if (FAILED(SubclassWnd(this, control))) {
        DestroyWindow(control);
        return false;
    }
    item = edited;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(control, EM_LIMITTEXT, QXWS_INPLACE_EDIT_LIMIT, 0);
    SendMessageA(control, EM_SETSEL, 0, -1);
    ::SetFocus(control);
    QXSYS_StatusMessage(view->context, g_qxwsProcess.workspaceInstance, QXWS_IDS_MENU_TEXT_EDIT_HELP, 0);
    return true;
}

void CQXWS_InplaceEdit::Close() {
    // Cleared before DestroyWindow, which takes the focus from the control: the WM_KILLFOCUS that
    // follows then finds no item and does not call EndEditText again.
    item = nullptr;
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

// The keys act on key down; their characters are swallowed. The view may close the control
// while the key is handled, so nothing here touches the control after the view was called.
LRESULT CQXWS_InplaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (!IsEditKey(wParam) || item == nullptr) break;
        view->EndEditText(wParam != VK_ESCAPE);
        // Posted and not sent, so the insertion starts only after this key has been handled and
        // the editor has closed.
        if (wParam == VK_TAB) PostMessageA(view->window, WM_COMMAND, MAKEWPARAM(QXWS_CMD_INSERT_MENU_ITEM_AFTER, 0), 0);
        return 0;
    case WM_CHAR:
        if (IsEditCharacter(wParam)) return 0;
        break;
    case WM_KILLFOCUS:
        if (item == nullptr) break;
        view->EndEditText(TRUE);
        return 0;
    case WM_DESTROY:
        item = nullptr;
        if (view->context != nullptr)
            QXSYS_StatusMessage(view->context, view->context->HostResources, kStatusIdleText, 0);
        break;
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_InplaceEdit::OnFinalMessage() {
    window = nullptr;
    previousProc = nullptr;
    return 0;
}
