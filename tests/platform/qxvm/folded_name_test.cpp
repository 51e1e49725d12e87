#include "platform/qxvm/folded_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table given names one after another answers each as lstrcmpiA would match it against the
// names before it: the first value of a name stays, names that differ only in letter case are
// one, bytes that share a hash but are not the same letter stay apart, and growing past the
// room it was reset with loses nothing.
TEST(FoldedNameTable, KeepsTheFirstValueOfEachNameAsCaseBlindComparisonMatchesIt) {
    struct Case {
        const char* label;
        size_t room;
        std::vector<std::string> names;
        std::vector<int> expected;  // for each name, the index of the first name matching it
    };
    std::vector<std::string> many;
    std::vector<int> manyExpected;
    for (int i = 0; i < 100; ++i) many.push_back("cb_" + std::to_string(i));
    for (int i = 0; i < 100; ++i) many.push_back("CB_" + std::to_string(99 - i));
    for (int i = 0; i < 200; ++i) manyExpected.push_back(i < 100 ? i : 199 - i);
    const Case kCases[] = {
        {"distinct", 4, {"a", "b", "ab", "ba"}, {0, 1, 2, 3}},
        {"letter case", 4, {"Name", "NAME", "name", "nAmE"}, {0, 0, 0, 0}},
        {"bytes sharing a hash", 4, {"a@", "a`", "[x", "{x", "A`"}, {0, 1, 2, 3, 1}},
        {"empty and prefix", 4, {"", "n", "", "N"}, {0, 1, 0, 1}},
        {"grown from no room", 0, many, manyExpected},
    };
    for (const Case& c : kCases) {
        qxvm::FoldedNameTable<int> table;
        table.Reset(c.room);
        for (size_t i = 0; i < c.names.size(); ++i) {
            const bool first = c.expected[i] == int(i);
            EXPECT_EQ(table.Find(c.names[i]) != nullptr, !first) << c.label << " " << c.names[i];
            auto [value, added] = table.Insert(c.names[i], int(i));
            EXPECT_EQ(added, first) << c.label << " " << c.names[i];
            EXPECT_EQ(value, c.expected[i]) << c.label << " " << c.names[i];
        }
        for (size_t i = 0; i < c.names.size(); ++i) {
            const int* found = table.Find(c.names[i]);
            ASSERT_NE(found, nullptr) << c.label << " " << c.names[i];
            EXPECT_EQ(*found, c.expected[i]) << c.label << " " << c.names[i];
        }
        EXPECT_EQ(table.Find("absent"), nullptr) << c.label;
    }
}

}  // namespace
