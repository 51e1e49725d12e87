// "QXProgress32_90" (and the run-time's "progressbar"): how far a task has come, as a position
// in a range, filled from the left (from the bottom with PBS_VERTICAL) in blocks, or as one bar
// with PBS_SMOOTH. PBM_STEPIT goes back to the start once past the end, as Windows does.
#include "platform/win32/progress_bar_control.h"

#include <algorithm>
#include <utility>

#include "platform/win32/control_support.h"
#include "platform/win32/range_controls.h"

namespace qxwin {
namespace {

// A fresh bar runs from 0 to 100 in steps of 10. After each move the position lies inside the
// range.
struct ProgressState : ControlState {
    int low = 0;
    int high = 100;
    int position = 0;
    int step = 10;
};

constexpr int kBlockGap = 2;

ProgressState* StateOfBar(HWND bar) { return StateOf<ProgressState>(bar); }

// The previous position.
LRESULT MoveTo(HWND bar, int position) {
    ProgressState* state = StateOfBar(bar);
    int previous = state->position;
    // std::clamp needs ordered bounds, so a reversed range collapses to its low end: with low 50
    // and high 10 the position becomes 50.
    state->position = std::clamp(position, state->low, std::max(state->low, state->high));
    if (state->position != previous) InvalidateRect(bar, nullptr, TRUE);
    return previous;
}

// The previous range, packed low and high in 16 bits each.
LRESULT SetRange(HWND bar, int low, int high) {
    ProgressState* state = StateOfBar(bar);
    LRESULT previous = MAKELONG(static_cast<WORD>(state->low), static_cast<WORD>(state->high));
    state->low = low;
    state->high = high;
    // Clamps the old position into the new range: 80 becomes 50 when the range shrinks to 0..50.
    // The bar is invalidated separately below because a new range changes the filled share even
    // when the position stays.
    MoveTo(bar, state->position);
    InvalidateRect(bar, nullptr, TRUE);
    return previous;
}

LRESULT StepIt(HWND bar) {
    ProgressState* state = StateOfBar(bar);
    int next = state->position + state->step;
    // The overshoot carries over to the other end: at 95 in 0..100 a step of 10 gives 105 and
    // lands on 5, while landing on 100 exactly stays there. A negative step wraps the other way,
    // from 5 by -10 to 95. MoveTo clamps what a step longer than the range leaves outside.
    if (next > state->high) next = state->low + (next - state->high);
    if (next < state->low) next = state->high - (state->low - next);
    return MoveTo(bar, next);
}

LRESULT GetRange(HWND bar, WPARAM low, LPARAM range) {
    ProgressState* state = StateOfBar(bar);
    // The record is optional; the answer itself carries one limit, the low one for a nonzero
    // wParam.
    if (range != 0) *reinterpret_cast<PBRANGE*>(range) = PBRANGE{state->low, state->high};
    return low ? state->low : state->high;
}

LRESULT OnPaint(HWND bar) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(bar, &paint);
    RECT client{};
    GetClientRect(bar, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    // BF_ADJUST shrinks the rectangle to the inside of the edge, so the lengths below measure the
    // interior only.
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    ProgressState* state = StateOfBar(bar);
    bool vertical = (StyleOf(bar) & PBS_VERTICAL) != 0;
    int length = vertical ? client.bottom - client.top : client.right - client.left;
    int span = std::max(1, state->high - state->low);
    // Multiplied as long long, since length times a large position can exceed an int; the span of
    // at least 1 keeps an empty range from dividing by zero. A length of 200 at 25 in 0..100 gives
    // 50 pixels.
    int filled = static_cast<int>(static_cast<long long>(length) * (state->position - state->low) / span);
    bool smooth = (StyleOf(bar) & PBS_SMOOTH) != 0;
    // A block is two thirds of the bar's thickness. At thickness 18 it is 12 long and one starts
    // every 14 pixels, so 50 filled pixels become 0-12, 14-26, 28-40 and a last one cut to 42-50.
    int block = smooth ? std::max(1, filled) : std::max(2, (vertical ? client.right - client.left : client.bottom - client.top) * 2 / 3);
    for (int from = 0; from < filled; from += block + (smooth ? 0 : kBlockGap)) {
        int to = std::min(filled, from + block);
        RECT piece = vertical ? RECT{client.left, client.bottom - to, client.right, client.bottom - from}
                              : RECT{client.left + from, client.top, client.left + to, client.bottom};
        FillRect(dc, &piece, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    EndPaint(bar, &paint);
    return 0;
}

}  // namespace

LRESULT CALLBACK ProgressBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<ProgressState>(bar, message, wParam, &answer)) return answer;
    ProgressState* state = StateOfBar(bar);
    // The cases below dereference the state, so a message for a window without one must stop here.
    if (state == nullptr) return DefWindowProcA(bar, message, wParam, lParam);
    switch (message) {
    case PBM_SETRANGE: return SetRange(bar, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32: return SetRange(bar, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE: return GetRange(bar, wParam, lParam);
    case PBM_SETPOS: return MoveTo(bar, static_cast<int>(wParam));
    case PBM_DELTAPOS: return MoveTo(bar, state->position + static_cast<int>(wParam));
    case PBM_GETPOS: return state->position;
    case PBM_SETSTEP: return std::exchange(state->step, static_cast<int>(wParam));
    case PBM_STEPIT: return StepIt(bar);
    case WM_PAINT: return OnPaint(bar);
    }
    return DefWindowProcA(bar, message, wParam, lParam);
}

}  // namespace qxwin
