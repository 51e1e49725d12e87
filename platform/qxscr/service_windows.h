// The child windows of the script services: each object's window is of a class of its own,
// registered on first use, and carries the object in GWLP_USERDATA from WM_NCCREATE until the
// object lets it go (ObjectOf answers null then, and the window takes the default handling).
#pragma once

#include <string>

#include "platform/win32/windows.h"

namespace qxscr {

HWND CreateServiceWindow(const char* className, WNDPROC procedure, HWND parent, void* object, DWORD style);

template <class Object>
Object* ObjectOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    return reinterpret_cast<Object*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Whether the person cannot see the window at all: a sibling above it, or above one of its
// parents within its frame, covers the whole of it (a view behind another tab of its painter is
// such a window, though IsWindowVisible answers TRUE for it).
bool IsCovered(HWND window);

// Unbinds the object from its window and destroys the window.
void DestroyServiceWindow(HWND* window);

// The text on the clipboard as CF_TEXT, up to its first NUL; false when there is none.
bool ReadClipboardText(HWND owner, std::string* text);
bool WriteClipboardText(HWND owner, const std::string& text);

}  // namespace qxscr
