// "QXTrackBar32_90" (and the run-time's "trackbar"): a thumb on a channel, its position in a
// range. A dragged thumb follows the mouse, telling the parent each new position (TB_THUMBTRACK),
// then TB_THUMBPOSITION and TB_ENDTRACK at the release; a click on the channel moves a page,
// keys a line or a page, each followed by TB_ENDTRACK. The parent hears through WM_HSCROLL, or
// WM_VSCROLL for TBS_VERT, with the track bar as lParam. Tick marks follow TBS_AUTOTICKS and the
// ticks set, on the side TBS_TOP/TBS_BOTH say; TBS_NOTICKS shows none, TBS_NOTHUMB no thumb.
#include "platform/win32/track_bar_control.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/win32/control_support.h"
#include "platform/win32/range_controls.h"

namespace qxwin {
namespace {

// Keeps a range, a position and tick marks for each bar window and turns mouse, keyboard and TBM_
// messages into moves of the thumb. TrackBarProc hands each message to a handler, which reads this
// state through StateOfBar. Offset and ValueAt convert between values and pixels along the bar,
// and Oriented turns such lengths into rectangles, so only a few helpers know whether the bar is
// vertical. The new position is stored before Tell reports it, so a parent asking TBM_GETPOS
// inside its scroll handler reads the new value. SetRange keeps minimum <= maximum, which Clamped
// depends on.
struct TrackBarState : ControlState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int lineSize = 1;
    int pageSize = 20;
    int tickFrequency = 1;
    // Holds just the ticks set with TBM_SETTIC, sorted and without duplicates; ShownTicks adds the
    // range's ends and the automatic ones.
    std::set<int> ticks;
    bool dragging = false;
    int grabOffset = 0;  // from the thumb's centre to where it was grabbed
};

constexpr int kMargin = 8;  // from the window's ends to the channel's
// Half of this (5) stays below kMargin (8), so the thumb still fits in the window when it is
// centred on either end of the channel.
constexpr int kThumbThickness = 10;
constexpr int kTickLength = 4;

TrackBarState* StateOfBar(HWND bar) { return StateOf<TrackBarState>(bar); }
bool Vertical(HWND bar) { return (StyleOf(bar) & TBS_VERT) != 0; }

// The channel's length along the bar, from its first to its last pixel.
std::pair<int, int> ChannelSpan(HWND bar) {
    // A bar 200 pixels long gives 8 to 192. One shorter than 16 gives 8 to 8, an empty channel
    // that ValueAt must check for before dividing.
    RECT client{};
    GetClientRect(bar, &client);
    int length = Vertical(bar) ? client.bottom : client.right;
    return {kMargin, std::max(kMargin, static_cast<int>(length) - kMargin)};
}

// The window's size at right angles to the channel: the width of a vertical bar, the height of a
// horizontal one.
int Across(HWND bar) {
    RECT client{};
    GetClientRect(bar, &client);
    return Vertical(bar) ? client.right : client.bottom;
}

// Pixel of a value along the bar. With range 0 to 100 and channel 8 to 192, value 20 lies at 8 +
// 20 * 184 / 100 = 44, the fraction dropped. The product is taken in 64 bits because a wide range
// times the length can exceed an int.
int Offset(HWND bar, int value) {
    TrackBarState* state = StateOfBar(bar);
    auto [first, last] = ChannelSpan(bar);
    // A range of a single value would divide by zero; its thumb rests at the channel's start.
    if (state->maximum <= state->minimum) return first;
    return first + static_cast<int>(static_cast<long long>(value - state->minimum) * (last - first) / (state->maximum - state->minimum));
}

// The inverse of Offset, rounding to the nearest value by adding half the channel's length. In the
// same example pixel 44 gives (36 * 100 + 92) / 184 = 20, so the fraction Offset dropped does not
// shift the value. Offsets beyond the channel are clamped to its ends, which keeps a drag within
// the range.
int ValueAt(HWND bar, int offset) {
    TrackBarState* state = StateOfBar(bar);
    auto [first, last] = ChannelSpan(bar);
    if (last <= first) return state->minimum;
    long long span = state->maximum - state->minimum;
    long long value = state->minimum + ((static_cast<long long>(std::clamp(offset, first, last)) - first) * span + (last - first) / 2) / (last - first);
    return static_cast<int>(value);
}

// Callers give extents along and across the bar; a vertical bar has its "along" on the y axis.
RECT Oriented(HWND bar, int along0, int along1, int across0, int across1) {
    return Vertical(bar) ? RECT{across0, along0, across1, along1} : RECT{along0, across0, along1, across1};
}

// Leaves kTickLength + 2 = 6 pixels free on both sides. PaintTicks uses pixels 1 to 4 there, so
// ticks and thumb never overlap.
RECT ThumbRect(HWND bar) {
    int centre = Offset(bar, StateOfBar(bar)->position);
    int across = Across(bar);
    return Oriented(bar, centre - kThumbThickness / 2, centre + kThumbThickness / 2, kTickLength + 2, across - kTickLength - 2);
}

RECT ChannelRect(HWND bar) {
    auto [first, last] = ChannelSpan(bar);
    int middle = Across(bar) / 2;
    return Oriented(bar, first, last, middle - 2, middle + 2);
}

void Redraw(HWND bar) { InvalidateRect(bar, nullptr, TRUE); }

// std::clamp requires minimum <= maximum, which SetRange guarantees.
int Clamped(HWND bar, int value) { return std::clamp(value, StateOfBar(bar)->minimum, StateOfBar(bar)->maximum); }

// Sends synchronously, so the parent has handled the code before the caller goes on. The position
// travels in the high 16 bits only; a parent with a wider range has to read it with TBM_GETPOS.
void Tell(HWND bar, int code, int position = 0) {
    SendMessageA(GetParent(bar), Vertical(bar) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)), reinterpret_cast<LPARAM>(bar));
}

