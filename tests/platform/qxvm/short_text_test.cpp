#include "platform/qxvm/short_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// Texts on both sides of the longest one kept in place: each reads back whole, ends in a zero,
// and stays itself through copies, moves and assignments (from texts of the other kind too, and
// from a view of its own bytes), while what it was copied to or moved from goes its own way.
TEST(ShortText, KeepsEachTextWholeThroughCopiesMovesAndAssignments) {
    const std::string kTexts[] = {"", "x", "cb_1", std::string(14, 'a'), std::string(15, 'b'), std::string(16, 'c'),
                                  std::string(40, 'd'), std::string(300, 'e')};
    for (const std::string& text : kTexts) {
        for (const std::string& other : kTexts) {
            qxvm::ShortText made(text);
            EXPECT_EQ(made.view(), text);
            EXPECT_EQ(made.size(), text.size());
            EXPECT_EQ(made.empty(), text.empty());
            EXPECT_EQ(std::strlen(made.c_str()), text.size()) << text;

            qxvm::ShortText copy(made);
            copy = other;
            EXPECT_EQ(made, text) << text << " / " << other;
            EXPECT_EQ(copy, other) << text << " / " << other;

            qxvm::ShortText moved(std::move(copy));
            EXPECT_EQ(moved, other);
            EXPECT_TRUE(copy.empty());  // a text moved from is left empty
            copy = made;
            moved = std::move(copy);
            EXPECT_EQ(moved, text) << text << " / " << other;

            qxvm::ShortText tail(other);
            tail = tail.view().substr(tail.size() / 2);  // a view of its own bytes
            EXPECT_EQ(tail, other.substr(other.size() / 2));
            EXPECT_EQ(qxvm::ShortText(text) <=> qxvm::ShortText(other), text <=> other) << text << " / " << other;
        }
    }
}

}  // namespace
