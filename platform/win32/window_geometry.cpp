#include "platform/win32/window_geometry.h"

#include <algorithm>

#include "platform/win32/input_state.h"
#include "platform/win32/kernel.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/update_region.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::LookUpOrFail;
using qxwin::NonClientLayout;
using qxwin::Window;

namespace {

SIZE FrameThickness(DWORD style, DWORD exStyle) {
    int x = 0;
    int y = 0;
    if (style & WS_THICKFRAME) {
        x = GetSystemMetrics(SM_CXFRAME);
        y = GetSystemMetrics(SM_CYFRAME);
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        x = GetSystemMetrics(SM_CXDLGFRAME);
        y = GetSystemMetrics(SM_CYDLGFRAME);
    } else if (style & WS_BORDER) {
        x = GetSystemMetrics(SM_CXBORDER);
        y = GetSystemMetrics(SM_CYBORDER);
    }
    if (exStyle & WS_EX_STATICEDGE) {
        x += GetSystemMetrics(SM_CXBORDER);
        y += GetSystemMetrics(SM_CYBORDER);
    }
    return SIZE{x, y};
}

// Cuts a band of the given height off the top of the area.
RECT CutTop(RECT& area, int height) {
    RECT band{area.left, area.top, area.right, std::min(area.bottom, area.top + height)};
    area.top = band.bottom;
    return band;
}

// The sizing code of a point on a thick frame: corners first, then the sides.
LRESULT FrameHitTest(const RECT& window, const RECT& inside, POINT p) {
    int corner = GetSystemMetrics(SM_CXSIZE);
    bool left = p.x < inside.left, right = p.x >= inside.right;
    bool top = p.y < inside.top, bottom = p.y >= inside.bottom;
    bool nearLeft = p.x < window.left + corner, nearRight = p.x >= window.right - corner;
    bool nearTop = p.y < window.top + corner, nearBottom = p.y >= window.bottom - corner;
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    return top ? HTTOP : HTBOTTOM;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// The sibling a window goes below: the last one for HWND_BOTTOM, the one named, or (going to
// the top) none, or the last of the topmost siblings above all others for a window that is not
// topmost itself.
Window* SiblingToGoBelow(const Window& window, HWND insertAfter) {
    const Window& parent = *LookUp(window.parent);
    if (insertAfter == HWND_BOTTOM) {
        Window* last = LookUp(parent.LastChild());
        return last == &window ? LookUp(window.above) : last;
    }
    Window* named = LookUp(insertAfter);
    if (named != nullptr && named->parent == window.parent) return named;
    Window* above = nullptr;
    if (window.exStyle & WS_EX_TOPMOST) return above;
    for (HWND sibling : qxwin::Children(parent)) {
        Window* other = LookUp(sibling);
        if (other == &window) continue;
        if (!(other->exStyle & WS_EX_TOPMOST)) break;
        above = other;
    }
    return above;
}

// The visible siblings above the window that overlap it.
std::vector<HWND> SiblingsOver(const Window& window) {
    std::vector<HWND> over;
    RECT common{};
    for (HWND sibling : qxwin::Children(*LookUp(window.parent))) {
        const Window* other = LookUp(sibling);
        if (other == &window) break;
        if ((other->style & WS_VISIBLE) && IntersectRect(&common, &other->rect, &window.rect)) over.push_back(sibling);
    }
    return over;
}

// Moves the window within its siblings: to the top, the bottom, or just below another; true
// when its place in their order changed. `formerAbove` takes the sibling that lay just above it.
bool Restack(Window& window, HWND insertAfter, HWND* formerAbove) {
    if (insertAfter == HWND_TOPMOST) window.exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) window.exStyle &= ~WS_EX_TOPMOST;
    *formerAbove = window.above;
    qxwin::Restack(window, SiblingToGoBelow(window, insertAfter));
    return window.above != *formerAbove;
}

// The visible siblings a window raised went over that overlap it: those now below it down to
// the one that lay just above it, found through the parent's index of places rather than by
// walking the order (a window raised from the bottom of many siblings passes them all).
std::vector<const Window*> SiblingsPassedOverlapping(const Window& window, const Window& formerAbove) {
    std::vector<const Window*> passed;
    RECT common{};
    for (HWND sibling : LookUp(window.parent)->IndexOfChildren().Near(window.rect)) {
        const Window* other = LookUp(sibling);
        if (other == nullptr || other == &window || !IsAbove(window, *other) || IsAbove(formerAbove, *other)) continue;
        if ((other->style & WS_VISIBLE) && IntersectRect(&common, &other->rect, &window.rect)) passed.push_back(other);
    }
    return passed;
}

// A new order shows what lay under a window. Raised, it draws again where the siblings it went
// over covered it; lowered, it draws again, and so do the siblings now over it (a child drawn
// without clipping its siblings would lie over them).
void InvalidateRestacked(HWND handle, HWND formerAbove) {
    if (!IsWindowVisible(handle)) return;
    const Window& window = *LookUp(handle);
    const Window* above = formerAbove != nullptr ? LookUp(formerAbove) : nullptr;
    if (above == nullptr || !IsAbove(window, *above)) {
        qxwin::InvalidateTree(handle);
        for (HWND sibling : SiblingsOver(window)) qxwin::InvalidateTree(sibling);
        return;
    }
    const POINT client{window.rect.left + window.client.left, window.rect.top + window.client.top};
    for (const Window* other : SiblingsPassedOverlapping(window, *above)) {
        RECT covered{};
        IntersectRect(&covered, &other->rect, &window.rect);
        OffsetRect(&covered, -client.x, -client.y);
        RedrawWindow(handle, &covered, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void RecalculateClient(HWND handle, const RECT& oldRect, WINDOWPOS* position) {
    Window* window = LookUp(handle);
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = window->rect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = window->client;
    OffsetRect(&params.rgrc[2], oldRect.left, oldRect.top);
    params.lppos = position;
    SendMessageA(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if ((window = LookUp(handle)) == nullptr) return;
    RECT client = params.rgrc[0];
    OffsetRect(&client, -window->rect.left, -window->rect.top);
    if (EqualRect(&client, &window->client)) return;
    qxwin::NoteLayoutChangeOf(*window);
    window->client = client;
}

void ApplyVisibility(HWND handle, UINT flags) {
    Window* window = LookUp(handle);
    if ((flags & SWP_SHOWWINDOW) && !(window->style & WS_VISIBLE)) {
        qxwin::NoteLayoutChangeOf(*window);
        window->style |= WS_VISIBLE;
    }
    if (!(flags & SWP_HIDEWINDOW) || !(window->style & WS_VISIBLE)) return;
    qxwin::NoteLayoutChangeOf(*window);
    window->style &= ~WS_VISIBLE;
    qxwin::ForgetActivation(handle);
}

// What a change of place, size or visibility leaves to repaint: the place the window covered,
// when it was shown there (a window that was hidden uncovers nothing), and the window itself.
// A top-level window uncovers only what lay under its place (a dialog closed over a painter
// repaints the controls it covered, not every control of the painter).
void InvalidateChange(HWND handle, const RECT& oldRect, bool changed, bool wasVisible) {
    Window* window = LookUp(handle);
    if (window == nullptr || !changed) return;
    if (wasVisible && window->parent == GetDesktopWindow()) qxwin::InvalidateUncovered(oldRect);
    else if (wasVisible) InvalidateRect(window->parent, &oldRect, TRUE);
    if (IsWindowVisible(handle)) qxwin::InvalidateTree(handle);
}

}  // namespace

namespace qxwin {

NonClientLayout LayOutNonClient(const RECT& window, DWORD style, DWORD exStyle, bool menuBar) {
    NonClientLayout layout{};
    SIZE frame = FrameThickness(style, exStyle);
    RECT area = window;
    InflateRect(&area, -frame.cx, -frame.cy);
    area.right = std::max(area.left, area.right);
    area.bottom = std::max(area.top, area.bottom);
    layout.inside = area;
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    int captionHeight = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    layout.caption = CutTop(area, caption ? captionHeight : 0);
    layout.menuBar = CutTop(area, menuBar ? GetSystemMetrics(SM_CYMENU) : 0);
    if (exStyle & WS_EX_CLIENTEDGE) {
        InflateRect(&area, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
        area.right = std::max(area.left, area.right);
        area.bottom = std::max(area.top, area.bottom);
    }
    if (style & WS_HSCROLL) {
        int height = std::min<int>(GetSystemMetrics(SM_CYHSCROLL), area.bottom - area.top);
        layout.horizontalBar = RECT{area.left, area.bottom - height, area.right, area.bottom};
        area.bottom -= height;
    }
    if (style & WS_VSCROLL) {
        int width = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), area.right - area.left);
        bool left = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
        layout.verticalBar = left ? RECT{area.left, area.top, area.left + width, area.bottom}
                                  : RECT{area.right - width, area.top, area.right, area.bottom};
        (left ? area.left : area.right) += left ? width : -width;
    }
    layout.client = area;
    return layout;
}

RECT ClientAreaOf(const RECT& windowRect, DWORD style, DWORD exStyle, bool menuBar) {
    return LayOutNonClient(windowRect, style, exStyle, menuBar).client;
}

bool HasMenuBar(const Window& window) { return !IsChildWindow(window) && window.Menu() != nullptr; }

std::vector<CaptionButtonPlace> LayOutCaptionButtons(DWORD style, const RECT& caption, LONG* textEnd) {
    std::vector<CaptionButtonPlace> buttons;
    LONG size = caption.bottom - caption.top - 2;
    LONG right = caption.right - 1;
    *textEnd = caption.right;
    if (!(style & WS_SYSMENU) || size <= 0) return buttons;
    const std::pair<CaptionButton, bool> kWanted[] = {{CaptionButton::Close, true},
                                                      {CaptionButton::Maximize, (style & WS_MAXIMIZEBOX) != 0},
                                                      {CaptionButton::Minimize, (style & WS_MINIMIZEBOX) != 0}};
    for (auto [kind, shown] : kWanted) {
        if (!shown) continue;
        buttons.push_back({kind, RECT{right - size, caption.top + 1, right, caption.top + 1 + size}});
        right -= size + (kind == CaptionButton::Close ? 2 : 0);
    }
    *textEnd = right;
    return buttons;
}

namespace {

LRESULT CaptionHitTest(DWORD style, const RECT& caption, POINT p) {
    LONG textEnd = 0;
    for (const CaptionButtonPlace& button : LayOutCaptionButtons(style, caption, &textEnd)) {
        if (!PtInRect(&button.box, p)) continue;
        switch (button.kind) {
        case CaptionButton::Close: return HTCLOSE;
        case CaptionButton::Maximize: return HTMAXBUTTON;
        case CaptionButton::Minimize: return HTMINBUTTON;
        }
    }
    return HTCAPTION;
}

}  // namespace

LRESULT NonClientHitTest(HWND handle, POINT p) {
    Window* window = LookUp(handle);
    if (window == nullptr) return HTNOWHERE;
    RECT outer = ScreenRectOf(handle);
    if (!PtInRect(&outer, p)) return HTNOWHERE;
    if (window->style & WS_MINIMIZE) return HTCAPTION;
    NonClientLayout layout = LayOutNonClient(outer, window->style, window->exStyle, HasMenuBar(*window));
    if (PtInRect(&layout.client, p)) return HTCLIENT;
    if (!PtInRect(&layout.inside, p))
        return (window->style & WS_THICKFRAME) ? FrameHitTest(outer, layout.inside, p) : HTBORDER;
    if (PtInRect(&layout.caption, p)) return CaptionHitTest(window->style, layout.caption, p);
    static const std::pair<RECT NonClientLayout::*, LRESULT> kBands[] = {
        {&NonClientLayout::menuBar, HTMENU},
        {&NonClientLayout::verticalBar, HTVSCROLL},
        {&NonClientLayout::horizontalBar, HTHSCROLL},
    };
    for (auto [band, code] : kBands)
        if (PtInRect(&(layout.*band), p)) return code;
    return HTBORDER;
}

namespace {

POINT WalkedClientOrigin(const Window* window) {
    POINT origin{0, 0};
    for (; window != nullptr && !IsDesktop(*window); window = LookUp(window->parent)) {
        origin.x += window->rect.left + window->client.left;
        origin.y += window->rect.top + window->client.top;
    }
    return origin;
}

// The client origin of a window's parent, kept: the parent is looked up only when its answer
// is not kept (a gone one adds nothing).
POINT ParentClientOrigin(const Window& window) {
    const HWND parent = window.parent;
    if (parent == nullptr || parent == DesktopHandle()) return POINT{0, 0};
    static KeptLayoutAnswers<POINT, 8> parentOrigins;
    return parentOrigins.Of(parent, [parent] { return WalkedClientOrigin(LookUp(parent)); });
}

// The window's rectangle on the screen.
RECT ScreenRectOfWindow(const Window& window) {
    if (IsDesktop(window)) return window.rect;
    const POINT origin = ParentClientOrigin(window);
    return RectOffset(window.rect, origin.x, origin.y);
}

// Where the window's client area lies on the screen (nowhere for no window).
POINT ClientOriginOf(const Window* window) {
    if (window == nullptr || IsDesktop(*window)) return POINT{0, 0};
    const POINT above = ParentClientOrigin(*window);
    return POINT{window->rect.left + window->client.left + above.x, window->rect.top + window->client.top + above.y};
}

}  // namespace

POINT ClientOrigin(HWND handle) { return ClientOriginOf(LookUp(handle)); }

RECT ScreenRectOf(HWND handle) {
    const Window* window = LookUp(handle);
    return window == nullptr ? RECT{} : ScreenRectOfWindow(*window);
}

MINMAXINFO QueryMinMaxInfo(HWND handle) {
    int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    MINMAXINFO info{};
    info.ptMaxSize = POINT{screenX, screenY};
    info.ptMaxPosition = POINT{0, 0};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{screenX + 2 * GetSystemMetrics(SM_CXFRAME), screenY + 2 * GetSystemMetrics(SM_CYFRAME)};
    SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

void SendClientSize(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr) return;
    WPARAM kind = (window->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (window->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageA(handle, WM_SIZE, kind, MAKELPARAM(Width(window->client), Height(window->client)));
}

void SendClientMove(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr) return;
    SendMessageA(handle, WM_MOVE, 0,
                 MAKELPARAM(window->rect.left + window->client.left, window->rect.top + window->client.top));
}

// At each level, of the children the parent's index files near the point, the top visible one
// holding it; the walk goes on into it while the point is in its client area.
HWND DeepestWindowAt(POINT screen) {
    HWND found = nullptr;
    const Window* level = &Desktop();
    POINT origin{0, 0};  // of the level's client area on the screen
    for (;;) {
        const POINT at{screen.x - origin.x, screen.y - origin.y};
        const Window* top = nullptr;
        for (HWND child : level->IndexOfChildren().Near(RECT{at.x, at.y, at.x + 1, at.y + 1})) {
            const Window* window = LookUp(child);
            if (window != nullptr && (window->style & WS_VISIBLE) && PtInRect(&window->rect, at) && (top == nullptr || IsAbove(*window, *top)))
                top = window;
        }
        if (top == nullptr || (top->style & WS_DISABLED)) return found;
        found = top->handle;
        origin = POINT{origin.x + top->rect.left + top->client.left, origin.y + top->rect.top + top->client.top};
        const RECT client{origin.x, origin.y, origin.x + top->client.right - top->client.left, origin.y + top->client.bottom - top->client.top};
        if (!PtInRect(&client, screen)) return found;
        level = top;
    }
}

}  // namespace qxwin

// WM_WINDOWPOSCHANGING may change the position; the flags of WM_WINDOWPOSCHANGED then say
// what really changed, and its default processing sends WM_SIZE and WM_MOVE.
BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    qxwin::PrefetchWindow(handle);  // its place, messages and painting state are all read below
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || handle == GetDesktopWindow()) return FALSE;
    RECT old = window->rect;
    WINDOWPOS position{handle, insertAfter, x, y, width, height, flags};
    if (flags & SWP_NOMOVE) position.x = old.left, position.y = old.top;
    if (flags & SWP_NOSIZE) position.cx = Width(old), position.cy = Height(old);
    if (!(flags & SWP_NOSENDCHANGING)) SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    if ((window = LookUp(handle)) == nullptr) return FALSE;
    if (position.flags & SWP_NOMOVE) position.x = old.left, position.y = old.top;
    if (position.flags & SWP_NOSIZE) position.cx = Width(old), position.cy = Height(old);

    RECT oldClient = window->client;
    qxwin::SetWindowRect(*window, RECT{position.x, position.y, position.x + std::max(0, position.cx),
                                       position.y + std::max(0, position.cy)});
    bool moved = window->rect.left != old.left || window->rect.top != old.top;
    bool sized = Width(window->rect) != Width(old) || Height(window->rect) != Height(old);
    if (sized || (position.flags & SWP_FRAMECHANGED)) RecalculateClient(handle, old, &position);
    if ((window = LookUp(handle)) == nullptr) return FALSE;
    HWND formerAbove = nullptr;
    const bool restacked = !(position.flags & SWP_NOZORDER) && Restack(*window, position.hwndInsertAfter, &formerAbove);
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    ApplyVisibility(handle, position.flags);
    bool shownOrHidden = wasVisible != ((window->style & WS_VISIBLE) != 0);
    if (!(position.flags & SWP_NOREDRAW))
        InvalidateChange(handle, old, moved || sized || shownOrHidden || (position.flags & SWP_FRAMECHANGED), wasVisible);
    if (restacked && !(position.flags & SWP_NOREDRAW)) InvalidateRestacked(handle, formerAbove);
    if (!(position.flags & SWP_NOACTIVATE) && !qxwin::IsChildWindow(*window) && (window->style & WS_VISIBLE))
        SetActiveWindow(handle);
    if ((window = LookUp(handle)) == nullptr) return FALSE;

    UINT changed = position.flags;
    if (!moved) changed |= SWP_NOMOVE;
    if (!sized) changed |= SWP_NOSIZE;
    if (Width(oldClient) == Width(window->client) && Height(oldClient) == Height(window->client)) changed |= SWP_NOCLIENTSIZE;
    if (old.left + oldClient.left == window->rect.left + window->client.left &&
        old.top + oldClient.top == window->rect.top + window->client.top)
        changed |= SWP_NOCLIENTMOVE;
    WINDOWPOS final{handle, position.hwndInsertAfter, window->rect.left, window->rect.top,
                    Width(window->rect), Height(window->rect), changed};
    SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&final));
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
    const Window* window = LookUpOrFail(handle);
    if (window == nullptr || rect == nullptr) return FALSE;
    *rect = qxwin::ScreenRectOfWindow(*window);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || rect == nullptr) return FALSE;
    *rect = RECT{0, 0, Width(window->client), Height(window->client)};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
    if (LookUpOrFail(handle) == nullptr || point == nullptr) return FALSE;
    POINT origin = qxwin::ClientOrigin(handle);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
    if (LookUpOrFail(handle) == nullptr || point == nullptr) return FALSE;
    POINT origin = qxwin::ClientOrigin(handle);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null window is the screen. The answer packs the horizontal and vertical shift.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    const Window* source = from != nullptr ? LookUpOrFail(from) : nullptr;
    if (from != nullptr && source == nullptr) return 0;
    const Window* target = to != nullptr ? LookUpOrFail(to) : nullptr;
    if (to != nullptr && target == nullptr) return 0;
    const POINT a = qxwin::ClientOriginOf(source), b = qxwin::ClientOriginOf(target);
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(LOWORD(dx), LOWORD(dy));
}

// The window rectangle around a client rectangle; scroll bars are not counted, as on Windows.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect == nullptr) return FALSE;
    const RECT probe{0, 0, 10000, 10000};
    RECT client = qxwin::ClientAreaOf(probe, style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, menu != FALSE);
    rect->left -= client.left;
    rect->top -= client.top;
    rect->right += probe.right - client.right;
    rect->bottom += probe.bottom - client.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

HWND WINAPI WindowFromPoint(POINT point) { return qxwin::DeepestWindowAt(point); }

// The immediate child under a point of the parent's client area (hidden and disabled ones
// included), the parent itself when no child is there, null outside the parent.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point) {
    Window* window = LookUpOrFail(parent);
    if (window == nullptr) return nullptr;
    RECT client{0, 0, Width(window->client), Height(window->client)};
    if (!PtInRect(&client, point)) return nullptr;
    for (HWND child : qxwin::Children(*window))
        if (PtInRect(&LookUp(child)->rect, point)) return child;
    return parent;
}
