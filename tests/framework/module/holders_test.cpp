/*
 * Checks the string holder over its reference-counted string object: making, reading, copying,
 * appending and assigning. Append and Assign change the holder they are called on and also hand
 * the result to an out holder, so the tests look at both. The last test compares block counts
 * around a scope to show that nothing stays allocated.
 */
#include <gtest/gtest.h>

#include "framework/module/qx_string.h"

namespace {

TEST(QxString, MakesAndReadsText) {
    CQX_String empty;
    EXPECT_EQ(empty.GetText(), nullptr);
    CQX_String name("w_main");
    EXPECT_STREQ(name.GetText(), "w_main");
    CQX_String copy(name);
    EXPECT_EQ(copy.Object(), name.Object());
}

TEST(QxString, AppendJoinsOrTakesTheOther) {
    CQX_String out;
    CQX_String first("on ");
    CQX_String second("open");
    first.Append(out, second);
    EXPECT_STREQ(first.GetText(), "on open");
    EXPECT_STREQ(out.GetText(), "on open");
    EXPECT_EQ(out.Object(), first.Object());

    CQX_String empty;
    empty.Append(out, second);
    EXPECT_EQ(empty.Object(), second.Object());  // an empty holder takes the other's object
    EXPECT_STREQ(out.GetText(), "open");

    CQX_String nothing;
    CQX_String text("x");
    text.Append(out, nothing);  // the concatenation cannot be made: the holder becomes empty
    EXPECT_EQ(text.GetText(), nullptr);
    EXPECT_EQ(out.GetText(), nullptr);
}

TEST(QxString, AssignReplacesTheText) {
    CQX_String out;
    CQX_String held("old");
    IQXVM_String* old = held.Object();
    // The test's own reference keeps the old object alive through Assign. Had the holder kept its
    // reference, the Release below would return 1 instead of 0.
    old->AddRef();
    held.Assign(out, "new");
    EXPECT_STREQ(held.GetText(), "new");
    EXPECT_STREQ(out.GetText(), "new");
    EXPECT_EQ(old->Release(), 0u);  // the holder released its old object
}

TEST(QxString, HoldersLeaveNoStringObjectBehind) {
    size_t before = qxvm::LiveBlockCount();
    {
        CQX_String a("a"), b("b"), out;
        a.Append(out, b);
        a.Assign(out, "c");
        CQX_String copy = out;
    }
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
}

}  // namespace
