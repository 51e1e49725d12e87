#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/win32/region.h"

namespace {

using qxwin::Region;

// A region made of a few rectangles on a small grid, so that the cases cover empty, single,
// nested, touching, overlapping and disjoint regions.
Region RandomRegion(std::mt19937& random) {
    std::uniform_int_distribution<LONG> coordinate(0, 12), count(0, 3);
    Region region;
    for (int i = count(random); i > 0; --i) {
        LONG x = coordinate(random), y = coordinate(random);
        RECT rect{x, y, x + coordinate(random) / 2 + 1, y + coordinate(random) / 2 + 1};
        region = Region::Combine(region, Region(rect), RGN_OR);
    }
    return region;
}

bool Selected(bool inA, bool inB, int mode) {
    switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    default: return inA;
    }
}

// Every combination holds exactly the pixels its mode selects, in the one canonical form:
// building the same pixels row by row from single pixels gives an equal region.
TEST(Region, CombinationsHoldThePixelsTheModeSelectsInCanonicalForm) {
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        Region a = RandomRegion(random), b = round % 5 == 0 ? Region() : RandomRegion(random);
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
            Region combined = Region::Combine(a, b, mode);
            Region expected;
            for (LONG y = 0; y < 20; ++y)
                for (LONG x = 0; x < 20; ++x) {
                    ASSERT_EQ(combined.Contains(x, y), Selected(a.Contains(x, y), b.Contains(x, y), mode))
                        << "round " << round << " mode " << mode << " at " << x << "," << y;
                    if (combined.Contains(x, y)) expected = Region::Combine(expected, Region(RECT{x, y, x + 1, y + 1}), RGN_OR);
                }
            ASSERT_TRUE(combined == expected) << "round " << round << " mode " << mode;
        }
    }
}

// A region includes another exactly when nothing of the other is left outside it: for random
// pairs, and for parts of a region (taken out of it, so that most are inside).
TEST(Region, IncludesAnotherExactlyWhenNothingOfItIsLeftOutside) {
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        Region a = RandomRegion(random), other = RandomRegion(random);
        Region b = round % 2 == 0 ? other : Region::Combine(a, other, round % 4 == 1 ? RGN_AND : RGN_DIFF);
        ASSERT_EQ(a.Includes(b), Region::Combine(b, a, RGN_DIFF).Empty()) << "round " << round;
    }
}

// Two regions compare equal exactly when they hold the same pixels, whatever they were made
// from (single rectangles, combinations, empty ones).
TEST(Region, EqualExactlyWhenTheyHoldTheSamePixels) {
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        Region a = RandomRegion(random), b = round % 3 == 0 ? Region::Combine(a, RandomRegion(random), RGN_OR) : RandomRegion(random);
        ASSERT_EQ(a == b, Region::Combine(a, b, RGN_XOR).Empty()) << "round " << round;
    }
}

// A frame holds the pixels of the outer rectangle outside the inner one, in canonical form,
// whether the inner one lies strictly inside, touches an edge, reaches outside or is empty.
TEST(Region, AFrameIsTheOuterRectangleWithoutTheInnerOne) {
    std::mt19937 random(13);
    std::uniform_int_distribution<LONG> coordinate(0, 12);
    for (int round = 0; round < 2000; ++round) {
        const LONG x = coordinate(random), y = coordinate(random);
        const RECT outer{x, y, x + coordinate(random), y + coordinate(random)};
        const LONG ix = coordinate(random), iy = coordinate(random);
        const RECT inner{ix, iy, ix + coordinate(random) / 2, iy + coordinate(random) / 2};
        ASSERT_TRUE(Region::Frame(outer, inner) == Region::Combine(Region(outer), Region(inner), RGN_DIFF)) << "round " << round;
    }
}

// One rectangle without another holds the pixels of the first outside the second, in the
// canonical form that building them pixel by pixel gives: the second inside, across one or
// two sides, over a corner, through the middle, covering all of it or missing it.
TEST(Region, ARectangleWithoutAnotherHoldsItsPixelsOutsideTheOtherInCanonicalForm) {
    const RECT whole{2, 2, 10, 8};
    const RECT kCases[] = {{4, 4, 6, 6},  {0, 4, 4, 6},  {4, 0, 6, 4},  {8, 4, 12, 6}, {4, 6, 6, 12}, {0, 0, 4, 4},
                           {8, 6, 12, 12}, {0, 4, 12, 6}, {4, 0, 6, 12}, {0, 0, 12, 5}, {5, 0, 12, 12}, {0, 0, 12, 12},
                           {2, 2, 10, 8}, {12, 0, 14, 4}, {2, 2, 10, 3}, {2, 7, 10, 8}, {2, 2, 3, 8}};
    for (const RECT& part : kCases) {
        const Region left = Region::Combine(Region(whole), Region(part), RGN_DIFF);
        Region expected;
        for (LONG y = 0; y < 14; ++y)
            for (LONG x = 0; x < 14; ++x) {
                const bool kept = x >= whole.left && x < whole.right && y >= whole.top && y < whole.bottom &&
                                  !(x >= part.left && x < part.right && y >= part.top && y < part.bottom);
                ASSERT_EQ(left.Contains(x, y), kept) << part.left << "," << part.top << " at " << x << "," << y;
                if (kept) expected = Region::Combine(expected, Region(RECT{x, y, x + 1, y + 1}), RGN_OR);
            }
        EXPECT_TRUE(left == expected) << part.left << "," << part.top << "," << part.right << "," << part.bottom;
    }
}

