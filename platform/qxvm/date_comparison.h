// Comparison of date-time records by part: the date (year, month, day), the time (hour, minute,
// second and microsecond) or both. A record without a date (year QXVM_NO_DATE_YEAR) equals
// another without one whatever its other date fields hold, and one without a time (hour
// QXVM_NO_TIME_HOUR) equals another without one.
#pragma once

#include "platform/qxvm/display_format.h"

constexpr WORD QXVM_NO_DATE_YEAR = 0x8001;
constexpr BYTE QXVM_NO_TIME_HOUR = 0xFF;

extern "C" {
// Nonzero when the two differ in that part; a null record differs from every record but null.
BOOL QXVM_CompareDate(const QXVM_DateTime* a, const QXVM_DateTime* b);
BOOL QXVM_CompareTime(const QXVM_DateTime* a, const QXVM_DateTime* b);
BOOL QXVM_CompareDateTime(const QXVM_DateTime* a, const QXVM_DateTime* b);
}
