// The enumerated types of the system group. Their class words lie above the system classes'.
#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

namespace {
constexpr EnumValueSpec kAlignment[] = {{"left", 0}, {"center", 1}, {"right", 2}, {"justify", 3}};
constexpr EnumValueSpec kBorderStyle[] = {
    {"boxed", 0}, {"shadowed", 1}, {"flat", 2}, {"lowered", 5}, {"raised", 6}};
constexpr EnumValueSpec kWindowType[] = {
    {"main", 0}, {"child", 1}, {"popup", 2}, {"response", 3}, {"mdi", 4}, {"mdihelp", 5}};
constexpr EnumValueSpec kWindowState[] = {{"normal", 0}, {"maximized", 1}, {"minimized", 2}};
constexpr EnumValueSpec kFillPattern[] = {{"solid", 0},     {"horizontal", 1}, {"vertical", 2},
                                          {"fdiagonal", 3}, {"bdiagonal", 4},  {"square", 5},
                                          {"diamond", 6}};
constexpr EnumValueSpec kLineStyle[] = {{"continuous", 0}, {"dash", 1},       {"dot", 2},
                                        {"dashdot", 3},    {"dashdotdot", 4}, {"transparent", 5}};
constexpr EnumValueSpec kTextCase[] = {{"anycase", 0}, {"upper", 1}, {"lower", 2}};
constexpr EnumValueSpec kFontCharSet[] = {{"ansi", 0},       {"defaultcharset", 1}, {"symbol", 2},
                                          {"shiftjis", 128}, {"hangeul", 129},      {"gb2312", 134},
                                          {"chinesebig5", 136}, {"oem", 255}};
constexpr EnumValueSpec kFontPitch[] = {{"defaultpitch", 0}, {"fixed", 1}, {"variable", 2}};
constexpr EnumValueSpec kFontFamily[] = {{"anyfont", 0}, {"roman", 1},  {"swiss", 2},
                                         {"modern", 3},  {"script", 4}, {"decorative", 5}};
constexpr EnumValueSpec kToolbarAlignment[] = {
    {"atleft", 0}, {"attop", 1}, {"atright", 2}, {"atbottom", 3}, {"floating", 4}};
constexpr EnumValueSpec kObjectType[] = {{"customvisual", 0}, {"externalvisual", 1}, {"standardvisual", 2}};

constexpr EnumSpec kEnumerations[] = {
    {0x4200, "alignment", kAlignment},         {0x4201, "borderstyle", kBorderStyle},
    {0x4202, "windowtype", kWindowType},       {0x4203, "windowstate", kWindowState},
    {0x4204, "fillpattern", kFillPattern},     {0x4205, "linestyle", kLineStyle},
    {0x4206, "textcase", kTextCase},           {0x4207, "fontcharset", kFontCharSet},
    {0x4208, "fontpitch", kFontPitch},         {0x4209, "fontfamily", kFontFamily},
    {0x420A, "toolbaralignment", kToolbarAlignment}, {0x420B, "objecttype", kObjectType},
};
}  // namespace

std::span<const EnumSpec> Enumerations() { return kEnumerations; }

}  // namespace qxvm::catalog
