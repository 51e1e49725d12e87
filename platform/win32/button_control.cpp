// "Button": push buttons, check boxes (two and three states), radio buttons, group boxes and
// owner-drawn buttons. BM_SETCHECK changes the state silently; a click (the mouse, the space
// bar or BM_CLICK) toggles auto buttons first and then tells the parent BN_CLICKED. Each kind
// draws its own face and text on the brush its parent gives (owner-drawn ones are drawn by
// their owner).
#include "platform/win32/button_control.h"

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

constexpr int kMarkSize = 13;  // the box of a check box, the circle of a radio button
constexpr int kMarkGap = 4;    // between the mark and the text
constexpr int kGroupTextIndent = 8;
constexpr UINT kLineText = DT_SINGLELINE | DT_VCENTER;

// Draws and deletes what it made: a pen or brush selected for a drawing, put back afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned), previous_(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc_, previous_);
        if (owned_) DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    bool owned_;
    HGDIOBJ previous_;
};

void DrawLabel(HDC dc, HWND button, RECT rect, UINT format) {
    const CompactText& text = TextOf(button);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void DrawPushButton(HDC dc, HWND button, RECT face, const ButtonState& state) {
    if (TypeOf(button) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&face, -1, -1);
    }
    DrawEdge(dc, &face, state.pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    if (state.pushed) OffsetRect(&face, 1, 1);
    DrawLabel(dc, button, face, DT_CENTER | kLineText);
}

// A check box's box with its tick (grayed for the third state), or a radio button's circle with
// its dot; the mark sits at the left (at the right with BS_LEFTTEXT), the text beside it.
void DrawMarkedButton(HDC dc, HWND button, const RECT& client, const ButtonState& state) {
    const bool markRight = (StyleOf(button) & BS_LEFTTEXT) != 0;
    const int left = markRight ? client.right - kMarkSize : client.left;
    const int top = client.top + (client.bottom - client.top - kMarkSize) / 2;
    RECT mark{left, top, left + kMarkSize, top + kMarkSize};
    const COLORREF tick = GetSysColor(state.check == BST_INDETERMINATE || !IsWindowEnabled(button) ? COLOR_GRAYTEXT
                                                                                                     : COLOR_WINDOWTEXT);
    if (IsRadio(TypeOf(button))) {
        Selected pen(dc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)), true);
        Selected brush(dc, GetSysColorBrush(COLOR_WINDOW), false);
        Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
        if (state.check == BST_CHECKED) {
            Selected dotPen(dc, GetStockObject(NULL_PEN), false);
            Selected dot(dc, CreateSolidBrush(tick), true);
            Ellipse(dc, mark.left + 4, mark.top + 4, mark.right - 3, mark.bottom - 3);
        }
    } else {
        FillRect(dc, &mark, GetSysColorBrush(state.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
        RECT frame = mark;
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
        if (state.check != BST_UNCHECKED) {
            Selected pen(dc, CreatePen(PS_SOLID, 2, tick), true);
            const POINT tickLine[] = {{mark.left + 3, mark.top + 6}, {mark.left + 5, mark.top + 9}, {mark.left + 10, mark.top + 3}};
            Polyline(dc, tickLine, 3);
        }
    }
    RECT text = client;
    if (markRight) text.right = mark.left - kMarkGap;
    else text.left = mark.right + kMarkGap;
    DrawLabel(dc, button, text, (markRight ? DT_RIGHT : DT_LEFT) | kLineText);
}

// An etched frame from the middle of the text line down, the text at its top left on the background.
void DrawGroupBox(HDC dc, HWND button, const RECT& client, HBRUSH background) {
    const int lineHeight = ItemHeight(button);
    RECT frame{client.left, client.top + lineHeight / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const CompactText& text = TextOf(button);
    if (text.empty()) return;
    RECT label{client.left + kGroupTextIndent, client.top, client.right - kGroupTextIndent, client.top + lineHeight};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    InflateRect(&label, 2, 0);
    FillRect(dc, &label, background);
    InflateRect(&label, -2, 0);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_SINGLELINE);
}

LRESULT OnPaint(HWND button) {
    const UINT type = TypeOf(button);
    ButtonState* state = StateOf<ButtonState>(button);
    // The parent draws an owner-drawn button on the face its WM_CTLCOLORBTN brush filled.
    if (type == BS_OWNERDRAW) {
        const UINT itemState = state->pushed ? ODS_SELECTED : 0;
        return PaintOnParentBrush(button, WM_CTLCOLORBTN, [button, itemState](HDC dc, const RECT&, HBRUSH) {
            SendDrawItem(button, dc, ODT_BUTTON, 0, itemState, 0);
        });
    }
    const UINT message = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    // Held by one reference, the drawing fits in the std::function itself (no allocation a paint).
    const struct {
        HWND button;
        UINT type;
        const ButtonState* state;
    } painted{button, type, state};
    return PaintOnParentBrush(button, message, [&painted](HDC dc, const RECT& client, HBRUSH background) {
        if (painted.type == BS_GROUPBOX) DrawGroupBox(dc, painted.button, client, background);
        else if (HoldsCheck(painted.type)) DrawMarkedButton(dc, painted.button, client, *painted.state);
        else DrawPushButton(dc, painted.button, client, *painted.state);
    });
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<ButtonState>(button, message, wParam, &answer)) return answer;
    // Looked up only by the messages that use it: most messages a button gets leave it alone,
    // and reading it would bring the state of every button moved, restacked or destroyed into
    // the cache.
    auto state = [button] { return StateOf<ButtonState>(button); };
    switch (message) {
    case BM_GETCHECK:
        return state()->check;
    case BM_SETCHECK:
        if (HoldsCheck(TypeOf(button))) state()->check = static_cast<UINT>(wParam) % 3;
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case BM_GETSTATE:
        return state()->check | (state()->pushed ? BST_PUSHED : 0) | (GetFocus() == button ? BST_FOCUS : 0);
    case BM_SETSTATE:
        state()->pushed = wParam != 0;
        InvalidateRect(button, nullptr, TRUE);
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
        state()->pushed = true;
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