// Moves by a person's action: the code, then TB_ENDTRACK.
void MoveBy(HWND bar, int code, int target) {
    // The target may lie outside the range. The parent is told even when clamping leaves the
    // position unchanged, as with a page key at the end of the range.
    TrackBarState* state = StateOfBar(bar);
    int moved = Clamped(bar, target);
    if (moved != state->position) {
        state->position = moved;
        Redraw(bar);
    }
    Tell(bar, code);
    Tell(bar, TB_ENDTRACK);
}

// A maximum below the minimum is raised to it: minimum 200 set on a range of 0 to 100 gives 200 to
// 200, and a later maximum of 300 then gives 200 to 300. The position is pulled into the new range
// without telling the parent.
void SetRange(HWND bar, int minimum, int maximum, bool redraw) {
    TrackBarState* state = StateOfBar(bar);
    state->minimum = minimum;
    state->maximum = std::max(minimum, maximum);
    state->position = Clamped(bar, state->position);
    if (redraw) Redraw(bar);
}

// The signed macros matter while the mouse is captured, when coordinates left of or above the
// window are negative.
int AlongOf(HWND bar, LPARAM point) { return Vertical(bar) ? GET_Y_LPARAM(point) : GET_X_LPARAM(point); }

LRESULT OnButtonDown(HWND bar, LPARAM point) {
    SetFocus(bar);
    TrackBarState* state = StateOfBar(bar);
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    RECT thumb = ThumbRect(bar);
    // With TBS_NOTHUMB there is nothing to grab, so a press anywhere moves a page.
    if (!(StyleOf(bar) & TBS_NOTHUMB) && PtInRect(&thumb, at)) {
        state->dragging = true;
        // Keeps the thumb from jumping to the mouse: grabbed at 103 with its centre at 100, it is
        // held by 3, and a move to 113 puts the centre at 110.
        state->grabOffset = AlongOf(bar, point) - Offset(bar, state->position);
        // Capture keeps moves and the release coming here when the mouse leaves the window during
        // the drag.
        SetCapture(bar);
        return 0;
    }
    bool before = AlongOf(bar, point) < Offset(bar, state->position);
    MoveBy(bar, before ? TB_PAGEUP : TB_PAGEDOWN, state->position + (before ? -state->pageSize : state->pageSize));
    return 0;
}

