/*
 * Decides whether two date-time records differ in their date, time or both, giving no order
 * between them. The three entry points hand a part test to one shared template, which settles null
 * pointers first so that the tests read real records.
 */
#include "platform/qxvm/date_comparison.h"

#include <tuple>

namespace {

// A microsecond outside 0 to 999999 counts as 0, so -1 and 0 compare equal.
LONG Microseconds(const QXVM_DateTime& value) {
    return value.Microsecond >= 0 && value.Microsecond <= 999999 ? value.Microsecond : 0;
}

bool DatesDiffer(const QXVM_DateTime& a, const QXVM_DateTime& b) {
    bool noDateA = a.Year == QXVM_NO_DATE_YEAR, noDateB = b.Year == QXVM_NO_DATE_YEAR;
    if (noDateA || noDateB) return noDateA != noDateB;
    return std::tie(a.Year, a.Month, a.Day) != std::tie(b.Year, b.Month, b.Day);
}

bool TimesDiffer(const QXVM_DateTime& a, const QXVM_DateTime& b) {
    bool noTimeA = a.Hour == QXVM_NO_TIME_HOUR, noTimeB = b.Hour == QXVM_NO_TIME_HOUR;
    if (noTimeA || noTimeB) return noTimeA != noTimeB;
    // std::tuple holds copies, because std::tie could not bind the temporaries Microseconds
    // returns.
    return std::tuple(a.Hour, a.Minute, a.Second, Microseconds(a)) !=
           std::tuple(b.Hour, b.Minute, b.Second, Microseconds(b));
}

template <class Differ>
BOOL Compare(const QXVM_DateTime* a, const QXVM_DateTime* b, Differ differ) {
    // Two nulls give 0, one null gives 1.
    if (a == nullptr || b == nullptr) return a != b;
    return differ(*a, *b);
}

}  // namespace

BOOL QXVM_CompareDate(const QXVM_DateTime* a, const QXVM_DateTime* b) { return Compare(a, b, DatesDiffer); }

BOOL QXVM_CompareTime(const QXVM_DateTime* a, const QXVM_DateTime* b) { return Compare(a, b, TimesDiffer); }

BOOL QXVM_CompareDateTime(const QXVM_DateTime* a, const QXVM_DateTime* b) {
    return Compare(a, b, [](const QXVM_DateTime& x, const QXVM_DateTime& y) {
        return DatesDiffer(x, y) || TimesDiffer(x, y);
    });
}
