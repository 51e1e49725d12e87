/*
 * Picks a fixed ratio by its code and applies it in 64-bit integer arithmetic, so no intermediate
 * product overflows.
 */
#include "platform/qxvm/display_units.h"

namespace {

struct Ratio {
    int code;
    long long multiplier;
    long long divisor;
};

constexpr Ratio kRatios[] = {
    {QXVM_PIXELS_TO_UNITS_X, 9, 2},
    {QXVM_PIXELS_TO_UNITS_Y, 4, 1},
    {QXVM_UNITS_TO_PIXELS_X, 2, 9},
    {QXVM_UNITS_TO_PIXELS_Y, 1, 4},
};

// value * multiplier / divisor, halves rounded away from zero.
LONG Scale(LONG value, const Ratio& ratio) {
    // Doubling keeps half a divisor whole: 3 units across give 12, plus 9 is 21, over 18 is 1
    // pixel.
    long long scaled = 2 * static_cast<long long>(value) * ratio.multiplier;
    long long half = scaled < 0 ? -ratio.divisor : ratio.divisor;
    return static_cast<LONG>((scaled + half) / (2 * ratio.divisor));
}

}  // namespace

LONG QXVM_PixelsToUnits(LONG value, int code) {
    for (const Ratio& ratio : kRatios)
        if (ratio.code == code) return Scale(value, ratio);
    return value;
}
