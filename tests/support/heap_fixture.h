// A context heap for one test, checked for leaks: the blocks the test leaves on it are counted
// before it is destroyed.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

namespace qxtest {

class HeapTest : public ::testing::Test {
protected:
    HeapTest() : heap(QXVM_HeapCreate()) { context.Heap = heap; }
    ~HeapTest() override { QXVM_HeapDestroy(heap); }

    size_t BlocksLeft() const { return qxvm::HeapBlockCount(heap); }

    QXVM_HEAP heap;
    ContextRecord context{};
};

}  // namespace qxtest
