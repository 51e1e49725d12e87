#include <array>

#include "platform/win32/input_state.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::LookUpOrFail;
using qxwin::Window;

namespace {

enum class Placement { Keep, Restore, Minimize, Maximize };

struct ShowCommand {
    int command;
    bool show;
    bool activate;
    Placement placement;
};

constexpr std::array<ShowCommand, 11> kShowCommands{{
    {SW_HIDE, false, false, Placement::Keep},
    {SW_SHOWNORMAL, true, true, Placement::Restore},
    {SW_SHOWMINIMIZED, true, true, Placement::Minimize},
    {SW_SHOWMAXIMIZED, true, true, Placement::Maximize},
    {SW_SHOWNOACTIVATE, true, false, Placement::Restore},
    {SW_SHOW, true, true, Placement::Keep},
    {SW_MINIMIZE, true, false, Placement::Minimize},
    {SW_SHOWMINNOACTIVE, true, false, Placement::Minimize},
    {SW_SHOWNA, true, false, Placement::Keep},
    {SW_RESTORE, true, true, Placement::Restore},
    {SW_SHOWDEFAULT, true, true, Placement::Restore},
}};

const ShowCommand* FindShowCommand(int command) {
    for (const ShowCommand& entry : kShowCommands)
        if (entry.command == command) return &entry;
    return nullptr;
}

// A maximized window fills its parent's client area (the screen for a top-level window); a
// minimized one keeps its place with no client area; both return to the rectangle they left.
void ChangePlacement(HWND handle, Placement placement) {
    Window* window = LookUp(handle);
    DWORD wanted = placement == Placement::Minimize ? WS_MINIMIZE : placement == Placement::Maximize ? WS_MAXIMIZE : 0;
    DWORD current = window->style & (WS_MINIMIZE | WS_MAXIMIZE);
    if (placement == Placement::Keep || wanted == current) return;
    if (current == 0) window->Rare().restoredRect = window->rect;
    qxwin::NoteLayoutChange();
    window->style = (window->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | wanted;
    RECT target = window->RestoredRect();
    if (placement == Placement::Maximize) {
        Window* parent = LookUp(window->parent);
        target = RECT{0, 0, parent->client.right - parent->client.left, parent->client.bottom - parent->client.top};
    }
    SetWindowPos(handle, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// Answers whether the window was visible before.
BOOL WINAPI ShowWindow(HWND handle, int command) {
    Window* window = LookUpOrFail(handle);
    const ShowCommand* entry = FindShowCommand(command);
    if (window == nullptr || handle == GetDesktopWindow()) return FALSE;
    if (entry == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    if (entry->show != wasVisible) SendMessageA(handle, WM_SHOWWINDOW, entry->show, 0);
    if (!IsWindow(handle)) return wasVisible;
    ChangePlacement(handle, entry->placement);
    if (!IsWindow(handle)) return wasVisible;
    window = LookUp(handle);
    bool child = qxwin::IsChildWindow(*window);
    // A child of a hidden parent only changes its style: nothing of it is on the screen to move.
    if (child && entry->show != wasVisible && !IsWindowVisible(window->parent)) {
        qxwin::NoteLayoutChange();
        window->style = entry->show ? (window->style | WS_VISIBLE) : (window->style & ~WS_VISIBLE);
        return wasVisible;
    }
    bool activate = entry->activate && !child;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
    if (entry->show != wasVisible) SetWindowPos(handle, nullptr, 0, 0, 0, 0, flags | (entry->show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    else if (activate && entry->show) SetActiveWindow(handle);
    return wasVisible;
}

namespace {

bool WindowAndAncestorsShown(const Window* window) {
    for (; window != nullptr && !qxwin::IsDesktop(*window); window = LookUp(window->parent))
        if (!(window->style & WS_VISIBLE)) return false;
    return true;
}

}  // namespace

// Visible when the window and all its ancestors have WS_VISIBLE; the parents' answers are kept
// while the ancestry stays.
BOOL WINAPI IsWindowVisible(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr) return FALSE;
    if (qxwin::IsDesktop(*window)) return TRUE;
    if (!(window->style & WS_VISIBLE)) return FALSE;
    // The parent is looked up only when its answer is not kept (a gone one hides nothing).
    const HWND parent = window->parent;
    if (parent == nullptr) return TRUE;
    static qxwin::KeptLayoutAnswers<bool, 8> parentsShown;
    return parentsShown.Of(parent, [parent] { return WindowAndAncestorsShown(LookUp(parent)); });
}

BOOL WINAPI IsIconic(HWND handle) {
    Window* window = LookUp(handle);
    return window != nullptr && (window->style & WS_MINIMIZE) != 0;
}

BOOL WINAPI IsZoomed(HWND handle) {
    Window* window = LookUp(handle);
    return window != nullptr && (window->style & WS_MAXIMIZE) != 0;
}

// Answers whether the window was disabled before. A window being disabled gives up the mode
// it is in (WM_CANCELMODE) and the focus, if it or a descendant had it.
BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (!enable) {
        SendMessageA(handle, WM_CANCELMODE, 0, 0);
        HWND focus = GetFocus();
        if (focus == handle || IsChild(handle, focus)) SetFocus(nullptr);
        if ((window = LookUp(handle)) == nullptr) return wasDisabled;
    }
    window->style = enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED);
    SendMessageA(handle, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND handle) {
    Window* window = LookUp(handle);
    return window != nullptr && !(window->style & WS_DISABLED);
}
