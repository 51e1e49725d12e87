/*
 * Checks how qxwin::LayoutDrawText turns a string, a rectangle and DrawText flags into placed
 * lines and a bounding box, with no device context needed. One table drives the test: each row is
 * laid out with the same cell and rectangle, then compared line by line and edge by edge. The cell
 * is fixed-width, so positions follow from character counts: "OK" is 16 wide, and centring it in
 * 64 leaves 24 on either side.
 */
#include "platform/win32/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedLine {
    std::string text;
    LONG x;
    LONG y;
    // Index of the underlined character in the text once the marks are removed, or -1 for none.
    int underline;
};

// Cells 8 wide and 16 high; the rectangle is 64 by 40 at (10, 20), 8 characters a line.
TEST(TextLayout, DrawTextLinesFollowTheFlags) {
    const qxwin::FontCell cell{16, 13, 8, false};
    const RECT rect{10, 20, 74, 60};
    struct Case {
        const char* name;
        std::string text;
        UINT flags;
        std::vector<ExpectedLine> lines;
        RECT bounds;
    };
    // In "a\r\n\tb" three characters precede the tab, line break included, and five spaces bring
    // the count to eight. In "a&&b&c&" the pair becomes one mark and the next mark points at c,
    // index 3 of "a&bc&"; the last has nothing to point at and stays. With DT_CALCRECT, centring
    // uses the widest line, not the rectangle: "ab" sits (32 - 16) / 2 = 8 right of 10.
    const Case cases[] = {
        {"plain", "OK", DT_SINGLELINE, {{"OK", 10, 20, -1}}, {10, 20, 26, 36}},
        {"centred both ways", "OK", DT_SINGLELINE | DT_CENTER | DT_VCENTER, {{"OK", 34, 32, -1}}, {34, 32, 50, 48}},
        {"right and bottom", "abc", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {{"abc", 50, 44, -1}}, {50, 44, 74, 60}},
        {"a single line drops line breaks", "a\r\nb\nc", DT_SINGLELINE, {{"abc", 10, 20, -1}}, {10, 20, 34, 36}},
        {"lines split at line feeds, returns dropped", "ab\r\ncd\n\nx", 0,
         {{"ab", 10, 20, -1}, {"cd", 10, 36, -1}, {"", 10, 52, -1}, {"x", 10, 68, -1}}, {10, 20, 26, 84}},
        {"tabs count every character before them", "a\r\n\tb", DT_EXPANDTABS,
         {{"a", 10, 20, -1}, {"     b", 10, 36, -1}}, {10, 20, 58, 52}},
        {"tabs stay without the flag", "\tb", DT_SINGLELINE, {{"\tb", 10, 20, -1}}, {10, 20, 26, 36}},
        {"words wrap at spaces", "aaa bbb ccc", DT_WORDBREAK, {{"aaa bbb", 10, 20, -1}, {"ccc", 10, 36, -1}}, {10, 20, 66, 52}},
        {"a long word breaks inside", "abcdefghijk", DT_WORDBREAK, {{"abcdefgh", 10, 20, -1}, {"ijk", 10, 36, -1}}, {10, 20, 74, 52}},
        {"a single line does not wrap", "aaa bbb ccc", DT_WORDBREAK | DT_SINGLELINE, {{"aaa bbb ccc", 10, 20, -1}}, {10, 20, 98, 36}},
        {"a prefix marks its character", "&File", DT_SINGLELINE, {{"File", 10, 20, 0}}, {10, 20, 42, 36}},
        {"a doubled prefix is one", "a&&b&c&", DT_SINGLELINE, {{"a&bc&", 10, 20, 3}}, {10, 20, 50, 36}},
        {"no prefix keeps the marks", "&File", DT_SINGLELINE | DT_NOPREFIX, {{"&File", 10, 20, -1}}, {10, 20, 50, 36}},
        {"measuring lays out from the top left", "ab\ncdef", DT_CALCRECT | DT_CENTER, {{"ab", 18, 20, -1}, {"cdef", 10, 36, -1}}, {10, 20, 42, 52}},
        {"nothing to draw", "", DT_SINGLELINE | DT_CENTER, {{"", 42, 20, -1}}, {42, 20, 42, 36}},
    };
    for (const Case& c : cases) {
        const qxwin::TextLayout layout = qxwin::LayoutDrawText(cell, c.text, rect, c.flags);
        // Stops before the loop indexes layout.lines, which could be shorter than expected.
        ASSERT_EQ(layout.lines.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const qxwin::TextLine& line = layout.lines[i];
            EXPECT_EQ(line.text, c.lines[i].text) << c.name << " line " << i;
            EXPECT_EQ(line.origin.x, c.lines[i].x) << c.name << " line " << i;
            EXPECT_EQ(line.origin.y, c.lines[i].y) << c.name << " line " << i;
            EXPECT_EQ(line.underline, c.lines[i].underline) << c.name << " line " << i;
        }
        EXPECT_EQ(layout.bounds.left, c.bounds.left) << c.name;
        EXPECT_EQ(layout.bounds.top, c.bounds.top) << c.name;
        EXPECT_EQ(layout.bounds.right, c.bounds.right) << c.name;
        EXPECT_EQ(layout.bounds.bottom, c.bounds.bottom) << c.name;
    }
}

}  // namespace
