// Attribute and event blocks that several class families share: the head of every visual
// control (indexes 0 to 11), the eight font attributes (text size, weight, character set, pitch,
// family, face name, italic, underline) placed at each class's own offset.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

inline constexpr AttributeDef kControlHead[] = {
    {0, "\x01Name", "string", ""},        {1, "Tag", "string", ""},
    {2, "Visible", "boolean", "true"},     {3, "\x01Parent", "objhandle", "0"},
    {4, "X", "integer", "0"},              {5, "Y", "integer", "0"},
    {6, "Width", "integer", "0"},          {7, "Height", "integer", "0"},
    {8, "TabOrder", "integer", "0"},       {9, "DragIcon", "string", ""},
    {10, "DragAuto", "boolean", "false"},  {11, "BringToTop", "boolean", "false"},
};

inline constexpr AttributeDef kFont[] = {
    {0, "TextSize", "integer", "-10"},          {1, "Weight", "integer", "400"},
    {2, "FontCharSet", "fontcharset", "ansi"},   {3, "FontPitch", "fontpitch", "variable"},
    {4, "FontFamily", "fontfamily", "swiss"},    {5, "FaceName", "string", "Arial"},
    {6, "Italic", "boolean", "false"},           {7, "UnderLine", "boolean", "false"},
};


}  // namespace qxvm::catalog
