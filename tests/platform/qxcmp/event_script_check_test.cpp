#include "platform/qxcmp/event_script_check.h"

#include <gtest/gtest.h>

namespace {

TEST(EventScriptCheck, GeneratedScriptsByTheirHead) {
    EXPECT_TRUE(qxcmp::IsGeneratedEventScript("on clicked;Close( parent )\r\nend on"));
    EXPECT_TRUE(qxcmp::IsGeneratedEventScript("on rowfocuschanged;\r\nbeep(1)\r\nend on"));
    EXPECT_FALSE(qxcmp::IsGeneratedEventScript("on w_main.create\r\nend on"));
    EXPECT_FALSE(qxcmp::IsGeneratedEventScript("event clicked;x\r\nend event"));
    EXPECT_FALSE(qxcmp::IsGeneratedEventScript("on ;x"));
}

// The fault and its line, or none.
TEST(EventScriptCheck, StringsParenthesesAndContinuedCalls) {
    const struct {
        const char* text;
        int line;  // 0: compiles
    } kCases[] = {
        {"on clicked;Close( parent )\r\nend on", 0},
        {"on clicked;Of_Filter( \"a)b~\"\", 5 )\r\nend on", 0},
        {"on e;\r\nx.Retrieve(&\r\n   y.GetItemNumber( lRow, \"id\" ) )\r\nend on", 0},
        {"on e;\r\nx.Retrieve(&\r\n\r\nend on", 4},          // never closed
        {"on e;\r\nx.Retrieve(&\r\n )\r\nend on", 2},
        {"on e;\r\nf( 1\r\nend on", 3},                       // not closed
        {"on e;\r\nf( 1 ))\r\nend on", 2},
        {"on e;\r\nf( \"open )\r\nend on", 2},
        {"on e;\r\nf( 1 )", 2},                               // no end
    };
    for (const auto& c : kCases) {
        const auto fault = qxcmp::CheckGeneratedEventScript(c.text);
        EXPECT_EQ(fault ? fault->line : 0, c.line) << c.text;
    }
}

}  // namespace
