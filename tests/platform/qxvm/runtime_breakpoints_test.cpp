/*
 * Sets and removes a breakpoint through one call, whose last argument is 1 to set and 0 to remove
 * and whose result tells whether that window context already held it.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/runtime_breakpoints.h"

namespace {

TEST(RuntimeBreakpoints, SetAndRemovePerWindowContext) {
    WindowContextRecord one{}, two{};
    EXPECT_FALSE(QXVM_ClassOp2156(&one, 0, 0x80010002, 4, 7, 0, 0, 1));
    EXPECT_TRUE(QXVM_ClassOp2156(&one, 0, 0x80010002, 4, 7, 0, 0, 1)) << "set again";
    EXPECT_FALSE(QXVM_ClassOp2156(&two, 0, 0x80010002, 4, 7, 0, 0, 0)) << "another context holds none";
    EXPECT_TRUE(QXVM_ClassOp2156(&one, 0, 0x80010002, 4, 7, 0, 0, 0));
    EXPECT_FALSE(QXVM_ClassOp2156(&one, 0, 0x80010002, 4, 7, 0, 0, 0)) << "removed";
}

}  // namespace
