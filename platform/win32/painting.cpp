/*
 * Takes a window through its painting steps in a fixed order: pending frame, background, then
 * emptying the update region, which BeginPaint alone does.
 */
#include "platform/win32/painting.h"

#include "platform/win32/kernel.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::Window;

namespace {

// Sends WM_ERASEBKGND when an erase is pending; answers whether the background is erased.
bool EraseBackground(HWND handle, HDC dc) {
    Window* window = LookUp(handle);
    if (window == nullptr || !window->erasePending) return true;
    // Cleared before the send, so a handler that itself begins painting does not set off a second
    // WM_ERASEBKGND.
    window->erasePending = false;
    return SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
}

HDC OpenUpdateDC(HWND handle) {
    // The handle must be known to exist, as the look-up is dereferenced unchecked.
    qxwin::Region update = qxwin::UpdateOf(*LookUp(handle));
    return qxwin::OpenWindowDC(handle, qxwin::ClipFlagsOfStyle(handle), &update);
}

}  // namespace

namespace qxwin {

void EraseNow(HWND handle) {
    PaintPendingFrame(handle);
    // Looked up after the frame is painted, because handling WM_NCPAINT may destroy the window.
    Window* window = LookUp(handle);
    if (window == nullptr || !window->erasePending) return;
    HDC dc = OpenUpdateDC(handle);
    EraseBackground(handle, dc);
    ReleaseDC(handle, dc);
}

}  // namespace qxwin

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    if (qxwin::LookUpOrFail(handle) == nullptr || paint == nullptr) return nullptr;
    qxwin::PaintPendingFrame(handle);
    if (LookUp(handle) == nullptr) return nullptr;
    *paint = PAINTSTRUCT{};
    // The bounds and the DC's clipping both come from the update region, so they are taken before
    // EmptyUpdate.
    paint->rcPaint = qxwin::UpdateOf(*LookUp(handle)).Bounds();
    paint->hdc = OpenUpdateDC(handle);
    paint->fErase = !EraseBackground(handle, paint->hdc);
    if (Window* window = LookUp(handle)) {
        qxwin::EmptyUpdate(*window);
        window->internalPaintPending = false;
    }
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    ReleaseDC(handle, paint->hdc);
    return TRUE;
}
