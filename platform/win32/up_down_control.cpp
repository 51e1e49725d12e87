// "QXUpDown32_90": two arrows that step a position through a range. A click on an arrow asks
// the parent (UDN_DELTAPOS; a nonzero answer refuses), moves the position, tells the parent
// (WM_VSCROLL, or WM_HSCROLL with UDS_HORZ: SB_THUMBPOSITION with the position, lParam the
// up-down) and, with UDS_SETBUDDYINT, writes the number into the buddy window. At an end of the
// range the position stays there, unless UDS_WRAP takes it round to the other end. The range
// may run downwards (the upper limit below the lower one): the up arrow moves towards `upper`.
#include "platform/win32/up_down_control.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/win32/arrow_buttons.h"
#include "platform/win32/control_support.h"
#include "platform/win32/range_controls.h"

namespace qxwin {
namespace {

struct UpDownState : ControlState {
    int lower = 100;  // Windows starts with the range 100 .. 0
    int upper = 0;
    int position = 0;
    HWND buddy = nullptr;
};

UpDownState* StateOfUpDown(HWND updown) { return StateOf<UpDownState>(updown); }
bool Horizontal(HWND updown) { return (StyleOf(updown) & UDS_HORZ) != 0; }

void ShowInBuddy(HWND updown) {
    UpDownState* state = StateOfUpDown(updown);
    if (state->buddy != nullptr && (StyleOf(updown) & UDS_SETBUDDYINT))
        SetWindowTextA(state->buddy, std::to_string(state->position).c_str());
}

// The position a step in the direction gives: clamped to the range, or wrapped with UDS_WRAP.
int Stepped(HWND updown, int direction) {
    UpDownState* state = StateOfUpDown(updown);
    int towardsUpper = state->upper >= state->lower ? 1 : -1;
    int next = state->position + direction * towardsUpper;
    int low = std::min(state->lower, state->upper), high = std::max(state->lower, state->upper);
    if (next >= low && next <= high) return next;
    if (!(StyleOf(updown) & UDS_WRAP)) return state->position;
    return next > high ? low : high;
}

void Step(HWND updown, int direction) {
    UpDownState* state = StateOfUpDown(updown);
    int next = Stepped(updown, direction);
    if (next == state->position) return;
    NMUPDOWN info{};
    info.iPos = state->position;
    info.iDelta = next - state->position;
    if (SendNotify(updown, UDN_DELTAPOS, &info.hdr) != 0) return;
    state->position = next;
    ShowInBuddy(updown);
    SendMessageA(GetParent(updown), Horizontal(updown) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(updown));
    InvalidateRect(updown, nullptr, TRUE);
}

// The halves of the window: the first one steps down (left or bottom), the second up.
RECT Half(HWND updown, bool up) {
    RECT client{};
    GetClientRect(updown, &client);
    if (Horizontal(updown)) return up ? RECT{client.right / 2, 0, client.right, client.bottom} : RECT{0, 0, client.right / 2, client.bottom};
    return up ? RECT{0, 0, client.right, client.bottom / 2} : RECT{0, client.bottom / 2, client.right, client.bottom};
}

LRESULT OnButtonDown(HWND updown, LPARAM point) {
    RECT up = Half(updown, true);
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    Step(updown, PtInRect(&up, at) ? 1 : -1);
    return 0;
}

LRESULT OnPaint(HWND updown) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(updown, &paint);
    bool horizontal = Horizontal(updown);
    DrawArrowButton(dc, Half(updown, true), horizontal ? ArrowDirection::Right : ArrowDirection::Up, false);
    DrawArrowButton(dc, Half(updown, false), horizontal ? ArrowDirection::Left : ArrowDirection::Down, false);
    EndPaint(updown, &paint);
    return 0;
}

LRESULT SetPosition(HWND updown, int position) {
    UpDownState* state = StateOfUpDown(updown);
    int previous = state->position;
    state->position = std::clamp(position, std::min(state->lower, state->upper), std::max(state->lower, state->upper));
    ShowInBuddy(updown);
    return previous;
}

LRESULT SetBuddy(HWND updown, HWND buddy) {
    HWND previous = std::exchange(StateOfUpDown(updown)->buddy, buddy);
    ShowInBuddy(updown);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT OnCreate(HWND updown) {
    if (StyleOf(updown) & UDS_AUTOBUDDY) SetBuddy(updown, GetWindow(updown, GW_HWNDPREV));
    return 0;
}

LRESULT UpDownMessage(HWND updown, UINT message, WPARAM wParam, LPARAM lParam) {
    UpDownState* state = StateOfUpDown(updown);
    switch (message) {
    case UDM_SETRANGE:
        state->upper = static_cast<short>(LOWORD(lParam));
        state->lower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
    case UDM_SETRANGE32:
        state->lower = static_cast<int>(wParam);
        state->upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam != 0) *reinterpret_cast<int*>(wParam) = state->lower;
        if (lParam != 0) *reinterpret_cast<int*>(lParam) = state->upper;
        return 0;
    case UDM_SETPOS: return SetPosition(updown, static_cast<short>(LOWORD(lParam)));
    case UDM_GETPOS: return MAKELONG(static_cast<WORD>(state->position), 0);
    case UDM_SETPOS32: return SetPosition(updown, static_cast<int>(lParam));
    case UDM_GETPOS32:
        if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = FALSE;
        return state->position;
    case UDM_SETBUDDY: return SetBuddy(updown, reinterpret_cast<HWND>(wParam));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(state->buddy);
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK UpDownProc(HWND updown, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<UpDownState>(updown, message, wParam, &answer)) return answer;
    if (StateOfUpDown(updown) == nullptr) return DefWindowProcA(updown, message, wParam, lParam);
    if (message >= UDM_SETRANGE && message <= UDM_GETPOS32) return UpDownMessage(updown, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: return OnCreate(updown);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(updown, lParam);
    case WM_KEYDOWN:
        if ((StyleOf(updown) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) Step(updown, wParam == VK_UP ? 1 : -1);
        return 0;
    case WM_PAINT: return OnPaint(updown);
    }
    return DefWindowProcA(updown, message, wParam, lParam);
}

}  // namespace qxwin
