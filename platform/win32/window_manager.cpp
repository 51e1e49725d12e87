#include "platform/win32/window_manager.h"

#include <algorithm>

#include "platform/win32/input_state.h"
#include "platform/win32/kernel.h"
#include "platform/win32/menus.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::LookUpOrFail;
using qxwin::Window;
using qxwin::WindowRarePart;

namespace {

// CW_USEDEFAULT places a top-level window at the screen's corner with three quarters of its
// size, and a child window at its parent's corner with no size. As on Windows, y goes with a
// default x and the height with a default width.
RECT InitialRect(int x, int y, int width, int height, bool child) {
    bool defaultPlace = x == CW_USEDEFAULT;
    bool defaultSize = width == CW_USEDEFAULT;
    int left = defaultPlace ? 0 : x;
    int top = defaultPlace ? 0 : y;
    int cx = defaultSize ? (child ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4) : width;
    int cy = defaultSize ? (child ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4) : height;
    return RECT{left, top, left + std::max(0, cx), top + std::max(0, cy)};
}

// A top-level window keeps to the track sizes that WM_GETMINMAXINFO answers.
void KeepToTrackSize(HWND handle) {
    MINMAXINFO limits = qxwin::QueryMinMaxInfo(handle);
    Window* window = LookUp(handle);
    if (window == nullptr) return;
    RECT r = window->rect;
    LONG minWidth = (window->style & WS_THICKFRAME) ? limits.ptMinTrackSize.x : 0;
    LONG minHeight = (window->style & WS_THICKFRAME) ? limits.ptMinTrackSize.y : 0;
    r.right = r.left + std::clamp(r.right - r.left, minWidth, std::max(minWidth, limits.ptMaxTrackSize.x));
    r.bottom = r.top + std::clamp(r.bottom - r.top, minHeight, std::max(minHeight, limits.ptMaxTrackSize.y));
    qxwin::SetWindowRect(*window, r);
}

void CalculateClientArea(HWND handle) {
    Window* window = LookUp(handle);
    RECT area = window->rect;
    SendMessageA(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&area));
    if ((window = LookUp(handle)) == nullptr) return;
    OffsetRect(&area, -window->rect.left, -window->rect.top);
    if (EqualRect(&area, &window->client)) return;
    qxwin::NoteLayoutChange();
    window->client = area;
}

