// The scroll bar model: a window's standard bars are kept by window and bar; a "ScrollBar"
// control keeps its own. A position stays within [min, max - max(page - 1, 0)].
#include "platform/win32/scroll_bars.h"

#include <algorithm>
#include <map>

#include "platform/win32/control_support.h"

namespace qxwin {
namespace {

// The kept state of one bar, whether it belongs to a window or is a control. Apply is the one
// place that changes info, so the position in it has been clamped after every change.
struct ScrollBarState : ControlState {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // Holds the arrows that are off, so zero (ESB_ENABLE_BOTH) means both work.
    UINT disabledArrows = ESB_ENABLE_BOTH;
};

// The standard bars of windows; a handle is never reused, so a dead window's bars only linger.
std::map<std::pair<HWND, int>, ScrollBarState>& StandardBars() {
    static std::map<std::pair<HWND, int>, ScrollBarState> bars;
    return bars;
}

// Finds the state behind a window and bar, or null for a dead window or a bar value that names no
// single bar, such as SB_BOTH. The look-up of a standard bar makes its entry on first use, so even
// a getter creates one, with range 0 to 0 and position 0.
ScrollBarState* BarOf(HWND window, int bar) {
    if (!IsWindow(window)) return nullptr;
    if (bar == SB_CTL) return StateOf<ScrollBarState>(window);
    if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
    return &StandardBars()[{window, bar}];
}

// With range 0 to 99 and page 10, last is 99 - 9 = 90, so position 95 becomes 90. A page larger
// than the range, say 10 on 0 to 5, gives last = -4; the inner max lifts it to nMin, which is then
// the one position left. The page is cast before 1 is taken off, as an unsigned page of 0 would
// wrap.
void Clamp(SCROLLINFO& info) {
    int last = info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
    info.nPos = std::max(info.nMin, std::min(info.nPos, std::max(info.nMin, last)));
}

// Copies just the fields the mask names, then clamps once at the end, so a new position is judged
// against the range and page of the same call. A change of range alone can move the position too:
// 80 becomes 49 when 0 to 99 shrinks to 0 to 49.
int Apply(ScrollBarState& state, const SCROLLINFO& change) {
    SCROLLINFO& info = state.info;
    if (change.fMask & SIF_RANGE) {
        info.nMin = change.nMin;
        info.nMax = change.nMax;
    }
    if (change.fMask & SIF_PAGE) info.nPage = change.nPage;
    if (change.fMask & SIF_POS) info.nPos = change.nPos;
    Clamp(info);
    return info.nPos;
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<ScrollBarState>(bar, message, wParam, &answer)) return answer;
    switch (message) {
    case SBM_SETPOS: {
        int previous = GetScrollPos(bar, SB_CTL);
        SetScrollPos(bar, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
        return previous;
    }
    case SBM_GETPOS: return GetScrollPos(bar, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: return SetScrollRange(bar, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), TRUE);
    case SBM_GETRANGE: return GetScrollRange(bar, SB_CTL, reinterpret_cast<LPINT>(wParam), reinterpret_cast<LPINT>(lParam));
    case SBM_SETSCROLLINFO: return SetScrollInfo(bar, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(bar, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lParam));
    case SBM_ENABLE_ARROWS: return EnableScrollBar(bar, SB_CTL, static_cast<UINT>(wParam));
    }
    return DefWindowProcA(bar, message, wParam, lParam);
}

}  // namespace qxwin

using qxwin::BarOf;

// Answers the position after clamping, which may differ from the one asked for. The 0 for a
// missing bar looks the same as a real position 0.
int WINAPI SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
    qxwin::ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr || info == nullptr) return 0;
    int position = qxwin::Apply(*state, *info);
    if (redraw) InvalidateRect(window, nullptr, TRUE);
    return position;
}

BOOL WINAPI GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    qxwin::ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr || info == nullptr) return FALSE;
    const SCROLLINFO& kept = state->info;
    if (info->fMask & SIF_RANGE) {
        info->nMin = kept.nMin;
        info->nMax = kept.nMax;
    }
    if (info->fMask & SIF_PAGE) info->nPage = kept.nPage;
    if (info->fMask & SIF_POS) info->nPos = kept.nPos;
    // Apply stores no track position, so the kept position is answered for it.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = kept.nPos;
    return TRUE;
}

int WINAPI SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    qxwin::ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr) return 0;
    // Read before the change, because SetScrollInfo alters this same state and answers the new
    // position.
    int previous = state->info.nPos;
    SCROLLINFO change{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &change, redraw);
    return previous;
}

int WINAPI GetScrollPos(HWND window, int bar) {
    qxwin::ScrollBarState* state = BarOf(window, bar);
    return state == nullptr ? 0 : state->info.nPos;
}

BOOL WINAPI SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    // Checked here because the answer of SetScrollInfo, a position, cannot tell failure from 0.
    if (BarOf(window, bar) == nullptr) return FALSE;
    SCROLLINFO change{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(window, bar, &change, redraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum) {
    qxwin::ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr) return FALSE;
    if (minimum != nullptr) *minimum = state->info.nMin;
    if (maximum != nullptr) *maximum = state->info.nMax;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND window, int bar, BOOL show) {
    static const std::map<int, DWORD> kStyles = {{SB_HORZ, WS_HSCROLL}, {SB_VERT, WS_VSCROLL}, {SB_BOTH, WS_HSCROLL | WS_VSCROLL}};
    if (!IsWindow(window)) return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    auto bits = kStyles.find(bar);
    if (bits == kStyles.end()) return FALSE;
    DWORD style = qxwin::StyleOf(window);
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(show ? style | bits->second : style & ~bits->second));
    // New style bits alone do not make the window work out its frame again; SWP_FRAMECHANGED asks
    // for that, while the other flags keep place, size and order.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND window, UINT bar, UINT arrows) {
    qxwin::ScrollBarState* state = BarOf(window, static_cast<int>(bar));
    if (state == nullptr) return FALSE;
    state->disabledArrows = arrows;
    // A control's window is disabled only when both arrows are off; any other value enables it
    // again.
    if (bar == SB_CTL) EnableWindow(window, arrows != ESB_DISABLE_BOTH);
    return TRUE;
}
