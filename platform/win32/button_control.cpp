// "Button": push buttons, check boxes (two and three states), radio buttons, group boxes and
// owner-drawn buttons. BM_SETCHECK changes the state silently; a click (the mouse, the space
// bar or BM_CLICK) toggles auto buttons first and then tells the parent BN_CLICKED.
#include "platform/win32/control_support.h"

namespace qxwin {
namespace {

struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
};

UINT TypeOf(HWND button) { return StyleOf(button) & BS_TYPEMASK; }

bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool HoldsCheck(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE || IsRadio(type);
}

// The auto radio buttons of the button's group: from the last WS_GROUP sibling before it up to the next one.
std::vector<HWND> RadioGroupOf(HWND button) {
    HWND first = button;
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr) break;
        first = previous;
    }
    std::vector<HWND> group;
    for (HWND item = first; item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
        if (item != first && (StyleOf(item) & WS_GROUP)) break;
        if (TypeOf(item) == BS_AUTORADIOBUTTON) group.push_back(item);
    }
    return group;
}

void Toggle(HWND button) {
    ButtonState* state = StateOf<ButtonState>(button);
    switch (TypeOf(button)) {
    case BS_AUTOCHECKBOX:
        state->check = state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        state->check = (state->check + 1) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        for (HWND other : RadioGroupOf(button)) SendMessageA(other, BM_SETCHECK, other == button, 0);
        break;
    }
}

void Clicked(HWND button) {
    if (!IsWindowEnabled(button)) return;
    Toggle(button);
    NotifyParent(button, BN_CLICKED);
}

LRESULT DialogCode(HWND button) {
    static const std::vector<std::pair<UINT, LRESULT>> kCodes = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},    {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const auto& [type, code] : kCodes)
        if (type == TypeOf(button)) return code;
    return DLGC_BUTTON;
}

LRESULT OnButtonUp(HWND button, LPARAM lParam) {
    ButtonState* state = StateOf<ButtonState>(button);
    if (!state->pushed || GetCapture() != button) return 0;
    state->pushed = false;
    ReleaseCapture();
    RECT client;
    GetClientRect(button, &client);
    if (PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) Clicked(button);
    return 0;
}

LRESULT OnPaint(HWND button) {
    if (TypeOf(button) == BS_OWNERDRAW) {
        ButtonState* state = StateOf<ButtonState>(button);
        SendDrawItem(button, ODT_BUTTON, 0, state->pushed ? ODS_SELECTED : 0, 0);
    }
    ValidateRect(button, nullptr);
    return 0;
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<ButtonState>(button, message, wParam, &answer)) return answer;
    ButtonState* state = StateOf<ButtonState>(button);
    switch (message) {
    case BM_GETCHECK:
        return state->check;
    case BM_SETCHECK:
        if (HoldsCheck(TypeOf(button))) state->check = static_cast<UINT>(wParam) % 3;
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case BM_GETSTATE:
        return state->check | (state->pushed ? BST_PUSHED : 0) | (GetFocus() == button ? BST_FOCUS : 0);
    case BM_SETSTATE:
        state->pushed = wParam != 0;
        return 0;
    case BM_SETSTYLE:
        SetWindowLongA(button, GWL_STYLE, static_cast<LONG>((StyleOf(button) & 0xFFFF0000) | LOWORD(wParam)));
        if (lParam) InvalidateRect(button, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        Clicked(button);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(button);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        state->pushed = true;
        SetCapture(button);
        SetFocus(button);
        return 0;
    case WM_LBUTTONUP:
        return OnButtonUp(button, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE) Clicked(button);
        return 0;
    case WM_PAINT:
        return OnPaint(button);
    }
    return DefWindowProcA(button, message, wParam, lParam);
}

}  // namespace qxwin
