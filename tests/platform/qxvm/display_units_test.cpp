/*
 * Checks pixel and unit conversion in both directions, and the wheel scroll setting with its
 * default.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"

namespace {

TEST(DisplayUnits, ConvertWithAFixedRatioAndRoundTripExactly) {
    struct Case {
        LONG pixels;
        LONG unitsAcross;
        LONG unitsDown;
    };
    // A pixel is 4.5 units across and 4 down. Halves round away from zero: 3 gives 13.5, so 14,
    // and -3 gives -14.
    const Case cases[] = {{0, 0, 0}, {1, 5, 4}, {2, 9, 8}, {3, 14, 12}, {100, 450, 400}, {-3, -14, -12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(QXVM_PixelsToUnits(c.pixels, QXVM_PIXELS_TO_UNITS_X), c.unitsAcross);
        EXPECT_EQ(QXVM_PixelsToUnits(c.pixels, QXVM_PIXELS_TO_UNITS_Y), c.unitsDown);
    }
    for (LONG pixels = -500; pixels <= 500; ++pixels) {
        ASSERT_EQ(QXVM_PixelsToUnits(QXVM_PixelsToUnits(pixels, 1), 3), pixels);
        ASSERT_EQ(QXVM_PixelsToUnits(QXVM_PixelsToUnits(pixels, 2), 4), pixels);
    }
    EXPECT_EQ(QXVM_PixelsToUnits(450, QXVM_UNITS_TO_PIXELS_X), 100);
    // A mode of 0 returns the value unchanged.
    EXPECT_EQ(QXVM_PixelsToUnits(7, 0), 7);
}

TEST(InputSettings, WheelScrollLinesDefaultToThree) {
    EXPECT_EQ(QXVM_GetWheelScrollLines(), 3u);
    qxvm::SetWheelScrollLines(5);
    EXPECT_EQ(QXVM_GetWheelScrollLines(), 5u);
    // The setting outlives the test, so the default is put back for later ones.
    qxvm::SetWheelScrollLines(3);
}

}  // namespace
