// Text controls: static text, single-line edit and multi-line edit.
#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeSpec kStaticTextOwn[] = {
    {20, "Pointer", "string", "Arrow!"},      {21, "TextColor", "unsignedlong", "0"},
    {22, "BackColor", "unsignedlong", "12632256"}, {23, "Enabled", "boolean", "true"},
    {24, "Text", "string", "none"},           {25, "Alignment", "alignment", "left"},
    {26, "Border", "boolean", "false"},       {27, "BorderColor", "unsignedlong", "0"},
    {28, "FillPattern", "fillpattern", "solid"}, {29, "BorderStyle", "borderstyle", "flat"},
    {30, "FocusRectangle", "boolean", "false"},
};
constexpr AttributeBlock kStaticTextBlocks[] = {{kControlHead}, {kFont, 12}, {kStaticTextOwn}};

// The edits share the head, the font at 13 and the texts and colours from 21 to 26.
constexpr AttributeSpec kEditCommon[] = {
    {12, "\x01Reserved", "integer", "0"},     {21, "Pointer", "string", "ibeam!"},
    {22, "TextColor", "unsignedlong", "0"},   {23, "BackColor", "unsignedlong", "16777215"},
    {24, "Enabled", "boolean", "true"},       {25, "Text", "string", ""},
    {26, "Border", "boolean", "true"},
};
constexpr AttributeSpec kSingleLineEditOwn[] = {
    {27, "AutoHScroll", "boolean", "true"},   {28, "Password", "boolean", "false"},
    {29, "TextCase", "textcase", "anycase"},  {30, "Limit", "integer", "0"},
    {31, "Accelerator", "character", ""},     {32, "DisplayOnly", "boolean", "false"},
    {33, "BorderStyle", "borderstyle", "lowered"}, {34, "HideSelection", "boolean", "true"},
};
constexpr AttributeSpec kMultiLineEditOwn[] = {
    {27, "HScrollBar", "boolean", "false"},   {28, "VScrollBar", "boolean", "false"},
    {29, "AutoHScroll", "boolean", "false"},  {30, "AutoVScroll", "boolean", "false"},
    {31, "Alignment", "alignment", "left"},   {32, "TextCase", "textcase", "anycase"},
    {33, "Limit", "integer", "0"},            {34, "TabStop", "integer", "8", kAttrArray},
    {35, "Accelerator", "character", ""},     {36, "DisplayOnly", "boolean", "false"},
    {37, "BorderStyle", "borderstyle", "lowered"}, {38, "HideSelection", "boolean", "true"},
    {39, "IgnoreDefaultButton", "boolean", "false"},
};
constexpr AttributeBlock kSingleLineEditBlocks[] = {{kControlHead}, {kFont, 13}, {kEditCommon}, {kSingleLineEditOwn}};
constexpr AttributeBlock kMultiLineEditBlocks[] = {{kControlHead}, {kFont, 13}, {kEditCommon}, {kMultiLineEditOwn}};

constexpr RoutineSpec kStaticTextEvents[] = {{"clicked", ""}, {"doubleclicked", ""}};
constexpr RoutineSpec kEditEvents[] = {{"modified", ""}};

constexpr ClassSpec kTextClasses[] = {
    {.typeCode = 16518, .name = "statictext", .ancestor = 16487, .attributes = kStaticTextBlocks,
     .events = kStaticTextEvents},
    {.typeCode = 16549, .name = "singlelineedit", .ancestor = 16487, .attributes = kSingleLineEditBlocks,
     .events = kEditEvents},
    {.typeCode = 16538, .name = "multilineedit", .ancestor = 16487, .attributes = kMultiLineEditBlocks,
     .events = kEditEvents},
};
}  // namespace

std::span<const ClassSpec> TextClasses() { return kTextClasses; }

}  // namespace qxvm::catalog
