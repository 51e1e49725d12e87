#include "platform/qxvm/source_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<WORD> Words(const qxvm::SourceOrder& order) { return {order.begin(), order.end()}; }

// A class is noted once, where its first text came, whatever its word (a group's words count up
// from 0x8000; lower words, if any, must not meet them); a cleared order notes afresh, and a copy
// keeps what was noted.
TEST(SourceOrder, NotesEachClassOnceInTheOrderItsFirstTextCame) {
    qxvm::SourceOrder order;
    const std::vector<WORD> handed = {0x8002, 0x8000, 0x8002, 0x0002, 0x8001, 0x0002, 0x8000, 0xFFFE};
    std::vector<bool> added;
    for (WORD word : handed) added.push_back(order.Add(word));
    EXPECT_EQ(added, (std::vector<bool>{true, true, false, true, true, false, false, true}));
    EXPECT_EQ(Words(order), (std::vector<WORD>{0x8002, 0x8000, 0x0002, 0x8001, 0xFFFE}));

    qxvm::SourceOrder kept = order;
    order.Clear();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(order.Add(0x8000));
    EXPECT_EQ(Words(order), (std::vector<WORD>{0x8000}));
    EXPECT_FALSE(kept.Add(0x8001));
    EXPECT_TRUE(kept.Add(0x8003));
    EXPECT_EQ(kept.size(), 6u);
}

}  // namespace
