/*
 * Turns simulated mouse and keyboard actions into window messages and dispatches them at once. A
 * mouse action first places the cursor and, for a button, records its state; RouteMouseEvent then
 * reads these back to choose the target, send the preliminary messages and build the final one.
 * Key actions go to the focus or active window, after a filter that may take them. g_lastPress
 * carries one press over to the next, so double clicks depend on the order of earlier calls.
 */
#include "platform/win32/synthetic_input.h"

#include <cstdlib>

#include "platform/win32/keyboard_layout.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::MouseButton;

namespace {

// Client and non-client mouse messages run in parallel at this distance, 0x160: WM_LBUTTONDOWN
// (0x0201) less the offset is WM_NCLBUTTONDOWN (0x00A1).
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

struct ButtonMessages {
    UINT down;
    UINT up;
    UINT key;
};

ButtonMessages MessagesOf(MouseButton button) {
    switch (button) {
    case MouseButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, VK_RBUTTON};
    case MouseButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, VK_MBUTTON};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, VK_LBUTTON};
    }
}

bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// The press a later one may pair with. The default, with a null window, matches no target and so
// means there is none.
struct LastPress {
    HWND window = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT point{};
};
LastPress g_lastPress;

// The MK_ flags for wParam, taken from the key state at the moment of the call. A press therefore
// carries its own button's flag and a release does not, because Button records the state before it
// delivers.
WPARAM MouseKeys() {
    static const std::pair<int, WPARAM> kKeys[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON},
                                                   {VK_MBUTTON, MK_MBUTTON}, {VK_SHIFT, MK_SHIFT},
                                                   {VK_CONTROL, MK_CONTROL}};
    WPARAM keys = 0;
    for (auto [key, flag] : kKeys)
        if (GetKeyState(key) & 0x8000) keys |= flag;
    return keys;
}

