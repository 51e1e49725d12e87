#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_testing.h"

namespace {

HWND Window(INT_PTR value) { return reinterpret_cast<HWND>(value); }

// Describe answers a copy of the syntax the engine keeps for the window, and no value for a
// window it keeps none for or an expression it does not know.
TEST(RowsheetDescribe, AnswersTheKeptSyntaxAndNothingElse) {
    qxrse::Reset();
    qxrse::SetSyntax(Window(0x100), "release 9;\ttable(column=(name=a))");
    struct Case {
        HWND window;
        const char* expression;
        const char* answer;  // null: no value
    };
    const Case cases[] = {
        {Window(0x100), "rowsheet.syntax", "release 9;\ttable(column=(name=a))"},
        {Window(0x100), "rowsheet.syntax.modified", nullptr},
        {Window(0x100), nullptr, nullptr},
        {Window(0x200), "rowsheet.syntax", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression != nullptr ? c.expression : "(null)");
        char* text = QXRSE_Describe(c.window, c.expression);
        if (c.answer == nullptr) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::string(text), c.answer);
        }
        QXRSE_FreeText(text);
    }
    qxrse::Reset();
    EXPECT_EQ(QXRSE_Describe(Window(0x100), "rowsheet.syntax"), nullptr);
}

}  // namespace
