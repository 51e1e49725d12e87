// Timers on the virtual clock: a due timer gives one WM_TIMER when the queue is otherwise
// idle, however far the clock has passed its due time, and is then due again one period later.
#pragma once

#include "platform/win32/window_manager.h"

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

typedef void(CALLBACK* TIMERPROC)(HWND window, UINT message, UINT_PTR id, DWORD time);

extern "C" {
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL WINAPI KillTimer(HWND window, UINT_PTR id);
}
