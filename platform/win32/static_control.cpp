// "Static": labels, frames, icons and bitmaps, and owner-drawn statics (WM_DRAWITEM to the
// parent). Only SS_NOTIFY statics take the mouse; they tell the parent STN_CLICKED/STN_DBLCLK.
// A text static draws its text on the brush its parent gives, an icon static its icon.
#include "platform/win32/static_control.h"

#include "platform/win32/control_support.h"

namespace qxwin {
namespace {

struct StaticState : ControlState {
    HANDLE image = nullptr;
};

LRESULT SwapImage(HWND control, LPARAM image) {
    StaticState* state = StateOf<StaticState>(control);
    HANDLE previous = state->image;
    state->image = reinterpret_cast<HANDLE>(image);
    InvalidateRect(control, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

// How each kind of text static lays out its text.
struct TextLayout {
    DWORD type;
    UINT format;
};
constexpr TextLayout kTextLayouts[] = {
    {SS_LEFT, DT_LEFT | DT_WORDBREAK},
    {SS_CENTER, DT_CENTER | DT_WORDBREAK},
    {SS_RIGHT, DT_RIGHT | DT_WORDBREAK},
    {SS_SIMPLE, DT_LEFT | DT_SINGLELINE},
    {SS_LEFTNOWORDWRAP, DT_LEFT | DT_SINGLELINE},
};

LRESULT OnPaint(HWND control) {
    const DWORD type = StyleOf(control) & SS_TYPEMASK;
    return PaintOnParentBrush(control, WM_CTLCOLORSTATIC, [&](HDC dc, const RECT& client, HBRUSH) {
        if (type == SS_OWNERDRAW) {
            SendDrawItem(control, dc, ODT_STATIC, 0, 0, 0);
            return;
        }
        if (type == SS_ICON) {
            if (HANDLE icon = StateOf<StaticState>(control)->image) DrawIcon(dc, 0, 0, static_cast<HICON>(icon));
            return;
        }
        for (const TextLayout& layout : kTextLayouts) {
            if (layout.type != type) continue;
            const CompactText& text = TextOf(control);
            RECT area = client;
            const UINT noPrefix = (StyleOf(control) & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, layout.format | noPrefix);
        }
    });
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<StaticState>(control, message, wParam, &answer)) return answer;
    // Read only by the messages that use it.
    auto notifies = [control] { return (StyleOf(control) & SS_NOTIFY) != 0; };
    switch (message) {
    case STM_SETICON: return SwapImage(control, static_cast<LPARAM>(wParam));
    case STM_SETIMAGE: return SwapImage(control, lParam);
    case STM_GETICON:
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(StateOf<StaticState>(control)->image);
    case WM_NCHITTEST: return notifies() ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN: if (notifies()) NotifyParent(control, STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: if (notifies()) NotifyParent(control, STN_DBLCLK); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: return OnPaint(control);
    }
    return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace qxwin
