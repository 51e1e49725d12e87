#include <gtest/gtest.h>

#include "platform/qxvm/heap_fields.h"
#include "platform/qxvm/qxvm.h"
#include "tests/platform/qxvm/allocation_counts.h"

namespace {

using qxtest::AllocationCounts;

struct TwoLists {
    char* names;
    LONG* stops;
    DWORD notABlock;
};
using TwoListBlocks = QXVM_HeapFields<&TwoLists::names, &TwoLists::stops>;

// Free gives every named block back to the heap and clears its field; Forget only clears, so
// the blocks stay with the record that took them over; neither touches other fields.
TEST_F(AllocationCounts, HeapFieldsFreeOrForgetEveryNamedBlock) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    TwoLists record{QXVM_HeapStrDup(heap, "a\tb", 0), static_cast<LONG*>(QXVM_HeapAlloc(heap, 8, 0)), 7};
    TwoLists taker = record;
    TwoListBlocks::Forget(&record);
    EXPECT_EQ(record.names, nullptr);
    EXPECT_EQ(record.stops, nullptr);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 2u);

    TwoListBlocks::Free(heap, &taker);
    EXPECT_EQ(taker.names, nullptr);
    EXPECT_EQ(taker.stops, nullptr);
    EXPECT_EQ(taker.notABlock, 7u);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    TwoListBlocks::Free(heap, &taker);  // cleared fields are not freed twice
    TwoListBlocks::Free(heap, nullptr);
    TwoListBlocks::Forget(nullptr);
    EXPECT_EQ(BadFrees(), 0u);
    QXVM_HeapDestroy(heap);
}

}  // namespace
