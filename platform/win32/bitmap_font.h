// The built-in fixed-cell bitmap font: one 5-by-7 glyph per printable ASCII character,
// scaled into the cell the font model gives (font_model.h), so that drawn text covers exactly
// the extent measured, with no stroke lost in cells smaller than the glyph. Other characters
// show as a hollow box; a bold font is drawn twice, one pixel apart.
#pragma once

#include "platform/win32/font_model.h"

namespace qxwin {

// Whether the pixel (x, y) of a character's cell is ink; (0, 0) is the cell's top left.
bool GlyphInk(unsigned char character, const FontCell& cell, int x, int y);

}  // namespace qxwin