LRESULT OnMouseMove(HWND bar, LPARAM point) {
    TrackBarState* state = StateOfBar(bar);
    if (!state->dragging) return 0;
    int value = ValueAt(bar, AlongOf(bar, point) - state->grabOffset);
    // Several pixels can map to one value; only a change of value redraws and sends TB_THUMBTRACK.
    if (value == state->position) return 0;
    state->position = value;
    Redraw(bar);
    Tell(bar, TB_THUMBTRACK, value);
    return 0;
}

LRESULT OnButtonUp(HWND bar) {
    TrackBarState* state = StateOfBar(bar);
    if (!state->dragging) return 0;
    state->dragging = false;
    // ReleaseCapture makes WM_CAPTURECHANGED arrive at once, which clears dragging as well; the
    // final messages below therefore do not depend on that flag.
    if (GetCapture() == bar) ReleaseCapture();
    Tell(bar, TB_THUMBPOSITION, state->position);
    Tell(bar, TB_ENDTRACK);
    return 0;
}

// Pairs a key with its scroll code, which OnKeyDown also uses as an index into its targets.
struct KeyMove {
    UINT key;
    int code;
};

LRESULT OnKeyDown(HWND bar, WPARAM key) {
    static constexpr KeyMove kMoves[] = {{VK_LEFT, TB_LINEUP},   {VK_UP, TB_LINEUP},     {VK_RIGHT, TB_LINEDOWN}, {VK_DOWN, TB_LINEDOWN},
                                         {VK_PRIOR, TB_PAGEUP}, {VK_NEXT, TB_PAGEDOWN}, {VK_HOME, TB_TOP},       {VK_END, TB_BOTTOM}};
    TrackBarState* state = StateOfBar(bar);
    for (const KeyMove& move : kMoves) {
        if (move.key != key) continue;
        // Indexed by the TB_ code, so the order must match those constants. Slots 4 and 5 belong
        // to the thumb codes, which no key produces; TB_TOP and TB_BOTTOM follow as 6 and 7.
        // MoveBy clamps whatever is picked.
        int targets[] = {state->position - state->lineSize, state->position + state->lineSize, state->position - state->pageSize,
                         state->position + state->pageSize, 0, 0, state->minimum, state->maximum};
        MoveBy(bar, move.code, targets[move.code]);
        return 0;
    }
    return 0;
}

// The set merges ticks that coincide. Range 0 to 10, frequency 4 and a tick set at 5 give 0, 4, 5,
// 8, 10 with TBS_AUTOTICKS, and 0, 5, 10 without.
std::set<int> ShownTicks(HWND bar) {
    TrackBarState* state = StateOfBar(bar);
    std::set<int> shown = state->ticks;
    shown.insert(state->minimum);
    shown.insert(state->maximum);
    // The frequency test stops a zero or negative step from looping without end.
    if (StyleOf(bar) & TBS_AUTOTICKS)
        for (int value = state->minimum; value <= state->maximum && state->tickFrequency > 0; value += state->tickFrequency) shown.insert(value);
    return shown;
}

void PaintTicks(HWND bar, HDC dc) {
    DWORD style = StyleOf(bar);
    if (style & TBS_NOTICKS) return;
    // "before" is the top or left side. No style gives ticks after the channel only, TBS_TOP
    // before it only, TBS_BOTH on both sides.
    bool before = (style & (TBS_TOP | TBS_BOTH)) != 0, after = !(style & TBS_TOP) || (style & TBS_BOTH);
    int across = Across(bar);
    for (int value : ShownTicks(bar)) {
        int at = Offset(bar, value);
        if (before) {
            RECT tick = Oriented(bar, at, at + 1, 1, 1 + kTickLength);
            FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
        }
        if (after) {
            RECT tick = Oriented(bar, at, at + 1, across - 1 - kTickLength, across - 1);
            FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
        }
    }
}

