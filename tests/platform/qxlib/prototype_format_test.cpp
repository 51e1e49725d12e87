/*
 * Builds argument records, has QXLIB_FormatPrototype write them as one line of text, and checks
 * both the text and the answered length. The answer is the full length without the terminator,
 * even when the buffer is too small.
 */
#include "platform/qxlib/qxlib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The length check holds only while the text fits in 199 characters plus the terminator, as the
// expected texts here do.
std::string Format(const char* name, const std::vector<ArgumentRecord>& arguments, const char* returnType) {
    char buffer[200];
    DWORD length = QXLIB_FormatPrototype(nullptr, buffer, sizeof buffer, name, DWORD(arguments.size()),
                                         arguments.data(), returnType);
    EXPECT_EQ(length, std::string(buffer).size());
    return buffer;
}

TEST(FormatPrototype, WritesNameArgumentsWithPassModesAndReturnsOnlyWithAReturnType) {
    // The "[]" of the second record is written after its name; the last record has no name or type
    // because it appears only as "...".
    const std::vector<ArgumentRecord> mixed = {{"copies", "integer", QXVM_PASS_BY_REFERENCE, 0, nullptr},
                                               {"title", "string", QXVM_PASS_BY_VALUE, 1, "[]"},
                                               {"limit", "long", QXVM_PASS_READ_ONLY, 0, nullptr},
                                               {"", "", QXVM_PASS_VARIABLE_LIST, 0, nullptr}};
    struct Case {
        const char* returnType;
        std::vector<ArgumentRecord> arguments;
        const char* expected;
    } cases[] = {
        {nullptr, {}, "of_close()"},
        {"", {}, "of_close()"},
        {"boolean", {}, "of_close() returns boolean"},
        {"long", mixed, "of_close(ref integer copies, string title[], readonly long limit, ...) returns long"},
        {nullptr, mixed, "of_close(ref integer copies, string title[], readonly long limit, ...)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format("of_close", c.arguments, c.returnType), c.expected);
}

TEST(FormatPrototype, ASmallBufferGetsATerminatedStartAndTheFullLengthIsAnswered) {
    const ArgumentRecord argument = {"copies", "integer", QXVM_PASS_BY_VALUE, 0, nullptr};
    // Eight bytes take seven characters and the terminator, while the answer is still 37, the
    // whole text's length.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(QXLIB_FormatPrototype(nullptr, buffer, sizeof buffer, "of_print", 1, &argument, "long"),
              std::string("of_print(integer copies) returns long").size());
    EXPECT_STREQ(buffer, "of_prin");
    // With no buffer and size 0 the call only measures: "f()" is 3.
    EXPECT_EQ(QXLIB_FormatPrototype(nullptr, nullptr, 0, "f", 0, nullptr, nullptr), 3u);
}

}  // namespace
