/*
 * Checks the allocator's bookkeeping: QXVM_New and QXVM_Delete move the live count up and down,
 * and frees of wrong pointers are counted apart from it.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"
#include "tests/platform/qxvm/allocation_counts.h"

namespace {

using qxtest::AllocationCounts;

TEST_F(AllocationCounts, CountsLiveBlocksAndCatchesDoubleAndForeignFrees) {
    void* a = QXVM_New(16);
    void* b = QXVM_New(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Live(), 2u);
    QXVM_Delete(a);
    QXVM_Delete(nullptr);
    EXPECT_EQ(BadFrees(), 0u);
    // The second free of a must leave the live count alone.
    QXVM_Delete(a);
    int onTheStack = 0;
    QXVM_Delete(&onTheStack);
    EXPECT_EQ(BadFrees(), 2u);
    EXPECT_EQ(Live(), 1u);
    QXVM_Delete(b);
    EXPECT_EQ(Live(), 0u);
}

}  // namespace
