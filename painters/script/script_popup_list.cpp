// The popup list wrapper, the clipboard helper and the paste lists' insertions: a name goes into
// the script in place of the selection (the clipboard keeps what the person put there).
#include "painters/script/script_popup_list.h"

#include <cstring>
#include <string>

#include "painters/script/script_view.h"

namespace {

// A menu still named m and one digit has no name of its own yet.
bool IsUnnamedMenu(const char* name) {
    return name != nullptr && (name[0] == 'm' || name[0] == 'M') && name[1] >= '0' && name[1] <= '9' && name[2] == '\0';
}

}  // namespace

LRESULT CQXWS_ScriptPopupList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        if (wParam == VK_ESCAPE) SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        const WORD id = LOWORD(GetWindowLongPtrA(window, GWL_ID));
        if (notifiedWindow != nullptr)
            SendMessageA(notifiedWindow, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(window));
        return 0;
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}

BOOL QXWS_CopyTextToClipboard(HWND owner, const char* text) {
    if (text == nullptr || !OpenClipboard(owner)) return FALSE;
    EmptyClipboard();
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    BOOL placed = FALSE;
    if (block != nullptr) {
        if (void* copy = GlobalLock(block)) {
            std::memcpy(copy, text, size);
            GlobalUnlock(block);
            placed = SetClipboardData(CF_TEXT, block) != nullptr;
        }
        if (!placed) GlobalFree(block);
    }
    CloseClipboard();
    return placed;
}

// The function's name with " ()", the caret between the parentheses.
void CQXWS_ScriptView::InsertPopupCall(const char* name) {
    if (editor == nullptr || name == nullptr) return;
    editor->ReplaceSelection((std::string(name) + " ()").c_str());
    DWORD caret = 0;
    editor->GetSelection(&caret, nullptr);
    editor->SetSelection(caret - 1, caret - 1);
    editor->SetModified(TRUE);
    editor->Activate();
    TextModified();
}

// The name after the item's first blank (a variable's or argument's type goes); in a menu's
// event or function script an object is named with its menu.
void CQXWS_ScriptView::PastePopupItem(const char* itemText) {
    if (editor == nullptr || itemText == nullptr) return;
    const char* blank = std::strchr(itemText, ' ');
    std::string name = blank != nullptr ? blank + 1 : itemText;
    const bool qualified = (scriptMode == QXWS_MODE_EVENT || scriptMode == QXWS_MODE_FUNCTION) && popupKind == 5 &&
                           objectKind == QXWS_SCRIPT_MENU;
    if (qualified) {
        const char* menu = QXVM_GetClassName(context->ClassTable, mainClassId);
        name = std::string(IsUnnamedMenu(menu) || menu == nullptr ? "Untitled" : menu) + "." + name;
    }
    editor->ReplaceSelection(name.c_str());
    if (!qualified) editor->NamePasted(name.c_str());
    editor->SetModified(TRUE);
    editor->Activate();
    TextModified();
}

// The host destroyed the list: its items go, and a switched-on automatic popup is armed again.
void CQXWS_ScriptView::OnPopupClosed() {
    popupListWindow = nullptr;
    popupKind = 0;
    pendingCompletionItem = nullptr;
    popupItems.clear();
    if (autoPopup != 0 && editor != nullptr) editor->SetAutoPopup(1);
}
