#include "platform/qxvm/font_value.h"
#include "tests/platform/qxvm/font_of.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using qxtest::FontOf;

bool SameBytes(const LOGFONTA& a, const LOGFONTA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Holders set in turn, more distinct values than are kept at hand and values met again after
// others: after each step every holder reads the value it was last given, byte for byte, and
// holders of equal values read one copy, holders of different values different copies.
TEST(FontValue, EachHolderReadsItsLastValueAndEqualValuesShareOneCopy) {
    struct Step {
        size_t holder;
        const char* face;
        LONG height;
        bool edit = false;  // changed through Edit (height only) rather than set whole
    };
    struct Case {
        const char* label;
        size_t holders;
        std::vector<Step> steps;
    };
    const Case kCases[] = {
        {"one value, many holders", 3, {{0, "Arial", -12}, {1, "Arial", -12}, {2, "Arial", -12}}},
        {"a holder changed leaves the others", 3, {{0, "Arial", -12}, {1, "Arial", -12}, {2, "Arial", -12}, {1, "Arial", -14, true}}},
        {"a changed holder changed back shares again", 2, {{0, "Arial", -12}, {1, "Arial", -12}, {1, "", -9, true}, {1, "", -12, true}}},
        {"more values than are kept at hand, then the first again", 7,
         {{0, "Arial", 1}, {1, "Arial", 2}, {2, "Arial", 3}, {3, "Courier", 1}, {4, "Courier", 2}, {5, "Times", 1}, {6, "Arial", 1}}},
        {"points converted to pixels, control after control", 4,
         {{0, "Arial", 8}, {0, "", -11, true}, {1, "Arial", 8}, {1, "", -11, true}, {2, "Arial", 10}, {2, "", -13, true},
          {3, "Arial", 8}, {3, "", -11, true}}},
        {"the all-zero value set", 2, {{0, "", 0}, {0, "Arial", 5}, {0, "", 0}}},
    };
    for (const Case& c : kCases) {
        std::vector<qxvm::FontValue> holders(c.holders, qxvm::FontValue{});
        std::vector<LOGFONTA> expected(c.holders, LOGFONTA{});
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.edit) {
                holders[step.holder].Edit([&](LOGFONTA& font) { font.lfHeight = step.height; });
                expected[step.holder].lfHeight = step.height;
            } else {
                holders[step.holder] = FontOf(step.face, step.height);
                expected[step.holder] = FontOf(step.face, step.height);
            }
            const std::string at = std::string(c.label) + ", step " + std::to_string(i);
            for (size_t a = 0; a < c.holders; ++a) {
                EXPECT_TRUE(SameBytes(holders[a].Get(), expected[a])) << at << ", holder " << a;
                for (size_t b = 0; b < a; ++b)
                    EXPECT_EQ(&holders[a].Get() == &holders[b].Get(), SameBytes(expected[a], expected[b]))
                        << at << ", holders " << b << " and " << a;
            }
        }
    }
}

// A value is kept byte for byte: a face name's bytes after its end tell two values apart, and a
// zeroed holder (a cleared record's) reads the all-zero font.
TEST(FontValue, ValuesAreKeptByteForByte) {
    qxvm::FontValue zeroed;
    std::memset(&zeroed, 0, sizeof zeroed);
    EXPECT_TRUE(SameBytes(zeroed, LOGFONTA{}));

    LOGFONTA clean = FontOf("Arial", -12);
    LOGFONTA trailing = clean;
    trailing.lfFaceName[sizeof trailing.lfFaceName - 1] = 'x';
    qxvm::FontValue first{}, second{};
    first = clean;
    second = trailing;
    EXPECT_TRUE(SameBytes(first, clean));
    EXPECT_TRUE(SameBytes(second, trailing));
    EXPECT_NE(&first.Get(), &second.Get());
}

}  // namespace
