#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_syntax.h"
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

// A computed field's coltype comes from its expression: a column's or a function's type, text
// for joined texts with the lengths added, a number for arithmetic, none for what is unknown.
TEST(RowsheetDescribe, AComputedFieldsTypeComesFromItsExpression) {
    qxrse::Reset();
    struct Case {
        const char* expression;
        const char* type;
    };
    const Case cases[] = {
        {"city", "char(30)"},
        {"cust_id", "long"},
        {"cust_id * 2", "number"},
        {"cust_name + ' of ' + city", "char(74)"},
        {"'it~'s'", "char(4)"},
        {"today()", "date"},
        {"string(cust_id, '#,##0') + city", "char(285)"},
        {"real(price)", "real"},
        {"price", "real"},
        {"len(city + ')(')", "long"},
        {"unknown_name", "?"},
        {"", "?"},
    };
    std::string syntax = "release 9;\r\ntable(column=(type=long name=cust_id) column=(type=char(40) name=cust_name) "
                         "column=(type=char(30) name=city) column=(type=real name=price))\r\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        syntax += "compute(band=detail name=c" + std::to_string(i) + " expression=" + qxrse::QuotedText(cases[i].expression) +
                  " x=0 y=0 width=10 height=10)\r\n";
    ASSERT_TRUE(qxrse::SetSyntax(Window(0x100), syntax));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].expression);
        const std::string expression = std::string(1, 'c').append(std::to_string(i)).append(".coltype");
        char* text = QXRSE_Describe(Window(0x100), expression.c_str());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), cases[i].type);
        QXRSE_FreeText(Window(0x100), text);
    }
    qxrse::Reset();
}

}  // namespace
