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

// A part of many rectangles is looked up by its bounds, one of a few rectangle by rectangle
// (a window's frame is four bands round its client area, where few children reach).
constexpr size_t kPartRectsLookedUpOneByOne = 8;

bool Touches(const RECT& rect, const std::vector<RECT>& part) {
    return std::any_of(part.begin(), part.end(), [&](const RECT& r) { return !qxwin::RectIsEmpty(qxwin::RectIntersection(rect, r)); });
}

// The screen area that the visible children of a window cover within a screen part, counting
// only the children `wanted` takes.
template <typename Wanted>
Region CoveredByChildren(const Window& parent, const Region& part, Wanted wanted) {
    const std::vector<RECT>& rects = part.Rects();
    const std::vector<RECT> lookups = rects.size() <= kPartRectsLookedUpOneByOne ? rects : std::vector<RECT>{part.Bounds()};
    POINT origin = qxwin::ClientOrigin(parent.handle);
    std::vector<HWND> near;
    for (const RECT& lookup : lookups) {
        std::vector<HWND> found = parent.childIndex.Near(qxwin::RectOffset(lookup, -origin.x, -origin.y));
        near.insert(near.end(), found.begin(), found.end());
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<RECT> covered;
    for (HWND handle : near) {
        const Window* child = LookUp(handle);
        if (!(child->style & WS_VISIBLE) || !wanted(*child)) continue;
        RECT onScreen = qxwin::RectOffset(child->rect, origin.x, origin.y);
        if (Touches(onScreen, lookups)) covered.push_back(onScreen);
    }
    return Region::Union(covered);
}

// The part of a screen area of the window that drawing reaches: inside the client area of
// every ancestor below the desktop, without the siblings above a window that clips its
// siblings (top-level windows always do) and, with DCX_CLIPCHILDREN, without the window's
// visible children. Only the windows that reach into what is left of the area are looked at.
Region VisibleRegion(HWND handle, Region visible, DWORD flags) {
    if (!IsWindowVisible(handle)) return Region();
    for (HWND member = handle; member != GetDesktopWindow() && !visible.Empty(); member = LookUp(member)->parent) {
        const Window& window = *LookUp(member);
        if (member != handle) visible = visible.Intersect(Region(ClientScreenRect(member)));
        // Top-level windows always clip one another; a child clips the siblings above it by style or flag.
        bool clipSiblings = !qxwin::IsChildWindow(window) || (window.style & WS_CLIPSIBLINGS) ||
                            (member == handle && (flags & DCX_CLIPSIBLINGS));
        if (clipSiblings && !visible.Empty()) {
            auto above = [&](const Window& sibling) { return qxwin::IsAbove(sibling, window); };
            visible = Region::Combine(visible, CoveredByChildren(*LookUp(window.parent), visible, above), RGN_DIFF);
        }
    }
    if ((flags & DCX_CLIPCHILDREN) && !visible.Empty())
        visible = Region::Combine(visible, CoveredByChildren(*LookUp(handle), visible, [](const Window&) { return true; }), RGN_DIFF);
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
    // The limits narrow the area before the windows over it are looked for.
    Region reach(parentClip ? ClientScreenRect(target) : area);
    if (limit != nullptr) {
        POINT origin = ClientOrigin(handle);
        reach = reach.Intersect(limit->Offset(origin.x, origin.y));
    }
    if (clip != nullptr && (flags & DCX_INTERSECTRGN)) reach = reach.Intersect(*clip);
    Region visible = VisibleRegion(target, reach, parentClip ? 0 : flags);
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

HDC OpenFrameDC(HWND handle) {
    if (LookUpOrFail(handle) == nullptr) return nullptr;
    Region frame = Region::Combine(Region(ScreenRectOf(handle)), Region(ClientScreenRect(handle)), RGN_DIFF);
    return OpenWindowDC(handle, DCX_WINDOW | DCX_INTERSECTRGN | ClipFlagsOfStyle(handle), nullptr, &frame);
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
