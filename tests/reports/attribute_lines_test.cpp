/*
 * Checks how single attributes, groups of attributes and scripts of a control become lines of a
 * report. The tests add controls with chosen attribute values to the fixture's window, print them
 * on a job inside PrintedBy and compare the page's text. The formatters read a value by its
 * attribute index and print it under the name passed in. Whether lines share a row depends on
 * ColumnMode in the global g_reportRun, which one test turns on itself. The last tests cover event
 * scripts: their heading, their closing line and their order.
 */
#include "reports/attribute_lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/qxvm/type_codes.h"
#include "reports/script_section.h"
#include "tests/reports/report_sections_fixture.h"

namespace {

using qxtest::ReportSectionsTest;
using Print = std::function<void(ControlAttributes&)>;

// One formatter call on one control. Attributes that values does not list keep the defaults of the
// control's type, which is why "flag 1" prints "Visible = true" from an empty list.
struct FormatterCase {
    const char* label;
    WORD typeCode;
    std::initializer_list<std::pair<const char*, const char*>> values;
    Print print;
    const char* expected;  // the page's text, lines ended by "\n"
};

// One line printed with column mode off, so each stands on a line of its own.
TEST_F(ReportSectionsTest, EachFormatterPrintsItsLineOrNothing) {
    // False flags, empty texts, an unset accelerator and an index past the table print nothing,
    // but an integer 0 is printed. Colours are unsigned, so 4294967295 does not become -1. A font
    // size of -10 prints as 10, and a size of 0 drops the whole font group. The letter passed to
    // the fill and align groups selects their lines; 'x' selects none. In arrays "&" ends each
    // continued line, the next one is indented to the first element (9 blanks after "Item = { "),
    // and empty elements are left out.
    const FormatterCase cases[] = {
        {"flag 0", QXVM_CLASS_COMMANDBUTTON, {{"Visible", "false"}},
         [](ControlAttributes& v) { PW_PrintFlagLine(v, 2, "Visible"); }, ""},
        {"flag 1", QXVM_CLASS_COMMANDBUTTON, {}, [](ControlAttributes& v) { PW_PrintFlagLine(v, 2, "Visible"); },
         "Visible = true\n"},
        {"int 0", QXVM_CLASS_COMMANDBUTTON, {{"TabOrder", "0"}},
         [](ControlAttributes& v) { PW_PrintIntLine(v, 8, "TabOrder"); }, "TabOrder = 0\n"},
        {"colour", QXVM_CLASS_STATICTEXT, {{"BackColor", "4294967295"}},
         [](ControlAttributes& v) { PW_PrintColorLine(v, 22, "BackColor"); }, "BackColor = 4294967295\n"},
        {"char 0", QXVM_CLASS_LISTBOX, {}, [](ControlAttributes& v) { PW_PrintCharLine(v, 31, "Accelerator"); }, ""},
        {"char A", QXVM_CLASS_LISTBOX, {{"Accelerator", "A"}},
         [](ControlAttributes& v) { PW_PrintCharLine(v, 31, "Accelerator"); }, "Accelerator = A\n"},
        {"enum", QXVM_CLASS_STATICTEXT, {{"BorderStyle", "raised!"}},
         [](ControlAttributes& v) { PW_PrintEnumLine(v, 29, "BorderStyle"); }, "BorderStyle = raised!\n"},
        {"enum beyond the table", QXVM_CLASS_STATICTEXT, {},
         [](ControlAttributes& v) { PW_PrintEnumLine(v, 400, "BorderStyle"); }, ""},
        {"empty text", QXVM_CLASS_COMMANDBUTTON, {{"Text", ""}},
         [](ControlAttributes& v) { PW_PrintTextLine(v, 22, "Text"); }, ""},
        {"text as it stands", QXVM_CLASS_COMMANDBUTTON, {{"Text", "a~\"b"}},
         [](ControlAttributes& v) { PW_PrintTextLine(v, 22, "Text"); }, "Text = \"a~\"b\"\n"},
        {"font size 0", QXVM_CLASS_COMMANDBUTTON, {{"TextSize", "0"}},
         [](ControlAttributes& v) { PW_PrintFontGroup(v, 12); }, ""},
        {"font size -10 (points)", QXVM_CLASS_COMMANDBUTTON, {{"TextSize", "-10"}},
         [](ControlAttributes& v) { PW_PrintFontGroup(v, 12); },
         "TextSize = 10\nWeight = 400\nFontCharset = ansi!\nFontPitch = variable!\nFontFamily = swiss!\nFaceName = \"Arial\"\n"},
        {"font, empty face", QXVM_CLASS_COMMANDBUTTON,
         {{"TextSize", "12"}, {"Weight", "700"}, {"FaceName", ""}, {"Italic", "true"}},
         [](ControlAttributes& v) { PW_PrintFontGroup(v, 12); },
         "TextSize = 12\nWeight = 700\nFontCharset = ansi!\nFontPitch = variable!\nFontFamily = swiss!\n"
         "FaceName = \"\"\nItalic = true\n"},
        {"fill r", QXVM_CLASS_RECTANGLE, {{"LineThickness", "4"}},
         [](ControlAttributes& v) { PW_PrintFillGroup(v, 5, 6, 8, 'r'); },
         "FillPattern = solid!\nLineStyle = continuous!\nLineThickness = 4\n"},
        {"fill t", QXVM_CLASS_STATICTEXT, {}, [](ControlAttributes& v) { PW_PrintFillGroup(v, 0, 0, 28, 't'); },
         "FillPattern = solid!\n"},
        {"fill l", QXVM_CLASS_LINE, {}, [](ControlAttributes& v) { PW_PrintFillGroup(v, 5, 6, 0, 'l'); },
         "LineStyle = continuous!\nLineThickness = 4\n"},
        {"align m", QXVM_CLASS_MULTILINEEDIT, {}, [](ControlAttributes& v) { PW_PrintAlignGroup(v, 31, 32, 'm'); },
         "Alignment = left!\nTextCase = anycase!\n"},
        {"align t", QXVM_CLASS_MULTILINEEDIT, {}, [](ControlAttributes& v) { PW_PrintAlignGroup(v, 31, 32, 't'); },
         "Alignment = left!\n"},
        {"align s", QXVM_CLASS_MULTILINEEDIT, {}, [](ControlAttributes& v) { PW_PrintAlignGroup(v, 31, 32, 's'); },
         "TextCase = anycase!\n"},
        {"align x", QXVM_CLASS_MULTILINEEDIT, {}, [](ControlAttributes& v) { PW_PrintAlignGroup(v, 31, 32, 'x'); }, ""},
        {"text array", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\",\"b\",\"c\"}"}},
         [](ControlAttributes& v) { PW_PrintTextArrayLines(v, 30, "Item"); },
         "Item = { \"a\", &\n         \"b\", &\n         \"c\" }\n"},
        {"one element", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\"}"}},
         [](ControlAttributes& v) { PW_PrintTextArrayLines(v, 30, "Item"); }, "Item = { \"a\" }\n"},
        {"empty element", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\",\"\",\"c\"}"}},
         [](ControlAttributes& v) { PW_PrintTextArrayLines(v, 30, "Item"); }, "Item = { \"a\", &\n         \"c\" }\n"},
        {"empty last element", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\",\"\"}"}},
         [](ControlAttributes& v) { PW_PrintTextArrayLines(v, 30, "Item"); }, "Item = { \"a\" }\n"},
        {"no elements", QXVM_CLASS_LISTBOX, {}, [](ControlAttributes& v) { PW_PrintTextArrayLines(v, 30, "Item"); }, ""},
        {"int array", QXVM_CLASS_PICTURELISTBOX, {{"ItemPictureIndex", "{1,2}"}},
         [](ControlAttributes& v) { PW_PrintIntArrayLines(v, 36, "Values"); }, "Values = { 1, &\n           2 }\n"},
    };
    for (const FormatterCase& c : cases) {
        // The distance from the start of the table is the case's index, so the controls are named
        // c_0, c_1 and so on.
        const std::string name = std::string("c_") + std::to_string(&c - cases);
        // Each case has a control of its own, so no value leaks into another case. All are added
        // before the first print, and control n then belongs to cases[n].
        Add(name.c_str(), c.typeCode, c.values);
    }
    for (size_t n = 0; n < std::size(cases); ++n) {
        const std::string printed = PrintedBy([&] {
            ControlPrintRecord control = Control(n);
            ControlAttributes values(Context(), control, record);
            cases[n].print(values);
        });
        // The label tells which case failed, since many cases share the same formatter and differ
        // in one value.
        EXPECT_EQ(printed, cases[n].expected) << cases[n].label;
    }
}

