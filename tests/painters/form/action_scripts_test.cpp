/*
 * Checks two text functions: one makes an action name from a function name, the other picks the
 * called name and the whole call out of an event script. Both tests walk a table of inputs and
 * stream the input into the failure message, so a failing row can be told from the others.
 */
#include "painters/form/action_scripts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ActionName, UpperCasesTheFirstLetterAndEachAfterAnUnderscore) {
    struct Case {
        const char* function;
        const char* action;
    };
    // In "a__b_" the second underscore follows the first and stays as it is, "b" becomes "B", and
    // the last underscore has no letter after it to change.
    for (const Case& c : {Case{"of_get_data", "Of_Get_Data"}, Case{"retrieve", "Retrieve"}, Case{"a__b_", "A__B_"}, Case{"", ""}})
        EXPECT_EQ(PF_ActionName(c.function), c.action) << c.function;
}

TEST(ActionOfScript, ReadsTheCalledNameAndTheCallUpToTheLastParenthesisOutsideCommentsAndStrings) {
    struct Case {
        const char* script;
        const char* name;
        const char* call;
    };
    // The name and the call are judged apart: "Of_Retrieve(" still gives its name, but an empty
    // call because nothing closes it. Without a semicolon or an opening parenthesis both stay
    // empty.
    const Case cases[] = {
        {"on clicked;Close( parent )\r\nend on", "Close", "Close( parent )"},
        {"on clicked;  Of_Filter  ( \"abc\", 5 )\r\nend on", "Of_Filter", "Of_Filter  ( \"abc\", 5 )"},
        {"on clicked;Of_Retrieve(", "Of_Retrieve", ""},
        {"x;a) b(", "a) b", ""},
        {"no semicolon (here)", "", ""},
        {"on clicked;beep", "", ""},
        {"on clicked;Close( parent ) // done)\r\nend on", "Close", "Close( parent )"},
        {"on clicked;Of_Filter( \"a)\", 5 /* ) */ )\r\nend on", "Of_Filter", "Of_Filter( \"a)\", 5 /* ) */ )"},
        {"on clicked;/* ( */ Close( parent )\r\nend on", "Close", "Close( parent )"},
        {"on clicked;// Close( x )\r\nPrintSetup()\r\nend on", "PrintSetup", "PrintSetup()"},
        {"on clicked;F( x ) \")\"", "F", "F( x )"},
        {"on clicked;Of_Retrieve( /* ) */", "Of_Retrieve", ""},
        {"on clicked;/* never closed ( ", "", ""},
    };
    for (const Case& c : cases) {
        const PF_ScriptAction found = PF_ActionOfScript(c.script);
        EXPECT_EQ(found.name, c.name) << c.script;
        EXPECT_EQ(found.call, c.call) << c.script;
    }
}

}  // namespace
