/*
 * Keeps the timers in one list and turns due ones into WM_TIMER messages on request. SetTimer adds
 * or replaces an entry, TakeDueTimer picks the earliest due match and moves it on, and
 * NextTimerDue tells how far the clock may run before a timer is due. Times are 32-bit ticks
 * compared by signed difference, so they stay in order when the tick count wraps.
 */
#include "platform/win32/timers.h"

#include <algorithm>
#include <vector>

#include "platform/win32/input_state.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window_internals.h"

namespace {

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    DWORD due;
    TIMERPROC procedure;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}
UINT_PTR g_nextThreadTimer = 0x7FF0;

std::vector<Timer>::iterator FindTimer(HWND window, UINT_PTR id) {
    return std::find_if(Timers().begin(), Timers().end(),
                        [&](const Timer& timer) { return timer.window == window && timer.id == id; });
}

// With due 0xFFFFFFF0 and now 0x10 the difference is 0x20, so the time has passed although now is
// the smaller number.
bool Passed(DWORD due, DWORD now) { return static_cast<LONG>(now - due) >= 0; }

bool Matches(const Timer& timer, HWND filter, UINT first, UINT last) {
    // A range of 0 to 0 means no message filter.
    bool inRange = (first == 0 && last == 0) || (first <= WM_TIMER && WM_TIMER <= last);
    // A window filter also takes the timers of its children; a filter of -1 takes just those
    // without a window.
    bool forWindow = filter == nullptr || timer.window == filter || IsChild(filter, timer.window) ||
                     (filter == reinterpret_cast<HWND>(-1) && timer.window == nullptr);
    return inRange && forWindow;
}

}  // namespace

namespace qxwin {

void ResetTimers() { Timers().clear(); }

void KillWindowTimers(HWND window) {
    std::erase_if(Timers(), [window](const Timer& timer) { return timer.window == window; });
}

// The earliest due timer that matches; removing it makes it due one period after now.
bool TakeDueTimer(HWND filter, UINT first, UINT last, bool remove, MSG* message) {
    DWORD now = GetTickCount();
    auto& timers = Timers();
    auto due = timers.end();
    for (auto it = timers.begin(); it != timers.end(); ++it)
        if (Passed(it->due, now) && Matches(*it, filter, first, last) &&
            (due == timers.end() || static_cast<LONG>(it->due - due->due) < 0))
            due = it;
    if (due == timers.end()) return false;
    *message = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->procedure), now, POINT{}};
    GetCursorPos(&message->pt);
    // Counting from now drops missed periods. Without removal the timer stays due and is found
    // again by the next call.
    if (remove) due->due = now + due->elapse;
    return true;
}

bool NextTimerDue(DWORD* due) {
    auto& timers = Timers();
    if (timers.empty()) return false;
    DWORD soonest = timers.front().due;
    for (const Timer& timer : timers)
        if (static_cast<LONG>(timer.due - soonest) < 0) soonest = timer.due;
    *due = soonest;
    return true;
}

}  // namespace qxwin

// A timer of a window keeps its id, and setting the same id again replaces it. A timer
// without a window gets a new id.
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    if (window != nullptr && qxwin::LookUpOrFail(window) == nullptr) return 0;
    // The upper limit keeps a new due time within the signed half of the tick range; a longer
    // period would look already passed.
    UINT period = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    // For a timer without a window, the given id counts only if it names an existing one, which is
    // then replaced.
    UINT_PTR timerId = window != nullptr ? id : (id != 0 && FindTimer(nullptr, id) != Timers().end() ? id : g_nextThreadTimer++);
    auto existing = FindTimer(window, timerId);
    Timer timer{window, timerId, period, GetTickCount() + period, procedure};
    if (existing != Timers().end()) *existing = timer;
    else Timers().push_back(timer);
    // Id 0 of a window is answered as 1, since 0 means failure; the entry itself keeps id 0.
    return window != nullptr && timerId == 0 ? 1 : timerId;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    auto found = FindTimer(window, id);
    if (found == Timers().end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Timers().erase(found);
    return TRUE;
}
