// The deterministic font model every text measurement and the built-in bitmap font follow:
// the cell height is |lfHeight| (13 when 0; the "System" face is always 16), every character
// is one cell wide, max(1, (2h + 3) / 5) pixels (lfWidth when given), a bold font one pixel
// wider; the ascent is four fifths of the height.
#pragma once

#include "platform/win32/gdi_objects.h"

namespace qxwin {

struct FontCell {
    int height = 0;
    int ascent = 0;
    int width = 0;
    bool bold = false;
};

FontCell FontCellOf(const LOGFONTA& font);

}  // namespace qxwin
