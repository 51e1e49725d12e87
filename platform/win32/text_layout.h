// Where text goes: the box of a TextOut string under the text alignment, and the lines of
// DrawText under its DT_ flags. Both follow the font model, so what DrawText measures with
// DT_CALCRECT is what the renderer draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/font_model.h"

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800

namespace qxwin {

// The box of a string `width` pixels wide drawn at `reference` under a TA_ alignment.
RECT TextBox(const FontCell& cell, POINT reference, UINT align, int width);

struct TextLine {
    std::string text;
    POINT origin{};        // the top left of the line's first cell
    int underline = -1;    // the character marked by a prefix '&', or -1
};

struct TextLayout {
    std::vector<TextLine> lines;
    RECT bounds{};         // the rectangle the lines cover
};

TextLayout LayoutDrawText(const FontCell& cell, std::string_view text, const RECT& rect, UINT flags);

}  // namespace qxwin
