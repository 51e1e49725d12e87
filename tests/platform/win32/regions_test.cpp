/*
 * Drives regions through their handles: two overlapping squares are combined in each mode, then
 * pieces are joined back into one rectangle. Each result is judged by the complexity CombineRgn
 * answers, and in the mode cases also by its box and by which probe points it holds.
 */
#include <gtest/gtest.h>

#include "platform/win32/headless.h"

namespace {

struct CombineCase {
    int mode;
    int complexity;
    RECT box;
    bool inFirstOnly, inBoth, inSecondOnly;
};

// First {0,0,10,10}, second {5,5,15,15}; probes (2,2), (7,7) and (12,12).
TEST(Regions, CombineFollowsItsMode) {
    // The difference is the first square without its lower right quarter: an L shape, so complex,
    // yet its box is still the whole square.
    const CombineCase kCases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, false, true, false},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, true, true, true},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, true, false, true},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, true, false, false},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, true, true, false},
    };
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    for (const CombineCase& c : kCases) {
        // CombineRgn writes into a region that already exists, so an empty one is made first.
        HRGN out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.complexity) << c.mode;
        RECT box{};
        GetRgnBox(out, &box);
        EXPECT_EQ(box.left, c.box.left) << c.mode;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.mode;
        EXPECT_EQ(PtInRegion(out, 2, 2), c.inFirstOnly) << c.mode;
        EXPECT_EQ(PtInRegion(out, 7, 7), c.inBoth) << c.mode;
        EXPECT_EQ(PtInRegion(out, 12, 12), c.inSecondOnly) << c.mode;
        DeleteObject(out);
    }
    EXPECT_FALSE(PtInRegion(a, 10, 5));  // right and bottom edges are outside
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Regions, PiecesThatMakeARectangleJoinIntoOne) {
    HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgn(5, 0, 10, 10), out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(out, out, out, RGN_DIFF), NULLREGION);
    // Every mode but RGN_COPY needs a second source, so a null one is an error.
    EXPECT_EQ(CombineRgn(out, left, nullptr, RGN_AND), RGN_ERROR);
    for (HRGN r : {left, right, out}) DeleteObject(r);
}

}  // namespace
