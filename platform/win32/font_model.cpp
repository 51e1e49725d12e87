#include "platform/win32/font_model.h"

#include <cstdlib>
#include <strings.h>

namespace qxwin {

FontCell FontCellOf(const LOGFONTA& font) {
    FontCell cell;
    cell.height = strcasecmp(font.lfFaceName, "System") == 0 ? 16 : font.lfHeight == 0 ? 13 : std::abs(font.lfHeight);
    cell.ascent = (cell.height * 4 + 2) / 5;
    cell.bold = font.lfWeight >= FW_BOLD;
    int width = font.lfWidth > 0 ? font.lfWidth : (2 * cell.height + 3) / 5;
    cell.width = (width < 1 ? 1 : width) + (cell.bold ? 1 : 0);
    return cell;
}

}  // namespace qxwin
