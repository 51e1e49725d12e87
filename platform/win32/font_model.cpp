#include "platform/win32/font_model.h"

#include <cstdlib>
#include <strings.h>

namespace qxwin {

FontCell FontCellOf(const LOGFONTA& font) {
    FontCell cell;
    // Most faces differ from "System" in their first letter: the whole name is compared only then.
    const bool system = (font.lfFaceName[0] | 0x20) == 's' && strcasecmp(font.lfFaceName, "System") == 0;
    cell.height = system ? 16 : font.lfHeight == 0 ? 13 : std::abs(font.lfHeight);
    cell.ascent = (cell.height * 4 + 2) / 5;
    cell.bold = font.lfWeight >= FW_BOLD;
    int width = font.lfWidth > 0 ? font.lfWidth : (2 * cell.height + 3) / 5;
    cell.width = (width < 1 ? 1 : width) + (cell.bold ? 1 : 0);
    return cell;
}

}  // namespace qxwin
