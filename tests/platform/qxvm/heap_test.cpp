/*
 * Exercises the heap's bookkeeping: groups freed as a unit, resizing, ownership and large numbers
 * of blocks. The tests compare live block counts and recorded sizes with what they allocated.
 * Misuse such as a repeated free or the wrong heap doesn't crash but raises the fixture's bad-free
 * count, which the tests read to show that it was noticed.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"
#include "tests/platform/qxvm/allocation_counts.h"

#include <vector>

namespace {

using qxtest::AllocationCounts;

TEST_F(AllocationCounts, HeapGroupsFreeTheirBlocksTogether) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    QXVM_GROUP painter = QXVM_HeapNewGroup(heap);
    QXVM_GROUP report = QXVM_HeapNewGroup(heap);
    ASSERT_NE(painter, 0u);
    ASSERT_NE(painter, report);
    // Group 0 means no group, so this block survives the freeing of either one.
    void* loose = QXVM_HeapAlloc(heap, 8, 0);
    char* name = QXVM_HeapStrDup(heap, "w_main", painter);
    QXVM_HeapAlloc(heap, 220, painter);
    void* entry = QXVM_HeapAlloc(heap, 40, report);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "w_main");
    EXPECT_EQ(qxvm::HeapBlockCount(heap, painter), 2u);

    QXVM_HeapFreeGroup(heap, painter);
    // Four blocks less the painter's two leaves loose and entry.
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 2u);
    EXPECT_EQ(QXVM_HeapBlockSize(name), 0u);
    EXPECT_EQ(QXVM_HeapBlockSize(entry), 40u);
    EXPECT_EQ(QXVM_HeapAlloc(heap, 8, painter), nullptr);  // the group is gone
    QXVM_HeapFreeGroup(heap, painter);
    QXVM_HeapFree(heap, name);
    // One for freeing the group again, one for a name that went with it.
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
    // New memory carries a fill pattern, not zeros, so callers must initialise what they read.
    EXPECT_EQ(text[0], 0xCD);
    text[0] = 'a';
    auto* grown = static_cast<unsigned char*>(QXVM_HeapRealloc(heap, text, 4 + 512));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 'a');
    // Index 515 is the last byte of the 516, so the fill reaches the end of the grown part.
    EXPECT_EQ(grown[515], 0xCD);
    EXPECT_EQ(QXVM_HeapBlockSize(grown), 516u);
    EXPECT_EQ(qxvm::HeapBlockCount(heap, group), 1u);
    // One more than a 32-bit size can hold.
    const SIZE_T tooLarge = SIZE_T(1) << 32;
    EXPECT_EQ(QXVM_HeapAlloc(heap, tooLarge, group), nullptr);
    EXPECT_EQ(QXVM_HeapRealloc(heap, grown, tooLarge), nullptr);  // refused: the block stays as it was
    EXPECT_EQ(QXVM_HeapBlockSize(grown), 516u);
    EXPECT_EQ(grown[0], 'a');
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
    // The free and the reallocation through the wrong heap count once each, and the block keeps
    // its size.
    EXPECT_EQ(BadFrees(), 2u);
    EXPECT_EQ(QXVM_HeapBlockSize(block), 10u);
    QXVM_HeapDestroy(other);
    QXVM_HeapDestroy(one);  // frees the block it still holds
    EXPECT_EQ(QXVM_HeapBlockSize(block), 0u);
}

// Thousands of blocks of two heaps made and freed in turns, so that the heaps' block records
// grow, reuse the places of freed blocks and move: each block keeps its heap and size.
TEST_F(AllocationCounts, ManyBlocksMadeAndFreedInTurnsKeepTheirHeapsAndSizes) {
    QXVM_HEAP heaps[2] = {QXVM_HeapCreate(), QXVM_HeapCreate()};
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < 3000; ++i) blocks.push_back(QXVM_HeapAlloc(heaps[i % 2], 1 + i % 50, 0));
        // Runs down to index 0 without the unsigned index wrapping inside the body. Blocks freed
        // in earlier rounds are null and skipped.
        for (size_t i = blocks.size(); i-- > 0;)
            if (blocks[i] != nullptr && i % 3 == 0) {
                // Each round appends 3000 blocks, so i % 3000 recovers the loop index that chose
                // heap and size. Block 3003 was made with index 3: heap 1, size 4.
                QXVM_HeapFree(heaps[i % 3000 % 2], blocks[i]);
                blocks[i] = nullptr;
            }
    }
    size_t live[2] = {0, 0};
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i] == nullptr) continue;
        ASSERT_EQ(qxvm::HeapOf(blocks[i]), heaps[i % 3000 % 2]) << i;
        ASSERT_EQ(QXVM_HeapBlockSize(blocks[i]), 1 + i % 3000 % 50) << i;
        ++live[i % 3000 % 2];
    }
    EXPECT_EQ(qxvm::HeapBlockCount(heaps[0]), live[0]);
    EXPECT_EQ(qxvm::HeapBlockCount(heaps[1]), live[1]);
    int local = 0;
    EXPECT_EQ(qxvm::HeapOf(&local), nullptr);
    EXPECT_EQ(BadFrees(), 0u);
    // Index 1 isn't a multiple of 3, so this block is still live and belongs to heaps[1].
    QXVM_HeapFree(heaps[0], blocks[1]);  // the other heap's block
    EXPECT_EQ(BadFrees(), 1u);
    QXVM_HeapDestroy(heaps[0]);
    QXVM_HeapDestroy(heaps[1]);
    EXPECT_EQ(QXVM_HeapBlockSize(blocks[2]), 0u);
}

}  // namespace
