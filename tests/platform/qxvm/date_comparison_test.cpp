/*
 * Checks which fields the date, time and combined comparisons look at. Each row names a pair of
 * values and says whether the date part and the time part should differ; the loop reduces the
 * results to zero or nonzero, so the sign of an ordering isn't tested here.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

namespace {

// Arguments run from year to second, but the aggregate starts with the microsecond and ends with a
// field left at 0. The year counts from 1900 and the month from 0, so 126, 11 is December 2026.
QXVM_DateTime At(WORD year, BYTE month, BYTE day, BYTE hour, BYTE minute, BYTE second, LONG microsecond = -1) {
    return {microsecond, year, month, day, hour, minute, second, 0};
}

constexpr WORD kNoDate = QXVM_NO_DATE_YEAR;
constexpr BYTE kNoTime = QXVM_NO_TIME_HOUR;

TEST(DateComparison, EachPartComparesOnlyItsFields) {
    struct Case {
        const char* what;
        QXVM_DateTime a, b;
        bool dateDiffers, timeDiffers;
    };
    const Case cases[] = {
        {"same", At(126, 11, 19, 8, 30, 0), At(126, 11, 19, 8, 30, 0), false, false},
        {"other day", At(126, 11, 19, 8, 30, 0), At(126, 11, 20, 8, 30, 0), true, false},
        {"other month", At(126, 0, 19, 8, 30, 0), At(126, 1, 19, 8, 30, 0), true, false},
        {"other year", At(125, 11, 19, 8, 30, 0), At(126, 11, 19, 8, 30, 0), true, false},
        {"other second", At(126, 11, 19, 8, 30, 0), At(126, 11, 19, 8, 30, 1), false, true},
        {"other microsecond", At(126, 11, 19, 8, 30, 0, 5), At(126, 11, 19, 8, 30, 0, 6), false, true},
        {"-1 microseconds count as 0", At(126, 11, 19, 8, 30, 0, -1), At(126, 11, 19, 8, 30, 0, 0), false, false},
        {"no dates are equal", At(kNoDate, 3, 4, 8, 0, 0), At(kNoDate, 0, 1, 8, 0, 0), false, false},
        {"no date and a date", At(kNoDate, 0, 1, 8, 0, 0), At(0, 0, 1, 8, 0, 0), true, false},
        {"no times are equal", At(126, 0, 1, kNoTime, 5, 6), At(126, 0, 1, kNoTime, 0, 0), false, false},
        {"no time and a time", At(126, 0, 1, kNoTime, 0, 0), At(126, 0, 1, 0, 0, 0), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QXVM_CompareDate(&c.a, &c.b) != 0, c.dateDiffers);
        EXPECT_EQ(QXVM_CompareTime(&c.a, &c.b) != 0, c.timeDiffers);
        // The combined comparison must differ as soon as either part does, and in both argument
        // orders.
        EXPECT_EQ(QXVM_CompareDateTime(&c.a, &c.b) != 0, c.dateDiffers || c.timeDiffers);
        EXPECT_EQ(QXVM_CompareDateTime(&c.b, &c.a) != 0, c.dateDiffers || c.timeDiffers);
    }
    QXVM_DateTime value = At(126, 0, 1, 0, 0, 0);
    // A null operand differs from a real value, while two nulls compare equal.
    EXPECT_NE(QXVM_CompareDate(&value, nullptr), 0);
    EXPECT_EQ(QXVM_CompareTime(nullptr, nullptr), 0);
}

}  // namespace
