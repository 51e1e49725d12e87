#include "platform/win32/update_region.h"

#include "platform/win32/kernel.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::Window;

namespace {

RECT ClientBounds(const Window& window) {
    return RECT{0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}

// The update is kept as the one rectangle that covers every invalidated part.
void AddToUpdate(Window& window, const RECT* rect, bool erase) {
    RECT bounds = ClientBounds(window);
    RECT part = bounds;
    if (rect != nullptr && !IntersectRect(&part, rect, &bounds)) return;
    UnionRect(&window.update, &window.update, &part);
    window.erasePending = window.erasePending || erase;
}

bool Matches(UINT first, UINT last) { return (first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last); }

}  // namespace

namespace qxwin {

void InvalidateTree(HWND handle) {
    for (HWND member : Subtree(handle))
        if (IsWindowVisible(member)) AddToUpdate(*LookUp(member), nullptr, true);
}

// Parents before children, so that a parent paints first.
bool TakePaintMessage(HWND filter, UINT first, UINT last, MSG* message) {
    if (!Matches(first, last)) return false;
    for (HWND handle : AllWindows()) {
        Window* window = LookUp(handle);
        if (IsRectEmpty(&window->update) || !IsWindowVisible(handle)) continue;
        if (filter != nullptr && handle != filter && !IsChild(filter, handle)) continue;
        *message = MSG{handle, WM_PAINT, 0, 0, GetTickCount(), POINT{}};
        return true;
    }
    return false;
}

}  // namespace qxwin

// A hidden window has nothing to paint, so invalidating it changes nothing. A null window
// stands for every window.
BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (handle == nullptr) {
        for (HWND top : qxwin::Desktop().children) qxwin::InvalidateTree(top);
        return TRUE;
    }
    Window* window = qxwin::LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    if (IsWindowVisible(handle)) AddToUpdate(*window, rect, erase != FALSE);
    return TRUE;
}

// Validating a part that does not cover the whole update leaves the update as it is.
BOOL WINAPI ValidateRect(HWND handle, const RECT* rect) {
    Window* window = qxwin::LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    RECT covered{};
    if (rect == nullptr || (UnionRect(&covered, rect, &window->update) && EqualRect(&covered, rect))) {
        SetRectEmpty(&window->update);
        window->erasePending = false;
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL) {
    Window* window = qxwin::LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    if (rect != nullptr) *rect = window->update;
    return !IsRectEmpty(&window->update);
}

// Paints at once: WM_PAINT to the window when it has something to paint, then to its children.
BOOL WINAPI UpdateWindow(HWND handle) {
    if (qxwin::LookUpOrFail(handle) == nullptr) return FALSE;
    for (HWND member : qxwin::Subtree(handle)) {
        Window* window = LookUp(member);
        if (window != nullptr && !IsRectEmpty(&window->update) && IsWindowVisible(member))
            SendMessageA(member, WM_PAINT, 0, 0);
    }
    return TRUE;
}