LRESULT OnPaint(HWND bar) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(bar, &paint);
    RECT client{};
    GetClientRect(bar, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    RECT channel = ChannelRect(bar);
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    PaintTicks(bar, dc);
    // Drawn last, and filled before its edge, so that the thumb covers the channel beneath it.
    if (!(StyleOf(bar) & TBS_NOTHUMB)) {
        RECT thumb = ThumbRect(bar);
        FillRect(dc, &thumb, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
    }
    EndPaint(bar, &paint);
    return 0;
}

LRESULT CopyRect(RECT rect, LPARAM out) {
    if (out != 0) *reinterpret_cast<RECT*>(out) = rect;
    return 0;
}

LRESULT BarMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackBarState* state = StateOfBar(bar);
    int value = static_cast<int>(lParam);
    switch (message) {
    case TBM_GETPOS: return state->position;
    case TBM_GETRANGEMIN: return state->minimum;
    case TBM_GETRANGEMAX: return state->maximum;
    case TBM_SETPOS:
        state->position = Clamped(bar, value);
        if (wParam) Redraw(bar);
        return 0;
    // Both ends arrive as unsigned 16-bit halves, 0 to 65535; negative or larger limits need the
    // two separate messages below.
    case TBM_SETRANGE: return SetRange(bar, LOWORD(lParam), HIWORD(lParam), wParam != 0), 0;
    case TBM_SETRANGEMIN: return SetRange(bar, value, state->maximum, wParam != 0), 0;
    case TBM_SETRANGEMAX: return SetRange(bar, state->minimum, value, wParam != 0), 0;
    case TBM_SETTIC:
        // The ends are refused because ShownTicks adds them anyway.
        if (value <= state->minimum || value >= state->maximum) return FALSE;
        state->ticks.insert(value);
        Redraw(bar);
        return TRUE;
    case TBM_GETTIC: {
        // The index counts only the ticks that were set, in ascending order, while TBM_GETNUMTICS
        // also counts the ends and the automatic ones. With 30 and 60 set, index 0 gives 30 and
        // index 2 gives -1.
        if (static_cast<size_t>(wParam) >= state->ticks.size()) return -1;
        return *std::next(state->ticks.begin(), static_cast<std::ptrdiff_t>(wParam));
    }
    case TBM_CLEARTICS: state->ticks.clear(); return wParam ? (Redraw(bar), 0) : 0;
    case TBM_GETNUMTICS: return (StyleOf(bar) & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(ShownTicks(bar).size());
    case TBM_SETTICFREQ: state->tickFrequency = static_cast<int>(wParam); Redraw(bar); return 0;
    case TBM_SETPAGESIZE: return std::exchange(state->pageSize, value);
    case TBM_GETPAGESIZE: return state->pageSize;
    case TBM_SETLINESIZE: return std::exchange(state->lineSize, value);
    case TBM_GETLINESIZE: return state->lineSize;
    case TBM_GETTHUMBRECT: return CopyRect(ThumbRect(bar), lParam);
    case TBM_GETCHANNELRECT: return CopyRect(ChannelRect(bar), lParam);
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK TrackBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<TrackBarState>(bar, message, wParam, &answer)) return answer;
    // The handlers below use the state without checking it, so messages that arrive while there is
    // none stop here.
    if (StateOfBar(bar) == nullptr) return DefWindowProcA(bar, message, wParam, lParam);
    if (message >= TBM_GETPOS && message <= TBM_GETCHANNELRECT) return BarMessage(bar, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN: return OnButtonDown(bar, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(bar, lParam);
    case WM_LBUTTONUP: return OnButtonUp(bar);
    // Losing the capture ends a drag where it stands; the later button release then finds no drag
    // and sends nothing.
    case WM_CAPTURECHANGED: StateOfBar(bar)->dragging = false; return 0;
    case WM_KEYDOWN: return OnKeyDown(bar, wParam);
    // Without this answer a dialog would use the arrow keys to move the focus between its
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: return OnPaint(bar);
    }
    return DefWindowProcA(bar, message, wParam, lParam);
}

}  // namespace qxwin
