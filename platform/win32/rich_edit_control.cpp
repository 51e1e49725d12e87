// "QXRichEdit20_90" and the run-time's "richedit": the edit control's procedure does the text,
// this one adds the background colour, the painting of the lines on it and the bars. The bars
// are child windows ("Static", ids 1 to 3 in the order ruler, tab bar, tool bar) that the
// rich edit owns as their parent; they are laid out again when it is resized.
#include "platform/win32/rich_edit_control.h"

#include <vector>

#include "platform/win32/control_support.h"
#include "platform/win32/edit_control.h"
#include "platform/win32/rich_edit.h"

namespace qxwin {
namespace {

// Kept in the second window slot: the edit's own state is in the first.
struct RichEditState {
    COLORREF background = 0;
    bool systemBackground = true;
    HWND bars[3] = {};
};

constexpr int kStateSlot = sizeof(void*);
constexpr UINT kBarBits[] = {QXRE_RULERBAR, QXRE_TABBAR, QXRE_TOOLBAR};

RichEditState* StateOfRich(HWND edit) { return reinterpret_cast<RichEditState*>(GetWindowLongPtrA(edit, kStateSlot)); }

int BarHeight(HWND edit) { return ItemHeight(edit) + 4; }

void LayOutBars(HWND edit) {
    RECT client{};
    GetClientRect(edit, &client);
    int top = 0;
    for (HWND bar : StateOfRich(edit)->bars) {
        if (bar == nullptr) continue;
        MoveWindow(bar, 0, top, client.right, BarHeight(edit), TRUE);
        top += BarHeight(edit);
    }
}

LRESULT SetBars(HWND edit, WPARAM wanted) {
    RichEditState* state = StateOfRich(edit);
    for (size_t i = 0; i < std::size(kBarBits); ++i) {
        bool want = (wanted & kBarBits[i]) != 0;
        HWND& bar = state->bars[i];
        if (want && bar == nullptr)
            bar = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, 0, 0, 0, 0, edit,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), nullptr, nullptr);
        if (!want && bar != nullptr) {
            DestroyWindow(bar);
            bar = nullptr;
        }
    }
    LayOutBars(edit);
    return 0;
}

LRESULT GetBar(HWND edit, WPARAM which) {
    for (size_t i = 0; i < std::size(kBarBits); ++i)
        if (which == kBarBits[i]) return reinterpret_cast<LRESULT>(StateOfRich(edit)->bars[i]);
    return 0;
}

COLORREF Background(HWND edit) {
    RichEditState* state = StateOfRich(edit);
    return state->systemBackground ? GetSysColor(COLOR_WINDOW) : state->background;
}

LRESULT SetBackground(HWND edit, WPARAM system, LPARAM colour) {
    RichEditState* state = StateOfRich(edit);
    COLORREF previous = Background(edit);
    state->systemBackground = system != 0;
    state->background = static_cast<COLORREF>(colour);
    InvalidateRect(edit, nullptr, TRUE);
    return previous;
}

// The text's lines below the bars, on the background colour.
LRESULT OnPaint(HWND edit) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(edit, &paint);
    RECT client{};
    GetClientRect(edit, &client);
    HBRUSH brush = CreateSolidBrush(Background(edit));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int top = 0;
    for (HWND bar : StateOfRich(edit)->bars) top += bar != nullptr ? BarHeight(edit) : 0;
    const std::string_view text = TextOf(edit);
    for (size_t start = 0; start <= text.size() && top < client.bottom; top += ItemHeight(edit)) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        TextOutA(dc, 2, top, line.data(), static_cast<int>(line.size()));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    SelectObject(dc, previous);
    EndPaint(edit, &paint);
    return 0;
}

}  // namespace

LRESULT CALLBACK RichEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) | ES_MULTILINE);
        SetWindowLongPtrA(edit, kStateSlot, reinterpret_cast<LONG_PTR>(new RichEditState));
        break;
    case WM_NCDESTROY:
        delete reinterpret_cast<RichEditState*>(SetWindowLongPtrA(edit, kStateSlot, 0));
        break;
    }
    if (StateOfRich(edit) == nullptr) return EditProc(edit, message, wParam, lParam);
    switch (message) {
    case EM_SETBKGNDCOLOR: return SetBackground(edit, wParam, lParam);
    case QXREM_SETBARS: return SetBars(edit, wParam);
    case QXREM_GETBAR: return GetBar(edit, wParam);
    case WM_SIZE:
        LayOutBars(edit);
        break;
    case WM_PAINT: return OnPaint(edit);
    }
    return EditProc(edit, message, wParam, lParam);
}

}  // namespace qxwin
