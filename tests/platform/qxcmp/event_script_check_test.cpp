#include "platform/qxcmp/event_script_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/qxvm.h"

namespace {

// A button of a window inheriting from one that defines of_filter(string as_text, long al_row)
// and of_retrieve(): its generated clicked scripts are checked, their faults named, and nothing
// is stored.
TEST(GeneratedEventScript, ChecksTheCallsOfTheButtonsWindowFunctions) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    CompilerRecord* compiler = QXCMP_CreateCompiler(table);
    qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.AddFunction(base.Main(), "of_filter", "long", {{"as_text", "string"}, {"al_row", "long"}});
    base.AddFunction(base.Main(), "of_retrieve", "long");
    auto form = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "w_form", base.Main());
    const TypeId button = form.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        const char* script;
        const char* fault;  // "" when it compiles
    };
    const Case cases[] = {
        {"on clicked;Of_Filter( \"abc\", 5 )\r\nend on", ""},
        {"on clicked;Close( parent )\r\nend on", ""},
        {"on clicked;Of_Retrieve()\r\nend on", ""},
        {"on clicked;parent.of_filter( 1 )\r\nend on", ""},
        {"on clicked;// Of_Filter(\r\nOf_Filter( 'a b)', f( 1, 2 ) ) /* ( */\r\nend on", ""},
        {"on clicked;Of_Filter( abc )\r\nend on", "Of_Filter takes 2 arguments."},
        {"on clicked;of_retrieve( 1 )\r\nend on", "of_retrieve takes 0 arguments."},
        {"on clicked;Of_Filter( \"abc\",  )\r\nend on", "An argument of Of_Filter is missing."},
        {"on clicked;Of_Filter( 5, 5 )\r\nend on", "A string is expected for as_text of Of_Filter."},
        {"on clicked;Of_Filter( \"abc\", 5 ) )\r\nend on", "A ')' has no '('."},
        {"on clicked;x = 1\r\nOf_Filter( \"abc\", 5\r\nend on", "A '(' is not closed."},
        {"on clicked;Of_Filter( \"abc, 5 )\r\nend on", "The string is not closed."},
        {"on nosuchevent;x = 1\r\nend on", "nosuchevent is not an event of cb_1."},
        {"on clicked;x = 1", "'end on' is missing."},
        {"on clicked;dw_detail.Retrieve(&\r\n)\r\nend on", "An argument is expected after '&'."},
        {"on clicked;dw_detail.Retrieve(&\r\n  ll_id)\r\nend on", ""},
    };
    for (const Case& c : cases) {
        static std::string text;
        static size_t at;
        text = c.script;
        at = 0;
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

// A text that is no generated event script is left to the object source compile.
TEST(GeneratedEventScript, OtherTextsAreNotTaken) {
    for (const char* text : {"on w_x.create\r\nend on", "event clicked;x = 1\r\nend event", "global type w_x from window", "on ;x", ""})
        EXPECT_FALSE(qxcmp::CheckGeneratedEventScript(nullptr, QXVM_NONE_ID, text).has_value()) << text;
}

}  // namespace
