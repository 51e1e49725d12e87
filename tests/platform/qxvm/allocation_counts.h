// Counts a test's live blocks and the bad frees it caused.
#pragma once

#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"

namespace qxtest {

class AllocationCounts : public ::testing::Test {
protected:
    size_t BadFrees() const { return qxvm::BadFreeCount() - badFreesBefore_; }
    size_t Live() const { return qxvm::LiveBlockCount() - liveBefore_; }

private:
    size_t liveBefore_ = qxvm::LiveBlockCount();
    size_t badFreesBefore_ = qxvm::BadFreeCount();
};

}  // namespace qxtest