void NotifyParent(HWND handle, WORD event) {
    Window* window = LookUp(handle);
    if (window == nullptr || !qxwin::IsChildWindow(*window) || (window->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    SendMessageA(window->parent, WM_PARENTNOTIFY, MAKEWPARAM(event, window->Id()), reinterpret_cast<LPARAM>(handle));
}

// Sends WM_NCDESTROY to the window's children (each after its own children), then to the
// window, and frees each window after its message.
void FinishDestruction(HWND handle) {
    for (Window* window = LookUp(handle); window != nullptr && window->FirstChild() != nullptr; window = LookUp(handle))
        FinishDestruction(window->FirstChild());
    if (LookUp(handle) == nullptr) return;
    qxwin::PrefetchWindow(LookUp(handle)->below);  // most often the next to go
    LookUp(handle)->destroying = true;
    qxwin::KillWindowTimers(handle);
    qxwin::DropQueuedMessages(handle);
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    Window* window = LookUp(handle);
    if (window == nullptr) return;
    qxwin::ForgetFocusAndCapture(handle);
    qxwin::ReleaseProperties(*window);
    qxwin::RemoveWindow(handle);
}

std::vector<HWND> OwnedWindows(HWND owner) {
    std::vector<HWND> owned;
    for (HWND top : qxwin::Children(qxwin::Desktop()))
        if (LookUp(top)->Owner() == owner) owned.push_back(top);
    return owned;
}

HWND Sibling(const Window& window, UINT relation) {
    Window* parent = LookUp(window.parent);
    if (parent == nullptr) return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return parent->FirstChild();
    case GW_HWNDLAST: return parent->LastChild();
    case GW_HWNDNEXT: return window.below;
    case GW_HWNDPREV: return window.above;
    default: return nullptr;
    }
}

}  // namespace

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter) {
    qxwin::WindowClass* windowClass = qxwin::FindWindowClass(className, instance);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    if (child && parent == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (parent != nullptr && LookUpOrFail(parent) == nullptr) return nullptr;
    child = child && parent != GetDesktopWindow();
    if (!child && menu != nullptr && GetMenuItemCount(menu) < 0) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    // An overlapped window always has a caption and clips its siblings.
    DWORD windowStyle = style & ~WS_VISIBLE;
    if ((style & (WS_CHILD | WS_POPUP)) == 0) windowStyle |= WS_CAPTION | WS_CLIPSIBLINGS;

    Window* slot = qxwin::AddWindow(windowClass, child ? parent : GetDesktopWindow(),
                                    child ? reinterpret_cast<LONG_PTR>(menu) : 0, InitialRect(x, y, width, height, child));
    if (slot == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Window& made = *slot;
    HWND handle = made.handle;
    made.SetRare(&WindowRarePart::instance, instance);
    made.SetRare(&WindowRarePart::owner, child || parent == nullptr ? nullptr : qxwin::TopLevelOf(parent));
    made.style = windowStyle;
    made.exStyle = exStyle;
    made.SetRare(&WindowRarePart::menu, child ? nullptr : menu);
    if (!child) KeepToTrackSize(handle);

    RECT r = made.rect;
    CREATESTRUCTA create{parameter, instance, menu, parent, r.bottom - r.top, r.right - r.left, r.top, r.left,
                         static_cast<LONG>(style), windowName, className, exStyle};
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        FinishDestruction(handle);
        return nullptr;
    }
    if (!IsWindow(handle)) return nullptr;
    CalculateClientArea(handle);
    if (!IsWindow(handle)) return nullptr;
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!IsWindow(handle)) return nullptr;
    qxwin::SendClientSize(handle);
    qxwin::SendClientMove(handle);
    NotifyParent(handle, WM_CREATE);
    if ((style & WS_VISIBLE) && IsWindow(handle)) ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? handle : nullptr;
}

// The window is hidden and lets go of focus, capture and activation; then WM_DESTROY goes to
// it and its descendants, parents first, and WM_NCDESTROY children first. A window already
// being destroyed is left to the destruction in progress.
BOOL WINAPI DestroyWindow(HWND handle) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || handle == GetDesktopWindow()) return FALSE;
    if (window->destroying) return TRUE;
    for (HWND owned : OwnedWindows(handle)) DestroyWindow(owned);
    NotifyParent(handle, WM_DESTROY);
    if ((window = LookUp(handle)) == nullptr || window->destroying) return TRUE;

    qxwin::DestroyedWindows subtree = qxwin::MarkSubtreeDestroying(handle);
    if (window->style & WS_VISIBLE)
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    qxwin::ForgetActivation(handle);
    qxwin::ForgetFocusAndCapture(handle);
    constexpr size_t kPrefetchAhead = 4;
    for (size_t i = 0; i < subtree.size(); ++i) {
        if (i + kPrefetchAhead < subtree.size()) qxwin::PrefetchWindow(subtree[i + kPrefetchAhead]);
        if (IsWindow(subtree[i])) SendMessageA(subtree[i], WM_DESTROY, 0, 0);
    }
    FinishDestruction(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle) { return handle != nullptr && LookUp(handle) != nullptr; }

HWND WINAPI GetDesktopWindow() { return qxwin::Desktop().handle; }

// A child's parent; a pop-up's owner; nothing for an overlapped window.
HWND WINAPI GetParent(HWND handle) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    if (qxwin::IsChildWindow(*window)) return window->parent;
    return (window->style & WS_POPUP) ? window->Owner() : nullptr;
}

