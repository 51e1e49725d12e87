#include "platform/qxvm/shared_gdi_handles.h"
#include "tests/platform/qxvm/font_of.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using qxtest::FontOf;

// Takes and releases in a row, fonts and brushes mixed: every take gives a live handle of its
// value, equal values the same handle while one of them is held, and a value taken again after
// its last hold was let go a live handle (never the one deleted).
TEST(SharedGdiHandles, EachTakeGivesALiveHandleOfItsValue) {
    struct Step {
        char kind;      // 'f' font, 'b' brush, '-' release of the hold the step at `of` took
        LONG value;     // font height or brush colour
        size_t of = 0;  // release: the step whose hold goes
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
    };
    const Case kCases[] = {
        {"one font twice", {{'f', 12}, {'f', 12}}},
        {"fonts and brushes in turn", {{'f', 12}, {'b', 0xFF}, {'f', 12}, {'b', 0xFF}, {'f', 14}, {'f', 12}}},
        {"a font taken again after its last release", {{'f', 12}, {'-', 0, 0}, {'f', 12}, {'f', 12}}},
        {"a brush taken again after its last release, a font between",
         {{'b', 0x10}, {'f', 9}, {'-', 0, 0}, {'b', 0x10}, {'-', 0, 1}, {'f', 9}}},
        {"one of two holds let go", {{'b', 7}, {'b', 7}, {'-', 0, 0}, {'b', 7}}},
        {"more values than come back at once",
         {{'b', 1}, {'b', 2}, {'b', 3}, {'f', 4}, {'b', 5}, {'f', 6}, {'b', 1}, {'f', 4}, {'-', 0, 1}, {'b', 2}, {'b', 3}}},
    };
    for (const Case& c : kCases) {
        std::vector<HGDIOBJ> taken(c.steps.size());
        std::vector<bool> held(c.steps.size(), false);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const std::string at = std::string(c.label) + ", step " + std::to_string(i);
            if (step.kind == '-') {
                qxvm::ReleaseShared(taken[step.of]);
                held[step.of] = false;
                continue;
            }
            if (step.kind == 'f') {
                taken[i] = qxvm::TakeSharedFont(FontOf("Arial", step.value));
                LOGFONTA read{};
                ASSERT_EQ(GetObjectA(taken[i], sizeof read, &read), int(sizeof read)) << at;
                EXPECT_EQ(read.lfHeight, step.value) << at;
            } else {
                taken[i] = qxvm::TakeSharedBrush(COLORREF(step.value));
                LOGBRUSH read{};
                ASSERT_EQ(GetObjectA(taken[i], sizeof read, &read), int(sizeof read)) << at;
                EXPECT_EQ(read.lbColor, COLORREF(step.value)) << at;
            }
            held[i] = true;
            for (size_t j = 0; j < i; ++j) {
                if (held[j] && c.steps[j].kind == step.kind && c.steps[j].value == step.value) {
                    EXPECT_EQ(taken[i], taken[j]) << at << " against step " << j;
                }
            }
        }
        for (size_t i = 0; i < c.steps.size(); ++i)
            if (held[i]) qxvm::ReleaseShared(taken[i]);
    }
}

}  // namespace