TEST_F(ReportSectionsTest, TheSelectorFormattersNameTheirLinesByLetter) {
    // The letter alone does not name a line; the kind of line and the letter do so together. 't'
    // is TabOrder among the integers, Text among the texts and TabStop among the list flags. A
    // pair without a name gives a null pointer, and the print function then prints nothing, as the
    // third call below shows.
    EXPECT_STREQ(PW_CommonLineName(CommonLine::Int, 't'), "TabOrder");
    EXPECT_STREQ(PW_CommonLineName(CommonLine::Text, 't'), "Text");
    EXPECT_STREQ(PW_CommonLineName(CommonLine::ListFlag, 't'), "TabStop");
    EXPECT_STREQ(PW_CommonLineName(CommonLine::Color, 's'), "ShadeColor");
    EXPECT_STREQ(PW_CommonLineName(CommonLine::Flag, 'l'), "LeftText");
    EXPECT_EQ(PW_CommonLineName(CommonLine::Int, 'b'), nullptr);
    Add("cb_1", QXVM_CLASS_COMMANDBUTTON, {{"Text", "OK"}, {"X", "90"}});
    const std::string printed = PrintedBy([&] {
        ControlPrintRecord control = Control();
        PW_PrintCommonInt(Context(), &control, &record, 4, 'x');
        PW_PrintCommonText(Context(), &control, &record, 22, 't');
        PW_PrintCommonInt(Context(), &control, &record, 4, 'b');  // no integer line of b
        PW_PrintCommonFlag(Context(), &control, &record, 2, 'v');
    });
    EXPECT_EQ(printed, "X = 90\nText = \"OK\"\nVisible = true\n");
}

