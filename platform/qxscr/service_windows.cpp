/*
 * Creates and destroys the script services' child windows, tells whether such a window is hidden
 * behind siblings, and moves text through the clipboard. The object given at creation travels as
 * the create parameter, which ObjectOf binds to the window, and destruction cuts that tie first.
 * The clipboard functions close the clipboard again on each path that opened it.
 */
#include "platform/qxscr/service_windows.h"

#include <cstring>
#include <string>

namespace qxscr {

HWND CreateServiceWindow(const char* className, WNDPROC procedure, HWND parent, void* object, DWORD style) {
    WNDCLASSA found{};
    if (GetClassInfoA(nullptr, className, &found) == FALSE) {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = procedure;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = className;
        if (RegisterClassA(&windowClass) == 0) return nullptr;
    }
    // The window starts at 0 by 0 pixels, so the caller has to size it before anything shows.
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent, nullptr, nullptr, object);
}

namespace {

bool Contains(const RECT& outer, const RECT& inner) {
    // Equal edges count as contained: a sibling of exactly the same rectangle covers the window.
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

bool CoveredBySiblingAbove(HWND window) {
    RECT own{};
    GetWindowRect(window, &own);
    for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
        RECT cover{};
        if (IsWindowVisible(above) && GetWindowRect(above, &cover) && Contains(cover, own)) return true;
    }
    return false;
}

}  // namespace

// The walk stops at the frame (an MDI child or a top-level window): whether a whole painter is
// in front is the frame's business, and a frame brought forward tells none of its views.
bool IsCovered(HWND window) {
    for (HWND at = window; at != nullptr; at = GetParent(at)) {
        if ((GetWindowLongPtrA(at, GWL_STYLE) & WS_CHILD) == 0 || (GetWindowLongPtrA(at, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0)
            return false;
        if (CoveredBySiblingAbove(at)) return true;
    }
    return false;
}

void DestroyServiceWindow(HWND* window) {
    if (*window == nullptr) return;
    HWND going = *window;
    *window = nullptr;
    if (IsWindow(going)) {
        // The caller's handle and the binding are both cleared before DestroyWindow, because it
        // sends messages synchronously: the procedure then finds no object, and a nested call
        // returns at once.
        SetWindowLongPtrA(going, GWLP_USERDATA, 0);
        DestroyWindow(going);
    }
}

bool ReadClipboardText(HWND owner, std::string* text) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner)) return false;
    HANDLE block = GetClipboardData(CF_TEXT);
    const char* data = block != nullptr ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    // GlobalSize bounds the search for the NUL: "abc" and its NUL in a 16-byte block give 3
    // characters.
    if (data != nullptr) text->assign(data, strnlen(data, GlobalSize(block)));
    if (block != nullptr) GlobalUnlock(block);
    CloseClipboard();
    return data != nullptr;
}

bool WriteClipboardText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) return false;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block == nullptr) {
        CloseClipboard();
        return false;
    }
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // The old content goes only once the new block is filled, so a failed allocation leaves the
    // clipboard as it was.
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    return true;
}

}  // namespace qxscr