// A second press of the same button on the same window, soon enough and near enough, is a
// double click; in the client area only for classes with CS_DBLCLKS (as the class is now).
UINT ApplyDoubleClick(HWND target, UINT message, POINT point, bool client) {
    if (!IsPress(message)) return message;
    const LastPress& last = g_lastPress;
    // The unsigned subtraction stays right when the tick count wraps. The distance limit is half
    // the metric: with a metric of 4, a second press 2 pixels away still pairs and one 3 pixels
    // away does not.
    bool repeated = last.window == target && last.message == message &&
                    GetTickCount() - last.time <= GetDoubleClickTime() &&
                    std::abs(point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    bool allowed = !client || (GetClassLongA(target, GCL_STYLE) & CS_DBLCLKS);
    if (repeated && allowed) {
        // Forgetting the pair makes a third quick press an ordinary one that starts a new pair,
        // not a second double click.
        g_lastPress = LastPress{};
        // The distance from down to double click is 2 for each of the three buttons:
        // WM_RBUTTONDOWN (0x0204) gives WM_RBUTTONDBLCLK (0x0206).
        return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    g_lastPress = LastPress{target, message, GetTickCount(), point};
    return message;
}

// Climbs from the target and stops at the first window that is not a child or has
// WS_EX_NOPARENTNOTIFY. Each parent gets the point in its own client coordinates, converted afresh
// from the screen point.
void NotifyParentsOfPress(HWND target, UINT message, POINT screen) {
    for (qxwin::Window* window = LookUp(target);
         window != nullptr && qxwin::IsChildWindow(*window) && !(window->exStyle & WS_EX_NOPARENTNOTIFY);
         window = LookUp(window->parent)) {
        POINT point = screen;
        ScreenToClient(window->parent, &point);
        SendMessageA(window->parent, WM_PARENTNOTIFY, MAKEWPARAM(message, 0), MAKELPARAM(point.x, point.y));
    }
}

// Activation on a press; false when the answer eats the press.
bool ActivateOnPress(HWND target, UINT message, LRESULT hit) {
    HWND top = qxwin::TopLevelOf(target);
    LRESULT answer = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hit, message));
    // Activating and eating are separate decisions: MA_ACTIVATEANDEAT activates the window and
    // still swallows the press. A window that is already active is not activated again.
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && top != GetActiveWindow())
        qxwin::ActivateTopLevel(top, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// The window under the point that does not answer HTTRANSPARENT, with its answer.
HWND HitWindow(POINT screen, LRESULT* hit) {
    HWND target = qxwin::DeepestWindowAt(screen);
    while (target != nullptr) {
        *hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        // The handler may have destroyed the window, so this check must come before LookUp's
        // result is dereferenced below. A transparent child passes the question to its parent; a
        // transparent top-level window ends the search with no target.
        if (*hit != HTTRANSPARENT || !IsWindow(target)) break;
        qxwin::Window* window = LookUp(target);
        target = qxwin::IsChildWindow(*window) ? window->parent : nullptr;
    }
    return IsWindow(target) ? target : nullptr;
}

// Dispatches nothing when routing finds no target or the press is eaten.
void Deliver(UINT message, WPARAM extra = 0) {
    MSG routed;
    if (qxwin::RouteMouseEvent(message, extra, &routed)) DispatchMessageA(&routed);
}

// The cursor and the button state must be set before delivery, since the routing reads the
// position and MouseKeys reads the state.
void Button(MouseButton button, POINT screen, bool down) {
    ButtonMessages messages = MessagesOf(button);
    qxwin::PlaceCursor(screen);
    qxwin::SetKeyPressed(messages.key, down);
    Deliver(down ? messages.down : messages.up);
}

// Packs lParam: repeat count 1, the low byte of the key code in bits 16 to 23, bit 30 for a key
// that was already down and bit 31 for a release. A first press of key 0x0D gives 0x000D0001.
LPARAM KeyData(UINT key, bool up) {
    bool wasDown = (GetKeyState(static_cast<int>(key)) & 0x8000) != 0;
    LPARAM data = 1 | (static_cast<LPARAM>(key & 0xFF) << 16);
    if (up || wasDown) data |= 1L << 30;
    if (up) data |= 1L << 31;
    return data;
}

void DeliverKey(UINT key, bool up) {
    HWND target = GetFocus();
    UINT message = up ? WM_KEYUP : WM_KEYDOWN;
    if (target == nullptr) {
        target = GetActiveWindow();
        message = up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
    }
    // Has to run before SetKeyPressed; afterwards each press would look like a repeat of a held
    // key.
    LPARAM data = KeyData(key, up);
    qxwin::SetKeyPressed(key, !up);
    // The key state is already updated, so later GetKeyState calls see the key even when no window
    // receives it.
    if (target == nullptr) return;
    MSG keyMessage{target, message, key, data, GetTickCount(), POINT{}};
    GetCursorPos(&keyMessage.pt);
    // A message taken by the filter is not dispatched and types no character.
    if (qxwin::FilterKeyMessage(&keyMessage)) return;
    DispatchMessageA(&keyMessage);
    MSG character;
    // The character follows the key message, whose handler may have destroyed the target, hence
    // the IsWindow test.
    if (!up && qxwin::TranslateKey(keyMessage, &character) && IsWindow(character.hwnd)) DispatchMessageA(&character);
}

void DeliverCharacter(char character) {
    HWND target = GetFocus();
    if (target == nullptr) return;
    // The cast keeps a character above 0x7F from being sign-extended in wParam.
    MSG message{target, WM_CHAR, static_cast<unsigned char>(character), 1, GetTickCount(), POINT{}};
    DispatchMessageA(&message);
}

}  // namespace

