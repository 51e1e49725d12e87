/*
 * Keeps one process-wide record of focus, activation, capture, cursor and keys, and sends the
 * window messages that go with changes to the first three. A new focus, active or capture handle
 * is stored before its messages go out, so a handler that asks sees the new state. Handlers can
 * change that state again or destroy windows, which is why the focus and activation code checks
 * both after sending. SetFocus passes through ActivateTopLevel when its target lies in an inactive
 * top-level window, and the two Forget functions take a leaving window out of the state.
 */
#include "platform/win32/input_state.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/win32/focus_listeners.h"
#include "platform/win32/kernel.h"
#include "platform/win32/synthetic_input.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::LookUpOrFail;

namespace {

struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    bool clipped = false;
    // Has meaning only while clipped is set; lifting the clip leaves the old rectangle here.
    RECT clip{};
    std::array<BYTE, 256> keys{};  // bit 0x80 down, bit 0x01 toggled
    UINT doubleClickTime = 500;
    // Raised by SetCursorPos and cleared by TakeMouseMoveRequest, so several moves between two
    // takes count as one.
    bool mouseMoveRequested = false;
    std::vector<UINT> beeps;
};

// Built on first use, so it is ready even for calls made while other statics are being
// initialised.
InputState& State() {
    static InputState state;
    return state;
}

// IsWindow has to come first, because the LookUp result is dereferenced without a null check.
bool Usable(HWND handle) { return IsWindow(handle) && !LookUp(handle)->destroying; }

// Where the activation goes when the active window leaves: its owner, else the topmost other
// visible top-level window.
HWND Successor(HWND leaving) {
    // The leaving window is dereferenced, so it must still be known to LookUp.
    HWND owner = LookUp(leaving)->Owner();
    if (Usable(owner) && IsWindowVisible(owner) && IsWindowEnabled(owner)) return owner;
    for (HWND top : qxwin::Children(qxwin::Desktop()))
        if (top != leaving && Usable(top) && IsWindowVisible(top) && IsWindowEnabled(top)) return top;
    return nullptr;
}

// A deactivated window's focus goes with it.
void DropFocusOf(HWND topLevel) {
    HWND focus = State().focus;
    if (focus == nullptr || qxwin::TopLevelOf(focus) != topLevel) return;
    // Cleared before the send, so GetFocus inside the WM_KILLFOCUS handler gives null.
    State().focus = nullptr;
    SendMessageA(focus, WM_KILLFOCUS, 0, 0);
}

}  // namespace

