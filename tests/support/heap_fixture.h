// A context heap for one test, checked for leaks: the blocks the test leaves on it are counted
// before it is destroyed, and frees of blocks that were not live are counted from its start.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

namespace qxtest {

class HeapTest : public ::testing::Test {
protected:
    HeapTest() : heap(QXVM_HeapCreate()) { context.Heap = heap; }
    ~HeapTest() override { QXVM_HeapDestroy(heap); }

    size_t BlocksLeft() const { return qxvm::HeapBlockCount(heap); }
    size_t BadFrees() const { return qxvm::BadFreeCount() - badFreesBefore_; }

    QXVM_HEAP heap;
    ContextRecord context{};

private:
    size_t badFreesBefore_ = qxvm::BadFreeCount();
};

}  // namespace qxtest
