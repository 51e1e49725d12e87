#include "platform/qxcmp/event_script_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/qxvm.h"

namespace {

// What counts is the head: the word "on", one event name and a semicolon. A dotted name such as
// w_main.create, the word "event", or a missing name makes it another kind of script.
TEST(EventScriptCheck, GeneratedScriptsByTheirHead) {
    EXPECT_TRUE(qxcmp::IsGeneratedEventScript("on clicked;Close( parent )\r\nend on"));
    EXPECT_TRUE(qxcmp::IsGeneratedEventScript("on rowfocuschanged;\r\nbeep(1)\r\nend on"));
    EXPECT_FALSE(qxcmp::IsGeneratedEventScript("on w_main.create\r\nend on"));
    EXPECT_FALSE(qxcmp::IsGeneratedEventScript("event clicked;x\r\nend event"));
    EXPECT_FALSE(qxcmp::IsGeneratedEventScript("on ;x"));
}

// The fault and its line, or none.
TEST(EventScriptCheck, StringsCommentsParenthesesAndContinuedCalls) {
    // Lines count from 1, which leaves 0 free for no fault. An unclosed string or block comment is
    // reported on the line where it opens, an unclosed parenthesis on the line of the "end on"
    // that cuts it off. In the second case the tilde escapes a quote, so the parenthesis before it
    // is still part of the string.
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
        {"on e;\r\nf( 1 ) // )\r\nend on", 0},
        {"on e;\r\n// f( it's\r\nf( /* ( */ 1 )\r\nend on", 0},
        {"on e;\r\nf( 1 /* ) */ ) )\r\nend on", 2},
        {"on e;\r\nf( \"/*\" )\r\nend on", 0},
        {"on e;\r\nf( 1 )\r\n/* never\r\nclosed\r\nend on", 3},
    };
    for (const auto& c : kCases) {
        const auto fault = qxcmp::CheckGeneratedEventScript(c.text);
        EXPECT_EQ(fault ? fault->line : 0, c.line) << c.text;
    }
}

// A button of a window inheriting from one that defines of_filter(string as_text, long al_row)
// and of_retrieve(): its generated clicked scripts are checked against its class through the
// compile, their faults named, and nothing is stored.
TEST(EventScriptCheck, TheCallsOfTheButtonsWindowFunctions) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    CompilerRecord* compiler = QXCMP_CreateCompiler(table);
    qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.AddFunction(base.Main(), "of_filter", "long", {{"as_text", "string"}, {"al_row", "long"}});
    base.AddFunction(base.Main(), "of_retrieve", "long");
    // The functions belong to w_base while the button sits in w_form, so a call in its script is
    // found only by going from the button to its window and on to that window's ancestor.
    auto form = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "w_form", base.Main());
    const TypeId button = form.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        const char* script;
        const char* fault;  // "" when it compiles
    };
    // Arguments are counted at the outer level: in Of_Filter( 'a b)', f( 1, 2 ) ) the comma inside
    // f and the parenthesis inside the string do not count, which leaves two. The call written
    // with "parent." passes with one argument, so the count is not enforced on qualified calls.
    const Case cases[] = {
        {"on clicked;Of_Filter( \"abc\", 5 )\r\nend on", ""},
        {"on clicked;Close( parent )\r\nend on", ""},
        {"on clicked;Of_Retrieve()\r\nend on", ""},
        {"on clicked;parent.of_filter( 1 )\r\nend on", ""},
        {"on clicked;// Of_Filter\r\nOf_Filter( 'a b)', f( 1, 2 ) ) /* Of_Filter */\r\nend on", ""},
        {"on clicked;Of_Filter( abc )\r\nend on", "Of_Filter takes 2 arguments."},
        {"on clicked;of_retrieve( 1 )\r\nend on", "of_retrieve takes 0 arguments."},
        {"on clicked;Of_Filter( \"abc\",  )\r\nend on", "An argument of Of_Filter is missing."},
        {"on clicked;Of_Filter( 5, 5 )\r\nend on", "A string is expected for as_text of Of_Filter."},
        {"on nosuchevent;x = 1\r\nend on", "nosuchevent is not an event of cb_1."},
        {"on clicked;if x then\r\nend on", "'if' without 'end if'."},
        {"on clicked;Of_Filter( \"abc\", 5 ) )\r\nend on", "A parenthesis is closed that was not opened."},
    };
    for (const Case& c : cases) {
        // The compiler takes a plain function without a context argument, and a lambda converts to
        // one only when it captures nothing; static locals can be used without a capture. Text and
        // position are set again for each case.
        static std::string text;
        static size_t at;
        text = c.script;
        at = 0;
        // Clears the messages of the case before, so that message 0 belongs to this script.
        QXCMP_ResetErrors(compiler);
        const int compiled = QXCMP_CompileText(compiler, button, [] { return at < text.size() ? text[at++] : '\0'; });
        EXPECT_EQ(compiled != 0, c.fault[0] == '\0') << c.script;
        const CompilerMessage* message = QXCMP_GetMessage(compiler, 0);
        EXPECT_EQ(message != nullptr ? message->text : "", c.fault) << c.script;
    }
    EXPECT_FALSE(QXVM_ClassOp2014(table, button));
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
}

}  // namespace
