/*
 * Checks the call text that QXWS_MakeCallTemplate makes from a routine prototype, and what it
 * leaves in its output when it fails. CallOf handles the successful calls; the failure test calls
 * the function directly.
 */
#include "painters/script/call_template.h"

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the text before freeing it, since the caller owns the buffer. A null result becomes
// "<null>", because a std::string may not be built from a null pointer.
std::string CallOf(const char* prototype) {
    char* text = nullptr;
    EXPECT_EQ(QXWS_MakeCallTemplate(prototype, &text), S_OK) << prototype;
    std::string call = text != nullptr ? text : "<null>";
    QXVM_ContextFree(nullptr, text);
    return call;
}

TEST(CallTemplate, EachArgumentBecomesABlockComment) {
    struct Case {
        const char* prototype;
        const char* call;
    };
    const Case cases[] = {
        {"of_add(integer a, integer b)", "of_add(/*integer a*/, /*integer b*/)"},
        {"of_x( integer a)", "of_x( /*integer a*/)"},
        {"f( )", "f( )"},
        {"f()", "f()"},
        {"f ()", "f()"},
        {"of_get(readonly string as_key[]) returns long", "of_get(/*readonly string as_key[]*/) returns long"},
        // A comma that closes no argument leaves no comment end behind.
        {"f(, integer b)", "f(, /*integer b*/)"},
        {"ue_go", "ue_go"},
    };
    for (const Case& c : cases) EXPECT_EQ(CallOf(c.prototype), c.call) << c.prototype;
}

TEST(CallTemplate, AFailedAllocationGivesNoText) {
    // Starting from a non-null pointer shows that the failing call itself clears the output.
    char* text = reinterpret_cast<char*>(1);
    qxvm::FailAllocationAt(1);
    EXPECT_EQ(QXWS_MakeCallTemplate("f(integer a)", &text), E_OUTOFMEMORY);
    qxvm::FailAllocationAt(0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(QXWS_MakeCallTemplate(nullptr, &text), E_POINTER);
}

}  // namespace
