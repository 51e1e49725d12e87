/*
 * Checks the text measuring calls of the headless GDI on a memory canvas: font metrics, extents,
 * character widths, face names and DrawTextA with DT_CALCRECT. Cells are fixed-width, so an extent
 * is the character count times one width. The first test selects fonts it creates, while the other
 * two use the font the canvas starts with, 16 high and 8 wide.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/headless.h"
#include "tests/support/memory_canvas.h"

namespace {

struct FontCase {
    LONG height;
    LONG width;
    LONG weight;
    const char* face;
    LONG cellHeight;
    LONG charWidth;
};

TEST(TextMetrics, ExtentsFollowTheFontModel) {
    // Heights 20 and -20 both give a 20-pixel cell, and bold widens it from 8 to 9. A nonzero
    // width is taken as given, and System keeps its 16-pixel height though 30 is asked.
    const FontCase kCases[] = {
        {0, 0, FW_NORMAL, "Arial", 13, 5},     {-11, 0, FW_NORMAL, "MS Sans Serif", 11, 5},
        {20, 0, FW_NORMAL, "Arial", 20, 8},    {-20, 0, FW_BOLD, "Arial", 20, 9},
        {30, 0, FW_NORMAL, "System", 16, 7},   {12, 4, FW_NORMAL, "Courier", 12, 4},
        {1, 0, FW_NORMAL, "Tiny", 1, 1},
    };
    qxtest::MemoryCanvas canvas(4, 4);
    for (const FontCase& c : kCases) {
        HFONT font = CreateFontA(c.height, c.width, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, c.face);
        HGDIOBJ previous = SelectObject(canvas.dc(), font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
        EXPECT_EQ(tm.tmHeight, c.cellHeight) << c.height << c.face;
        EXPECT_EQ(tm.tmAveCharWidth, c.charWidth) << c.height << c.face;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Hello", 5, &extent));
        EXPECT_EQ(extent.cx, 5 * c.charWidth) << c.height << c.face;
        EXPECT_EQ(extent.cy, c.cellHeight);
        // The range 'a' to 'c' is inclusive, so three widths are written.
        INT widths[3] = {};
        ASSERT_TRUE(GetCharWidthA(canvas.dc(), 'a', 'c', widths));
        EXPECT_EQ(widths[2], c.charWidth);
        // The font has to leave the device context before it is deleted.
        SelectObject(canvas.dc(), previous);
        DeleteObject(font);
    }
}

TEST(TextMetrics, TheDefaultFontIsTheBoldSystemFont) {
    qxtest::MemoryCanvas canvas(4, 4);
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    char face[4] = {};
    // Four bytes hold three characters and the terminator, which the returned count leaves out;
    // with a null buffer the answer 7 covers "System" plus its terminator.
    EXPECT_EQ(GetTextFaceA(canvas.dc(), sizeof face, face), 3);
    EXPECT_STREQ(face, "Sys");
    EXPECT_EQ(GetTextFaceA(canvas.dc(), 0, nullptr), 7);
    SIZE extent{};
    EXPECT_TRUE(GetTextExtentPoint32A(canvas.dc(), "", 0, &extent));
    EXPECT_EQ(extent.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "x", 1, &extent));
}

struct CalcCase {
    const char* text;
    UINT flags;
    LONG width;
    LONG height;
};

// System font: 8 by 16 pixels a character.
TEST(TextMetrics, DrawTextMeasuresWithCalcRectWithoutDrawing) {
    // "one\ntwo three" is as wide as its longer line, 9 * 8 = 72, past the 60 given.
    const CalcCase kCases[] = {
        {"Hello", DT_SINGLELINE, 40, 16},
        {"one\ntwo three", 0, 72, 32},
        {"&File", DT_SINGLELINE, 32, 16},
        {"&File", DT_SINGLELINE | DT_NOPREFIX, 40, 16},
        {"aaa bbb ccc", DT_WORDBREAK, 56, 32},  // a 60-pixel rectangle holds 7 characters a line
    };
    qxtest::MemoryCanvas canvas(4, 4);
    for (const CalcCase& c : kCases) {
        // Commands recorded after this mark would show that measuring had drawn something.
        size_t mark = qxwin::MarkDrawing(canvas.dc());
        RECT rect{10, 10, 70, 20};
        int height = DrawTextA(canvas.dc(), c.text, -1, &rect, c.flags | DT_CALCRECT);
        EXPECT_EQ(height, c.height) << c.text;
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.right - rect.left, c.width) << c.text;
        EXPECT_EQ(rect.bottom - rect.top, c.height) << c.text;
        EXPECT_TRUE(canvas.list().Since(mark).empty());
    }
}

}  // namespace
