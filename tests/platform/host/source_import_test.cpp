/*
 * Checks that WithCrLfLineEnds turns a lone LF, a lone CR and a CR LF pair into one CR LF each,
 * and adds none where the text has no line end.
 */
#include <gtest/gtest.h>

#include "platform/host/source_import.h"

namespace {

TEST(SourceImport, EveryLineEndIsStoredAsCrLf) {
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"a\r\n\nb\r", "a\r\n\r\nb\r\n"},
        {"\n", "\r\n"},
        {"", ""},
        {"no line end", "no line end"},
    };
    for (const Case& test : cases) EXPECT_EQ(qxhost::WithCrLfLineEnds(test.text), test.stored) << test.text;
}

}  // namespace
