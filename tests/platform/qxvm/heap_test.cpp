#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Heap, BlocksAreCountedFreedOnceAndReleasedWithTheHeap) {
    size_t before = qxvm::LiveBlockCount();
    QXVM_HEAP heap = QXVM_HeapCreate();
    void* block = QXVM_HeapAlloc(heap, 16, 0);
    char* copy = QXVM_HeapStrDup(heap, "text", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(copy, "text");
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 2u);

    QXVM_HeapFree(heap, block);
    QXVM_HeapFree(heap, block);    // a second free of the same block is refused
    QXVM_HeapFree(heap, nullptr);
    int foreign = 0;
    QXVM_HeapFree(heap, &foreign);  // so is a block that the heap did not give
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 1u);

    QXVM_HeapDestroy(heap);  // frees the copy still on it
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
}

TEST(Heap, NullHeapGivesNothing) {
    EXPECT_EQ(QXVM_HeapAlloc(nullptr, 8, 0), nullptr);
    EXPECT_EQ(QXVM_HeapStrDup(nullptr, "x", 0), nullptr);
    QXVM_HeapFree(nullptr, nullptr);
    QXVM_HeapDestroy(nullptr);
}
