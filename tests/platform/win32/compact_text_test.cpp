#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/compact_text.h"

namespace {

using qxwin::CompactText;

void ExpectHolds(const CompactText& text, std::string_view expected) {
    EXPECT_EQ(text.View(), expected);
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.empty(), expected.empty());
    EXPECT_EQ(text.c_str()[text.size()], '\0');  // the calls that copy it out rely on the NUL
    uint64_t firstEight = 0;  // what was held before past the end does not show
    std::memcpy(&firstEight, expected.data(), std::min(expected.size(), sizeof firstEight));
    EXPECT_EQ(text.FirstEight(), firstEight);
}

// Each change of text from one length to another, across the in-line limit of 15 characters.
TEST(CompactText, HoldsEachTextItIsGivenAcrossTheInLineLimit) {
    const std::string fifteen(15, 'f'), sixteen(16, 's'), longer(200, 'l');
    const struct {
        std::string first, then;
    } cases[] = {
        {"", "OK"},     {"OK", ""},          {"OK", fifteen},       {fifteen, sixteen}, {sixteen, fifteen},
        {sixteen, ""},  {longer, "label"},   {"label", longer},     {longer, sixteen},  {std::string("a\0b", 3), "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " -> " + c.then);
        CompactText text;
        ExpectHolds(text, "");
        text = c.first;
        ExpectHolds(text, c.first);
        text = c.then;
        ExpectHolds(text, c.then);
    }
}

// A text set from a part of itself: the characters are read before the old block goes.
TEST(CompactText, TakesAPartOfItsOwnText) {
    const std::string longer = "a caption longer than fifteen characters";
    const struct {
        std::string held;
        size_t from, count;
    } cases[] = {{longer, 2, 7}, {longer, 1, 30}, {"short text", 6, 4}, {"short text", 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        CompactText text;
        text = c.held;
        text = text.View().substr(c.from, c.count);
        ExpectHolds(text, c.held.substr(c.from, c.count));
    }
}

// A copy has a block of its own (changing one leaves the other); a move leaves the source empty.
TEST(CompactText, ACopyKeepsItsOwnTextAndAMoveLeavesTheSourceEmpty) {
    for (const std::string& held : {std::string("OK"), std::string(40, 'm')}) {
        CompactText from;
        from = held;
        CompactText copy(from);
        from = "changed after the copy was made";
        ExpectHolds(copy, held);
        CompactText to(std::move(copy));
        ExpectHolds(to, held);
        ExpectHolds(copy, "");
    }
}

}  // namespace
