#include <gtest/gtest.h>

#include <vector>

#include "platform/qxvm/qxvm.h"
#include "tests/platform/qxvm/allocation_counts.h"

namespace {

using qxtest::AllocationCounts;

TEST_F(AllocationCounts, HeapGroupsFreeTheirBlocksTogether) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    QXVM_GROUP painter = QXVM_HeapNewGroup(heap);
    QXVM_GROUP report = QXVM_HeapNewGroup(heap);
    ASSERT_NE(painter, 0u);
    ASSERT_NE(painter, report);
    void* loose = QXVM_HeapAlloc(heap, 8, 0);
    char* name = QXVM_HeapStrDup(heap, "w_main", painter);
    QXVM_HeapAlloc(heap, 220, painter);
    void* entry = QXVM_HeapAlloc(heap, 40, report);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "w_main");
    EXPECT_EQ(qxvm::HeapBlockCount(heap, painter), 2u);

    QXVM_HeapFreeGroup(heap, painter);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 2u);
    EXPECT_EQ(QXVM_HeapBlockSize(name), 0u);
    EXPECT_EQ(QXVM_HeapBlockSize(entry), 40u);
    EXPECT_EQ(QXVM_HeapAlloc(heap, 8, painter), nullptr);  // the group is gone
    QXVM_HeapFreeGroup(heap, painter);
    QXVM_HeapFree(heap, name);
    EXPECT_EQ(BadFrees(), 2u);

    QXVM_HeapFree(heap, loose);
    QXVM_HeapFree(heap, entry);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    QXVM_HeapDestroy(heap);
}

TEST_F(AllocationCounts, HeapBlocksAreNotClearedAndGrowInTheirGroup) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    QXVM_GROUP group = QXVM_HeapNewGroup(heap);
    auto* text = static_cast<unsigned char*>(QXVM_HeapAlloc(heap, 4, group));
    EXPECT_EQ(text[0], 0xCD);
    text[0] = 'a';
    auto* grown = static_cast<unsigned char*>(QXVM_HeapRealloc(heap, text, 4 + 512));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 'a');
    EXPECT_EQ(grown[515], 0xCD);
    EXPECT_EQ(QXVM_HeapBlockSize(grown), 516u);
    EXPECT_EQ(qxvm::HeapBlockCount(heap, group), 1u);
    EXPECT_EQ(QXVM_HeapStrDup(heap, nullptr, 0), nullptr);
    QXVM_HeapFreeGroup(heap, group);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    EXPECT_EQ(BadFrees(), 0u);
    QXVM_HeapDestroy(heap);
}

TEST_F(AllocationCounts, AHeapFreesOnlyItsOwnBlocks) {
    QXVM_HEAP one = QXVM_HeapCreate();
    QXVM_HEAP other = QXVM_HeapCreate();
    void* block = QXVM_HeapAlloc(one, 10, 0);
    QXVM_HeapFree(other, block);
    EXPECT_EQ(QXVM_HeapRealloc(other, block, 20), nullptr);
    EXPECT_EQ(BadFrees(), 2u);
    EXPECT_EQ(QXVM_HeapBlockSize(block), 10u);
    QXVM_HeapDestroy(other);
    QXVM_HeapDestroy(one);  // frees the block it still holds
    EXPECT_EQ(QXVM_HeapBlockSize(block), 0u);
}

// Blocks given and taken back in any order: each live one keeps its size and its heap, each
// one taken back is unknown (its free is reported), through growing and shrinking.
TEST_F(AllocationCounts, AHeapKnowsEachOfManyBlocksAsTheyComeAndGo) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    std::vector<void*> blocks;
    for (SIZE_T i = 0; i < 3000; ++i) blocks.push_back(QXVM_HeapAlloc(heap, i % 50 + 1, 0));
    auto live = [](size_t i) { return i % 3 != 0 && i % 7 != 0; };
    for (size_t i = 0; i < blocks.size(); ++i)
        if (i % 3 == 0) QXVM_HeapFree(heap, blocks[i]);
    for (size_t i = blocks.size(); i-- > 0;)
        if (i % 7 == 0 && i % 3 != 0) QXVM_HeapFree(heap, blocks[i]);
    size_t wrong = 0, count = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        wrong += QXVM_HeapBlockSize(blocks[i]) != (live(i) ? i % 50 + 1 : 0);
        wrong += qxvm::HeapOf(blocks[i]) != (live(i) ? heap : nullptr);
        count += live(i);
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), count);
    int onStack = 0;
    EXPECT_EQ(qxvm::HeapOf(&onStack), nullptr);
    EXPECT_EQ(BadFrees(), 0u);
    QXVM_HeapFree(heap, blocks[0]);
    EXPECT_EQ(BadFrees(), 1u);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (live(i)) QXVM_HeapFree(heap, blocks[i]);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    EXPECT_EQ(QXVM_HeapBlockSize(blocks[1]), 0u);
    QXVM_HeapDestroy(heap);
}

}  // namespace