// The window keeps its position in client coordinates and goes to the top of its new
// siblings; the old parent is answered (the desktop for a top-level window).
HWND WINAPI SetParent(HWND handle, HWND parent) {
    Window* window = LookUpOrFail(handle);
    HWND target = parent == nullptr ? GetDesktopWindow() : parent;
    if (window == nullptr || LookUpOrFail(target) == nullptr) return nullptr;
    if (target == handle || qxwin::IsDescendant(handle, target) || handle == GetDesktopWindow()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND previous = window->parent;
    InvalidateRect(previous, &window->rect, TRUE);
    qxwin::Reparent(*window, *LookUp(target));
    if (target != GetDesktopWindow()) window->SetRare(&WindowRarePart::owner, HWND{});
    InvalidateRect(handle, nullptr, TRUE);
    return previous;
}

HWND WINAPI GetAncestor(HWND handle, UINT kind) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || handle == GetDesktopWindow()) return nullptr;
    if (kind == GA_PARENT) return window->parent;
    HWND root = qxwin::TopLevelOf(handle);
    if (kind == GA_ROOT) return root;
    if (kind != GA_ROOTOWNER) return nullptr;
    while (LookUp(root)->Owner() != nullptr) root = LookUp(root)->Owner();
    return root;
}

HWND WINAPI GetWindow(HWND handle, UINT relation) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    if (relation == GW_CHILD) return window->FirstChild();
    if (relation == GW_OWNER) return window->Owner();
    return Sibling(*window, relation);
}

HWND WINAPI GetTopWindow(HWND handle) { return GetWindow(handle == nullptr ? GetDesktopWindow() : handle, GW_CHILD); }

BOOL WINAPI IsChild(HWND parent, HWND handle) {
    for (Window* window = LookUp(handle); window != nullptr && qxwin::IsChildWindow(*window);
         window = LookUp(window->parent))
        if (window->parent == parent) return TRUE;
    return FALSE;
}

// Every descendant, each window before its own children, as the tree stood at the call.
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM lParam) {
    if (parent == nullptr) return EnumWindows(procedure, lParam);
    if (LookUpOrFail(parent) == nullptr || procedure == nullptr) return FALSE;
    std::vector<HWND> descendants = qxwin::Subtree(parent);
    for (size_t i = 1; i < descendants.size(); ++i)
        if (IsWindow(descendants[i]) && !procedure(descendants[i], lParam)) return FALSE;
    return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC procedure, LPARAM lParam) {
    if (procedure == nullptr) return FALSE;
    std::vector<HWND> tops = qxwin::ChildrenOf(qxwin::Desktop());
    for (HWND top : tops)
        if (IsWindow(top) && !procedure(top, lParam)) return FALSE;
    return TRUE;
}

HMENU WINAPI GetMenu(HWND handle) {
    Window* window = LookUpOrFail(handle);
    return window == nullptr || qxwin::IsChildWindow(*window) ? nullptr : window->Menu();
}

// The menu bar is part of the frame, so the client area shrinks or grows at once.
BOOL WINAPI SetMenu(HWND handle, HMENU menu) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || qxwin::IsChildWindow(*window)) return FALSE;
    if (menu != nullptr && GetMenuItemCount(menu) < 0) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    window->SetRare(&WindowRarePart::menu, menu);
    const RECT client = window->client;
    const BOOL done = SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOREDRAW);
    // A bar put in the place of another leaves the client area where it was: the frame alone
    // paints again (a painter closed over ten thousand controls repainted each as it went).
    if ((window = LookUp(handle)) == nullptr || !IsWindowVisible(handle)) return done;
    if (EqualRect(&client, &window->client)) qxwin::MarkFramePending(*window);
    else qxwin::InvalidateTree(handle);
    return done;
}

// Drawing the bar belongs to the frame painting; the bar's place is already in the frame.
BOOL WINAPI DrawMenuBar(HWND handle) { return GetMenu(handle) != nullptr; }

BOOL WINAPI BringWindowToTop(HWND handle) {
    return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace qxwin {

void ResetWindowManager() {
    for (HWND top : ChildrenOf(Desktop())) DestroyWindow(top);
    ResetTimers();
    ResetMessageQueue();
    SetKeyMessageFilter(nullptr);
    ResetInputState();
    ForgetLastPress();
}

}  // namespace qxwin
