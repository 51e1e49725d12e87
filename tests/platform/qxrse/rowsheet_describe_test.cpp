#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_testing.h"

namespace {

HWND Window(INT_PTR value) { return reinterpret_cast<HWND>(value); }

// Describe answers the syntax of the object the window shows, written in its one order, and no
// value for a window the engine does not know.
TEST(RowsheetDescribe, AnswersTheWrittenSyntaxOfTheWindowsObject) {
    qxrse::Reset();
    qxrse::SetSyntax(Window(0x100), "release 9;\ttable(column=(name=a))");
    struct Case {
        HWND window;
        const char* expression;
        const char* answer;  // null: no value
    };
    const Case cases[] = {
        {Window(0x100), "rowsheet.syntax",
         "release 1;\r\nrowsheet()\r\ntable(column=(name=a))\r\nheader(height=16 color=\"16777215\")\r\n"
         "detail(height=20 color=\"16777215\")\r\nsummary(height=0 color=\"16777215\")\r\n"
         "footer(height=0 color=\"16777215\")\r\n"},
        {Window(0x100), "rowsheet.syntax.modified", "no"},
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
        QXRSE_FreeText(c.window, text);
    }
    qxrse::Reset();
    EXPECT_EQ(QXRSE_Describe(Window(0x100), "rowsheet.syntax"), nullptr);
}

}  // namespace