namespace qxwin {

void ActivateTopLevel(HWND handle, WORD how) {
    HWND old = State().active;
    if (handle == old) return;
    // Stored first, so a handler that activates the same window again returns at once instead of
    // recursing.
    State().active = handle;
    if (IsWindow(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(handle));
        DropFocusOf(old);
    }
    // A null handle ends here, with the old window deactivated and no new one. The second test
    // gives way to a handler that has activated something else meanwhile.
    if (!IsWindow(handle) || State().active != handle) return;
    // Raises the window without moving or sizing it; SWP_NOACTIVATE keeps this call from starting
    // an activation of its own.
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(handle, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(handle, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(handle)), reinterpret_cast<LPARAM>(old));
}

// Call it while the handle can still be looked up, since Successor dereferences it. With no
// successor, activation ends at null.
void ForgetActivation(HWND handle) {
    if (State().active == handle) ActivateTopLevel(Successor(handle), WA_ACTIVE);
}

// The focus of a window that goes moves to its parent (none for a top-level window).
void ForgetFocusAndCapture(HWND handle) {
    HWND capture = State().capture;
    if (capture == handle || IsDescendant(handle, capture)) ReleaseCapture();
    HWND focus = State().focus;
    if (focus != handle && !IsDescendant(handle, focus)) return;
    Window* window = LookUp(handle);
    HWND parent = window != nullptr && IsChildWindow(*window) ? window->parent : nullptr;
    SetFocus(Usable(parent) ? parent : nullptr);
    // Handlers run by SetFocus may have put the focus back inside the leaving window; here it is
    // cleared without a further message.
    if (State().focus == handle || IsDescendant(handle, State().focus)) State().focus = nullptr;
}

void SetKeyPressed(UINT key, bool pressed) {
    BYTE& state = State().keys[key & 0xFF];
    // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
    // From 0x00: press gives 0x81, a repeated press 0x81, release 0x01, the next press 0x80.
    if (pressed && !(state & 0x80)) state ^= 0x01;
    state = static_cast<BYTE>(pressed ? (state | 0x80) : (state & ~0x80));
}

void PlaceCursor(POINT screen) {
    RECT bounds{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (State().clipped) bounds = State().clip;
    // Right and bottom are exclusive: with a clip from 10 to 20, x stays within 10..19. std::max
    // keeps the upper limit from falling below the lower one, which std::clamp does not allow, so
    // an empty span 10..10 gives 10.
    State().cursorPos = POINT{std::clamp(screen.x, bounds.left, std::max(bounds.left, bounds.right - 1)),
                              std::clamp(screen.y, bounds.top, std::max(bounds.top, bounds.bottom - 1))};
}

bool TakeMouseMoveRequest() { return std::exchange(State().mouseMoveRequested, false); }

// Puts every field back to its default without sending messages, so windows are not told that they
// lost focus or capture.
void ResetInputState() { State() = InputState{}; }

// This is the live list, not a copy: ClearBeeps and later MessageBeep calls change what the caller
// sees.
const std::vector<UINT>& Beeps() { return State().beeps; }
void ClearBeeps() { State().beeps.clear(); }

}  // namespace qxwin

// Focusing a window of an inactive top-level window activates that window first. WM_KILLFOCUS
// goes to the old window, then WM_SETFOCUS to the new one, both before the call returns.
HWND WINAPI SetFocus(HWND handle) {
    if (handle != nullptr && LookUpOrFail(handle) == nullptr) return nullptr;
    HWND before = State().focus;
    if (handle == before) return before;
    if (handle != nullptr && qxwin::TopLevelOf(handle) != State().active) {
        qxwin::ActivateTopLevel(qxwin::TopLevelOf(handle), WA_ACTIVE);
        // The activation messages may have destroyed the target.
        if (!IsWindow(handle)) return nullptr;
    }
    // Read again because activation can drop or move the focus. WM_KILLFOCUS goes to this present
    // holder, while the caller is given the holder from before the activation.
    HWND old = State().focus;
    // An activation handler has already focused the target, so its messages have been sent.
    if (handle == old) return before;
    State().focus = handle;
    if (IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle != nullptr && State().focus == handle && IsWindow(handle))
        SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    // Listeners hear of a change only if it outlasted the handlers; a focus of null is reported
    // too.
    if (State().focus == handle) qxwin::NotifyFocusListeners(handle);
    return before;
}

HWND WINAPI GetFocus() { return State().focus; }

HWND WINAPI SetActiveWindow(HWND handle) {
    if (handle != nullptr && LookUpOrFail(handle) == nullptr) return nullptr;
    HWND old = State().active;
    // A child window stands for its top-level window here, and null deactivates without a
    // successor.
    qxwin::ActivateTopLevel(handle == nullptr ? nullptr : qxwin::TopLevelOf(handle), WA_ACTIVE);
    return old;
}

HWND WINAPI GetActiveWindow() { return State().active; }
HWND WINAPI GetForegroundWindow() { return State().active; }

BOOL WINAPI SetForegroundWindow(HWND handle) {
    if (LookUpOrFail(handle) == nullptr) return FALSE;
    SetActiveWindow(handle);
    return TRUE;
}

HWND WINAPI SetCapture(HWND handle) {
    HWND old = State().capture;
    // A failed lookup leaves the capture as it was and returns its holder.
    if (handle != nullptr && LookUpOrFail(handle) == nullptr) return old;
    State().capture = handle;
    // Capturing again for the same window sends nothing; otherwise lParam tells the loser who
    // takes over.
    if (IsWindow(old) && old != handle) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return old;
}

BOOL WINAPI ReleaseCapture() {
    HWND old = std::exchange(State().capture, nullptr);
    if (IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture() { return State().capture; }

HCURSOR WINAPI SetCursor(HCURSOR cursor) { return std::exchange(State().cursor, cursor); }
HCURSOR WINAPI GetCursor() { return State().cursor; }

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (point == nullptr) return FALSE;
    *point = State().cursorPos;
    return TRUE;
}

// As on Windows, moving the cursor gives a mouse move, which the queue delivers as input.
BOOL WINAPI SetCursorPos(int x, int y) {
    qxwin::PlaceCursor(POINT{x, y});
    // Raised even when clamping left the cursor where it was.
    State().mouseMoveRequested = true;
    return TRUE;
}

BOOL WINAPI ClipCursor(const RECT* rect) {
    State().clipped = rect != nullptr;
    if (rect == nullptr) return TRUE;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A rectangle wholly off the screen shrinks to the single pixel at its top-left corner, so the
    // clip is not left empty.
    if (!IntersectRect(&State().clip, rect, &screen)) State().clip = RECT{rect->left, rect->top, rect->left + 1, rect->top + 1};
    // Pulls the cursor inside the new clip at once, without requesting a mouse move.
    qxwin::PlaceCursor(State().cursorPos);
    return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT rect) {
    if (rect == nullptr) return FALSE;
    *rect = State().clipped ? State().clip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

SHORT WINAPI GetKeyState(int key) {
    BYTE state = State().keys[static_cast<size_t>(key) & 0xFF];
    // 0x8000 is the sign bit of a SHORT, so a key that is down reads as negative: stored 0x81
    // becomes 0x8001, which is -32767.
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int key) {
    // Reads the same table as GetKeyState but leaves out the toggle bit.
    return static_cast<SHORT>((State().keys[static_cast<size_t>(key) & 0xFF] & 0x80) ? 0x8000 : 0);
}

UINT WINAPI GetDoubleClickTime() { return State().doubleClickTime; }

BOOL WINAPI SetDoubleClickTime(UINT milliseconds) {
    // Zero restores the default of 500.
    State().doubleClickTime = milliseconds == 0 ? 500 : milliseconds;
    return TRUE;
}

BOOL WINAPI MessageBeep(UINT type) {
    State().beeps.push_back(type);
    return TRUE;
}
