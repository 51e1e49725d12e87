/*
 * Serves the time calls from one shared state: an optional fixed moment and a zone offset in
 * minutes. _time64 chooses between the fixed moment and the real clock, and the calls that fill a
 * SYSTEMTIME start from its answer. Local time is made by adding the offset to the moment and
 * splitting the sum as if it were UTC.
 */
#include "platform/win32/wall_clock.h"

#include <cerrno>
#include <optional>

#include "platform/win32/headless.h"

namespace {

// The fixed moment while one is set, and the local zone's distance from UTC.
struct WallClockState {
    std::optional<__time64_t> fixed;
    int zoneMinutes = 0;
};

WallClockState& State() {
    static WallClockState state;
    return state;
}

constexpr __time64_t kLatestMoment = 32503680000;  // 3000-01-01 00:00 UTC

// std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024 and 1.
// wMilliseconds stays 0, as the clock counts whole seconds.
SYSTEMTIME SystemTimeOf(const std::tm& parts) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(parts.tm_year + 1900);
    time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    time.wDay = static_cast<WORD>(parts.tm_mday);
    time.wHour = static_cast<WORD>(parts.tm_hour);
    time.wMinute = static_cast<WORD>(parts.tm_min);
    time.wSecond = static_cast<WORD>(parts.tm_sec);
    return time;
}

std::tm UtcParts(__time64_t moment) {
    std::time_t seconds = static_cast<std::time_t>(moment);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

namespace qxwin {

void SetWallClock(int64_t secondsSince1970) { State().fixed = secondsSince1970; }
void UseRealWallClock() { State().fixed.reset(); }
void SetTimeZoneOffset(int minutesEastOfUtc) { State().zoneMinutes = minutesEastOfUtc; }

}  // namespace qxwin

extern "C" {

__time64_t _time64(__time64_t* stored) {
    const __time64_t now = State().fixed.value_or(static_cast<__time64_t>(std::time(nullptr)));
    if (stored != nullptr) *stored = now;
    return now;
}

int _localtime64_s(struct tm* parts, const __time64_t* moment) {
    if (parts == nullptr || moment == nullptr) return EINVAL;
    const __time64_t local = *moment + static_cast<__time64_t>(State().zoneMinutes) * 60;
    // Both moments are checked: with a zone of -60 minutes, moment 1800 is valid but gives local
    // -1800, which is refused.
    if (*moment < 0 || local < 0 || local >= kLatestMoment) return EINVAL;
    *parts = UtcParts(local);
    return 0;
}

void WINAPI GetSystemTime(LPSYSTEMTIME time) {
    if (time != nullptr) *time = SystemTimeOf(UtcParts(_time64(nullptr)));
}

void WINAPI GetLocalTime(LPSYSTEMTIME time) {
    if (time == nullptr) return;
    const __time64_t now = _time64(nullptr);
    std::tm parts{};
    // Where the local time is refused, the UTC parts are given instead, so the caller still gets a
    // filled structure.
    if (_localtime64_s(&parts, &now) != 0) parts = UtcParts(now);
    *time = SystemTimeOf(parts);
}

}  // extern "C"