namespace qxwin {

// With the capture, every mouse message goes to the capture window in its client
// coordinates, without hit test or WM_SETCURSOR. Otherwise the window under the cursor gets
// WM_NCHITTEST, WM_MOUSEACTIVATE on a press, WM_SETCURSOR, WM_PARENTNOTIFY to its ancestors
// on a press, and then the client or non-client message.
bool RouteMouseEvent(UINT message, WPARAM extra, MSG* routed) {
    POINT screen;
    GetCursorPos(&screen);
    HWND capture = GetCapture();
    // With a capture this value stays, so the event is delivered as a client message wherever the
    // cursor is.
    LRESULT hit = HTCLIENT;
    HWND target = capture != nullptr ? capture : HitWindow(screen, &hit);
    if (target == nullptr) return false;
    if (capture == nullptr) {
        if (IsPress(message) && !ActivateOnPress(target, message, hit)) return false;
        // Each send above can run a handler that destroys the target, so it is tested again before
        // the next use.
        if (!IsWindow(target)) return false;
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
        if (IsPress(message) && hit == HTCLIENT) NotifyParentsOfPress(target, message, screen);
        if (!IsWindow(target)) return false;
    }
    bool client = hit == HTCLIENT;
    // Runs after activation, so an eaten press is not remembered as the first half of a double
    // click.
    UINT delivered = ApplyDoubleClick(target, message, screen, client);
    POINT point = screen;
    // Non-client messages keep screen coordinates and carry the hit code in wParam in place of the
    // key flags.
    if (client) ScreenToClient(target, &point);
    *routed = MSG{target, client ? delivered : delivered - kNonClientOffset,
                  client ? (MouseKeys() | extra) : static_cast<WPARAM>(hit), MAKELPARAM(point.x, point.y),
                  GetTickCount(), screen};
    return true;
}

POINT ScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

void MouseMove(POINT screen) {
    PlaceCursor(screen);
    Deliver(WM_MOUSEMOVE);
}

void MouseDown(MouseButton button, POINT screen) { Button(button, screen, true); }
void MouseUp(MouseButton button, POINT screen) { Button(button, screen, false); }

void Click(MouseButton button, POINT screen) {
    MouseDown(button, screen);
    MouseUp(button, screen);
}

void DoubleClick(MouseButton button, POINT screen) {
    Click(button, screen);
    Click(button, screen);
}

void Drag(MouseButton button, POINT from, POINT to, int steps) {
    MouseMove(from);
    MouseDown(button, from);
    int count = std::max(1, steps);
    // Multiplying before dividing makes the last step land exactly on the end point: from 10 to 20
    // in 4 steps gives 12, 15, 17 and 20.
    for (int step = 1; step <= count; ++step)
        MouseMove(POINT{from.x + (to.x - from.x) * step / count, from.y + (to.y - from.y) * step / count});
    MouseUp(button, to);
}

// Neither hit test nor capture plays a part here. The point stays in screen coordinates, and the
// high word of wParam is signed: one notch back is -120.
void Wheel(int notches, POINT screen) {
    PlaceCursor(screen);
    HWND target = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
    if (target == nullptr) return;
    MSG message{target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), notches * WHEEL_DELTA), MAKELPARAM(screen.x, screen.y),
                GetTickCount(), screen};
    DispatchMessageA(&message);
}

void KeyDown(UINT key) { DeliverKey(key, false); }
void KeyUp(UINT key) { DeliverKey(key, true); }

void PressKey(UINT key) {
    KeyDown(key);
    KeyUp(key);
}

void TypeText(const std::string& text) {
    for (char character : text) {
        UINT key = 0;
        bool shift = false;
        if (!KeyOfCharacter(character, &key, &shift)) {
            DeliverCharacter(character);
            continue;
        }
        // A Shift that is already held is left alone, so typing does not release it for the
        // caller.
        bool pressShift = shift && !(GetKeyState(VK_SHIFT) & 0x8000);
        if (pressShift) KeyDown(VK_SHIFT);
        PressKey(key);
        if (pressShift) KeyUp(VK_SHIFT);
    }
}

// Makes the next press a first press without any time having to pass.
void ForgetLastPress() { g_lastPress = LastPress{}; }

}  // namespace qxwin
