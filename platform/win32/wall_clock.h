// The wall clock of the platform: the kernel's GetLocalTime and GetSystemTime and the C
// run-time's _time64 and _localtime64_s all read one clock, which the host or a test may fix
// at a moment (qxwin::SetWallClock in headless.h) and which reads the real time otherwise.
// Local time is the clock in the time zone the host sets, UTC unless it sets another.
#pragma once

#include <ctime>

#include "platform/win32/win32_types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;  // 1 to 12
    WORD wDayOfWeek;  // 0 Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
typedef int64_t __time64_t;

extern "C" {
void WINAPI GetLocalTime(LPSYSTEMTIME time);
void WINAPI GetSystemTime(LPSYSTEMTIME time);
// Seconds since 1970-01-01 00:00 UTC, also stored through the pointer when it is not null.
__time64_t _time64(__time64_t* stored);
// The moment in the local time zone; 0, or an error number (and nothing written) for a null
// argument or a moment outside the years 1970 to 3000.
int _localtime64_s(struct tm* parts, const __time64_t* moment);
}
