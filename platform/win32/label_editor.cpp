/*
 * Runs one label edit at a time by putting its own window procedure in front of an "Edit" child's.
 * Open creates the child and Show places it; from then on EditProc watches for Enter, Esc and the
 * loss of focus, and each of them leads to End. End hands the text to the callback while the
 * window still exists, then destroys it. A set edit_ is what marks an edit as running.
 */
#include "platform/win32/label_editor.h"

#include <algorithm>
#include <utility>

#include "platform/win32/control_support.h"
#include "platform/win32/edit_control.h"

namespace qxwin {

// The view is going: the edit goes without calling it back.
LabelEditor::~LabelEditor() { Abandon(); }

HWND LabelEditor::Begin(HWND view, RECT where, const std::string& text, HFONT font, Finish finish) {
    HWND edit = Open(view, text, font, std::move(finish));
    if (edit != nullptr) Show(where);
    return edit;
}

HWND LabelEditor::Open(HWND view, const std::string& text, HFONT font, Finish finish) {
    // An edit still running is finished first, keeping its text, before its members are
    // overwritten.
    End(false);
    HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, view, nullptr,
                                nullptr, nullptr);
    if (edit == nullptr) return nullptr;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    view_ = view;
    edit_ = edit;
    finish_ = std::move(finish);
    // Set before the procedure is replaced, because EditProc uses this pointer on every message.
    SetWindowLongPtrA(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
    return edit;
}

void LabelEditor::Show(RECT where) {
    if (edit_ == nullptr) return;
    // A label 30 wide gets an edit of 50 + 20 = 70, one 100 wide gets 120.
    int width = std::max(50L, static_cast<long>(where.right - where.left)) + 20;
    SetWindowPos(edit_, nullptr, where.left, where.top, width, where.bottom - where.top, SWP_NOZORDER | SWP_SHOWWINDOW);
    SetFocus(edit_);
    SendMessageA(edit_, EM_SETSEL, 0, -1);
}

void LabelEditor::Abandon() {
    // With the callback emptied first, End has nobody to tell.
    finish_ = nullptr;
    End(true);
}

bool LabelEditor::End(bool cancel) {
    if (edit_ == nullptr || !IsWindow(edit_)) return false;
    // Cleared before the callback and SetFocus run: the WM_KILLFOCUS they may cause then finds
    // another edit_ and does not end the edit twice.
    HWND edit = std::exchange(edit_, nullptr);
    Finish finish = std::move(finish_);
    std::string text(TextOf(edit).View());
    // The text is a local, so the callback must copy what it wants to keep.
    if (finish) finish(cancel ? nullptr : &text);
    if (GetFocus() == edit) SetFocus(view_);
    DestroyWindow(edit);
    InvalidateRect(view_, nullptr, TRUE);
    return true;
}

LRESULT CALLBACK LabelEditor::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* editor = reinterpret_cast<LabelEditor*>(GetWindowLongPtrA(edit, GWLP_USERDATA));
    WNDPROC original = editor->original_;
    // Keeps a dialog from taking Enter and Esc for its own buttons.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | CallWindowProcA(original, edit, message, wParam, lParam);
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return editor->End(wParam == VK_ESCAPE), 0;
    if (message == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;
    if (message == WM_KILLFOCUS && editor->edit_ == edit) editor->End(false);
    if (message == WM_NCDESTROY && editor->edit_ == edit) editor->edit_ = nullptr;  // went with the view
    return CallWindowProcA(original, edit, message, wParam, lParam);
}

}  // namespace qxwin