// After a heading the lines are set at the tab stops while they fit; an array ends that, and
// the line after it starts a line of its own.
TEST_F(ReportSectionsTest, AttributeLinesFlowInColumnsUntilAnArray) {
    Add("lb_1", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\"}"}, {"X", "1"}, {"Y", "2"}});
    const std::string printed = PrintedBy([&] {
        ControlPrintRecord control = Control();
        ControlAttributes values(Context(), control, record);
        // Set by hand here, in place of the heading that would turn the mode on.
        g_reportRun.ColumnMode = TRUE;
        // Index 4 is X and index 5 is Y, hence 1 and 2. "N" is just the printed label; the value
        // comes from the index.
        for (UINT index : {4u, 5u, 6u, 7u, 8u}) PW_PrintIntLine(values, index, "N");
        PW_PrintTextArrayLines(values, 30, "Item");
        PW_PrintIntLine(values, 4, "X");
    });
    // A column is 20 characters wide ("N = 1" and 15 blanks) and four fit on a row, so the fifth
    // integer starts a new one. The array begins on its own row, and X after it no longer joins
    // any columns.
    EXPECT_EQ(printed, "N = 1               N = 2               N = 0               N = 0\n"
                       "N = 0\n"
                       "Item = { \"a\" }\n"
                       "X = 1\n");
}

// A script as it is stored, with its "on" line, and the lines it should leave between the fixed
// heading and the fixed end.
struct ScriptCase {
    const char* script;
    const char* expected;  // the lines between the heading and "End of Script"
};

TEST_F(ReportSectionsTest, AScriptPrintsWithoutItsClosingLine) {
    // The closing line is looked for near the end of the text and in any case: "end on" with its
    // line end is 8 characters. In the third case 16 characters remain from "end on" to the end,
    // so it counts as part of the script. A text that ends in a line break gives one empty last
    // line, which is the blank line before "End of Script".
    const ScriptCase cases[] = {
        {"on clicked;\r\nx = 1\r\nend on\r\n", "\nx = 1\n\n"},
        {"on clicked;\r\nx = 1\r\nEND On\r\n", "\nx = 1\n\n"},
        {"on clicked;x = 1\r\nend on\r\nyy = 2\r\n", "x = 1\nend on\nyy = 2\n\n"},  // more than 9 before the end
        {"on clicked;end o", "end o\n"},                                           // 6 characters or fewer
    };
    for (const ScriptCase& c : cases) {
        const std::string printed = PrintedBy([&] {
            // The literal is copied so that the print function gets a buffer that belongs to this
            // call.
            std::string script = c.script;
            PW_PrintScript(Context(), script.data(), job, "w_test", REPORT_PAGE_WINDOW);
        });
        EXPECT_EQ(printed, std::string("\n\nScript for: clicked  event\n") + c.expected + "End of Script\n") << c.script;
    }
}

TEST_F(ReportSectionsTest, AScriptWithoutAnEventNamePrintsWholeUnderAQuestionMark) {
    const std::string printed = PrintedBy([&] {
        // Nothing stands between "on" and the semicolon, so there is no name for the heading. The
        // text is then printed from its very start, "on;" included, where a named script loses
        // that part.
        std::string script = "on;beep(1)";
        PW_PrintScript(Context(), script.data(), job, "w_test", REPORT_PAGE_WINDOW);
    });
    EXPECT_EQ(printed, "\n\nScript for: ?  event\non;beep(1)\nEnd of Script\n");
}

TEST_F(ReportSectionsTest, EventScriptsPrintFromTheThirdEventOfTheList) {
    const TypeId button = Add("cb_1", QXVM_CLASS_COMMANDBUTTON);
    // The scripts are set in the opposite order to the one expected below: the event list decides
    // the order on the page, not the calls to SetScript. Events without a script leave no heading
    // behind.
    window.SetScript(button, "constructor", "a = 1").SetScript(button, "clicked", "b = 2\nc = 3");
    const std::string printed =
        PrintedBy([&] { PW_PrintEventScripts(Context(), button, job, "w_test", REPORT_PAGE_WINDOW); });
    EXPECT_EQ(printed, "\n\nScript for: clicked  event\nb = 2\nc = 3\n\nEnd of Script\n\n\n\n"
                       "Script for: constructor  event\na = 1\n\nEnd of Script\n");
}

}  // namespace
