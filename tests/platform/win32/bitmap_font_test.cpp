#include <gtest/gtest.h>

#include <string>

#include "platform/win32/bitmap_font.h"

namespace {

using qxwin::FontCell;
using qxwin::GlyphInk;

// A cell of 6 by 8 pixels shows the 5-by-7 glyph one point a pixel: the glyph as drawn.
constexpr FontCell kWholeGlyph{8, 6, 6, false};
constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// In cells smaller than the glyph no stroke vanishes: every ink point of a glyph keeps ink in
// the smaller cell at the pixel it scales to, for every printable character and every small
// size a painted control's font takes.
TEST(BitmapFont, NoStrokeVanishesInSmallCells) {
    for (int cellWidth = 3; cellWidth <= 6; ++cellWidth)
        for (int cellHeight = 6; cellHeight <= 10; ++cellHeight) {
            const FontCell cell{cellHeight, cellHeight * 4 / 5, cellWidth, false};
            const int width = cellWidth - 1, height = cellHeight >= 8 ? cellHeight - 1 : cellHeight;
            for (int c = '!'; c <= '~'; ++c) {
                const unsigned char character = static_cast<unsigned char>(c);
                SCOPED_TRACE(std::string(1, static_cast<char>(c)) + " in a cell of " + std::to_string(cellWidth) + " by " +
                             std::to_string(cellHeight));
                for (int column = 0; column < kGlyphWidth; ++column)
                    for (int row = 0; row < kGlyphHeight; ++row) {
                        if (!GlyphInk(character, kWholeGlyph, column, row)) continue;
                        const int x = (2 * column + 1) * width / (2 * kGlyphWidth), y = (2 * row + 1) * height / (2 * kGlyphHeight);
                        EXPECT_TRUE(GlyphInk(character, cell, x, y)) << "the point " << column << "," << row << " is lost";
                    }
            }
        }
}

// "New" at the painted controls' small font (a cell of 4 by 10, three columns of glyph): the
// "w" keeps the feet of its strokes on its bottom row, which a "v" does not have, and its
// middle stroke between them.
TEST(BitmapFont, TheSmallWKeepsItsFeetAndItsMiddleStroke) {
    const FontCell cell{10, 8, 4, false};
    const int height = 9;
    auto rowOf = [&](int glyphRow) { return (2 * glyphRow + 1) * height / (2 * kGlyphHeight); };
    for (int x : {0, 2}) EXPECT_TRUE(GlyphInk('w', cell, x, rowOf(6))) << "the foot in column " << x;
    EXPECT_TRUE(GlyphInk('w', cell, 1, rowOf(4)));
    EXPECT_FALSE(GlyphInk('v', cell, 0, rowOf(6)));
}

// Cells as large as the glyph or larger draw it as before: each pixel the glyph point at its centre.
TEST(BitmapFont, LargeCellsScaleTheGlyphAsItStands) {
    const FontCell cell{16, 13, 11, false};
    for (int c = '!'; c <= '~'; ++c)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 15; ++y)
                EXPECT_EQ(GlyphInk(static_cast<unsigned char>(c), cell, x, y),
                          GlyphInk(static_cast<unsigned char>(c), kWholeGlyph, (2 * x + 1) * kGlyphWidth / 20, (2 * y + 1) * kGlyphHeight / 30))
                    << static_cast<char>(c) << " " << x << "," << y;
}

}  // namespace
