#include "platform/win32/window_dc.h"

#include <algorithm>

#include "platform/win32/dc_table.h"
#include "platform/win32/gdi_object_table.h"
#include "platform/win32/kernel.h"
#include "platform/win32/rectangles.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::Region;
using qxwin::Window;

namespace {

RECT ClientScreenRect(HWND handle) {
    Window* window = LookUp(handle);
    POINT origin = qxwin::ClientOrigin(handle);
    return RECT{origin.x, origin.y, origin.x + window->client.right - window->client.left,
                origin.y + window->client.bottom - window->client.top};
}

// The screen area the visible windows of a list cover.
Region Covered(const std::vector<HWND>& windows) {
    std::vector<RECT> rects;
    for (HWND handle : windows)
        if (LookUp(handle)->style & WS_VISIBLE) rects.push_back(qxwin::ScreenRectOf(handle));
    return Region::Union(rects);
}

// The siblings above the window that reach into a screen area, top first; those that do not
// reach it would cut nothing from it.
std::vector<HWND> SiblingsAboveIn(const Window& window, const RECT& screenArea) {
    const Window& parent = *LookUp(window.parent);
    POINT origin = qxwin::ClientOrigin(parent.handle);
    std::vector<Window*> above;
    for (HWND sibling : parent.childIndex.Near(qxwin::RectOffset(screenArea, -origin.x, -origin.y)))
        if (qxwin::IsAbove(*LookUp(sibling), window)) above.push_back(LookUp(sibling));
    std::sort(above.begin(), above.end(), [](Window* a, Window* b) { return qxwin::IsAbove(*a, *b); });
    std::vector<HWND> handles;
    for (Window* sibling : above) handles.push_back(sibling->handle);
    return handles;
}

// The part of a screen area of the window that drawing reaches: inside the client area of
// every ancestor below the desktop, without the siblings above a window that clips its
// siblings (top-level windows always do) and, with DCX_CLIPCHILDREN, without the window's
// visible children.
Region VisibleRegion(HWND handle, const RECT& area, DWORD flags) {
    if (!IsWindowVisible(handle)) return Region();
    Region visible(area);
    for (HWND member = handle; member != GetDesktopWindow(); member = LookUp(member)->parent) {
        Window* window = LookUp(member);
        // Top-level windows always clip one another; a child clips the siblings above it by style or flag.
        bool clipSiblings = !qxwin::IsChildWindow(*window) || (window->style & WS_CLIPSIBLINGS) ||
                            (member == handle && (flags & DCX_CLIPSIBLINGS));
        if (clipSiblings)
            visible = Region::Combine(visible, Covered(SiblingsAboveIn(*window, area)), RGN_DIFF);
        if (member != handle) visible = visible.Intersect(Region(ClientScreenRect(member)));
    }
    if (flags & DCX_CLIPCHILDREN) {
        POINT origin = qxwin::ClientOrigin(handle);
        std::vector<HWND> children = LookUp(handle)->childIndex.Near(qxwin::RectOffset(area, -origin.x, -origin.y));
        visible = Region::Combine(visible, Covered(children), RGN_DIFF);
    }
    return visible;
}

HWND WindowOrDesktop(HWND handle) { return handle == nullptr ? GetDesktopWindow() : handle; }

}  // namespace

namespace qxwin {

// With DCX_PARENTCLIP a child's DC reaches what its parent's client area shows, so it draws on
// the parent's surface; its origin stays at the child's own corner.
HDC OpenWindowDC(HWND handle, DWORD flags, const Region* limit, const Region* clip) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    RECT area = (flags & DCX_WINDOW) ? ScreenRectOf(handle) : ClientScreenRect(handle);
    bool parentClip = (flags & DCX_PARENTCLIP) && IsChildWindow(*window);
    HWND target = parentClip ? window->parent : handle;
    Region visible = parentClip ? VisibleRegion(target, ClientScreenRect(target), 0) : VisibleRegion(handle, area, flags);
    if (limit != nullptr) {
        POINT origin = ClientOrigin(handle);
        visible = visible.Intersect(limit->Offset(origin.x, origin.y));
    }
    if (clip != nullptr && (flags & DCX_INTERSECTRGN)) visible = visible.Intersect(*clip);
    if (clip != nullptr && (flags & DCX_EXCLUDERGN)) visible = Region::Combine(visible, *clip, RGN_DIFF);
    RECT targetRect = ScreenRectOf(target);
    gdi::DeviceContext dc;
    dc.now = gdi::DefaultAttributes();
    dc.now.surface = SurfaceOfWindow(target);
    dc.window = handle;
    dc.surfaceOrigin = POINT{area.left - targetRect.left, area.top - targetRect.top};
    dc.visible = visible.Offset(-area.left, -area.top);
    return gdi::AddDC(std::move(dc));
}

// The surface follows the window's size.
std::shared_ptr<DrawSurface> SurfaceOfWindow(HWND handle) {
    Window* window = LookUp(handle);
    int width = std::max<int>(0, window->rect.right - window->rect.left);
    int height = std::max<int>(0, window->rect.bottom - window->rect.top);
    if (!window->surface) window->surface = std::make_shared<DrawSurface>(width, height);
    window->surface->Resize(width, height);
    return window->surface;
}

DWORD ClipFlagsOfStyle(HWND handle) {
    Window* window = LookUp(handle);
    DWORD style = window == nullptr ? 0 : window->style;
    return ((style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0) | ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0);
}

}  // namespace qxwin

// A null window stands for the screen.
HDC WINAPI GetDC(HWND handle) {
    HWND window = WindowOrDesktop(handle);
    return qxwin::OpenWindowDC(window, qxwin::ClipFlagsOfStyle(window), nullptr);
}

// Every DC is a cached one here, so DCX_CACHE changes nothing. The clip region is in screen
// coordinates; an unknown region handle fails the call.
HDC WINAPI GetDCEx(HWND handle, HRGN clip, DWORD flags) {
    const qxwin::Region* region = clip != nullptr ? qxwin::gdi::FindRegion(clip) : nullptr;
    if (clip != nullptr && region == nullptr && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return nullptr;
    return qxwin::OpenWindowDC(WindowOrDesktop(handle), flags, nullptr, region);
}

HDC WINAPI GetWindowDC(HWND handle) {
    HWND window = WindowOrDesktop(handle);
    return qxwin::OpenWindowDC(window, DCX_WINDOW | qxwin::ClipFlagsOfStyle(window), nullptr);
}

// Answers 1 when the DC was the window's and is released, 0 otherwise.
int WINAPI ReleaseDC(HWND handle, HDC dc) {
    qxwin::gdi::DeviceContext* found = qxwin::gdi::FindDC(dc);
    if (found == nullptr || found->window == nullptr || found->window != WindowOrDesktop(handle)) return 0;
    qxwin::gdi::RemoveDC(dc);
    return 1;
}