// The union of many rectangles at once holds the same pixels, in the same form, as joining
// them one by one; empty rectangles add nothing.
TEST(Region, UnionOfManyRectanglesEqualsJoiningThemOneByOne) {
    std::mt19937 random(11);
    std::uniform_int_distribution<LONG> coordinate(0, 30), count(0, 40);
    for (int round = 0; round < 200; ++round) {
        std::vector<RECT> rects;
        Region joined;
        for (int i = count(random); i > 0; --i) {
            LONG x = coordinate(random), y = coordinate(random);
            RECT rect{x, y, x + coordinate(random) / 3, y + coordinate(random) / 3};
            rects.push_back(rect);
            joined = Region::Combine(joined, Region(rect), RGN_OR);
        }
        ASSERT_TRUE(Region::Union(rects) == joined) << "round " << round;
    }
}

// Bounds is the smallest box of the pixels; an offset copy holds the same pixels moved and
// leaves the region it came from (whose rectangles copies share) as it was.
TEST(Region, OffsetCopiesMoveThePixelsAndBoundsHoldThemTightly) {
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        const Region region = RandomRegion(random);
        std::vector<bool> before;
        for (LONG y = 0; y < 20; ++y)
            for (LONG x = 0; x < 20; ++x) before.push_back(region.Contains(x, y));
        const LONG dx = round % 7 - 3, dy = round % 5 - 2;
        const Region copy = region, moved = copy.Offset(dx, dy);
        RECT box{20, 20, -1, -1};
        for (LONG y = 0; y < 20; ++y)
            for (LONG x = 0; x < 20; ++x) {
                const bool in = before[static_cast<size_t>(y * 20 + x)];
                ASSERT_EQ(region.Contains(x, y), in) << "round " << round << " at " << x << "," << y;
                ASSERT_EQ(moved.Contains(x + dx, y + dy), in) << "round " << round << " at " << x << "," << y;
                if (in) box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
            }
        const RECT bounds = region.Bounds();
        if (region.Empty()) continue;
        EXPECT_EQ(bounds.left, box.left) << "round " << round;
        EXPECT_EQ(bounds.top, box.top) << "round " << round;
        EXPECT_EQ(bounds.right, box.right) << "round " << round;
        EXPECT_EQ(bounds.bottom, box.bottom) << "round " << round;
    }
}

// One region moved again and again, by one offset and by others, with another region of the
// same bounds moved between, is each time that region moved by that offset.
TEST(Region, EachOffsetMovesItsOwnRegionByItsOwnOffset) {
    const Region ell = Region::Combine(Region(RECT{0, 0, 4, 2}), Region(RECT{0, 2, 2, 4}), RGN_OR);
    const Region tee = Region::Combine(Region(RECT{0, 0, 4, 2}), Region(RECT{1, 2, 3, 4}), RGN_OR);
    struct Case {
        const Region* region;
        LONG dx, dy;
    };
    const Case cases[] = {{&ell, 1, 2}, {&ell, 1, 2}, {&ell, 3, -4}, {&tee, 3, -4}, {&ell, 3, -4}, {&ell, 1, 2}, {&tee, 1, 2}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Region moved = c.region->Offset(c.dx, c.dy);
        const RECT from = c.region->Bounds(), to = moved.Bounds();
        EXPECT_TRUE(to.left == from.left + c.dx && to.top == from.top + c.dy && to.right == from.right + c.dx &&
                    to.bottom == from.bottom + c.dy)
            << "case " << i;
        for (LONG y = -1; y < 5; ++y)
            for (LONG x = -1; x < 5; ++x)
                ASSERT_EQ(moved.Contains(x + c.dx, y + c.dy), c.region->Contains(x, y)) << "case " << i << " at " << x << "," << y;
    }
}

}  // namespace
