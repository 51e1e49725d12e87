// Text controls: static text and static hyperlink, the edits, the edit mask and the rich text edit.
#include "platform/qxvm/catalog/text_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
// Starts at 20 because the font block, placed at 12, takes up 12 to 19: its TextSize goes from 0
// to 12 and its UnderLine from 7 to 19. The default of Text is the word "none", not an empty
// string.
constexpr AttributeDef kStaticTextOwn[] = {
    {20, "Pointer", "string", "Arrow!"},      {21, "TextColor", "unsignedlong", "0"},
    {22, "BackColor", "unsignedlong", "12632256"}, {23, "Enabled", "boolean", "true"},
    {24, "Text", "string", "none"},           {25, "Alignment", "alignment", "left"},
    {26, "Border", "boolean", "false"},       {27, "BorderColor", "unsignedlong", "0"},
    {28, "FillPattern", "fillpattern", "solid"}, {29, "BorderStyle", "borderstyle", "flat"},
    {30, "FocusRectangle", "boolean", "false"}, {31, "RightToLeft", "boolean", "false"},
    {32, "disabledlook", "boolean", "false"},
};
// Continues at 33, right after the last static text row at 32.
constexpr AttributeDef kStaticHyperLinkOwn[] = {{33, "URL", "string", ""}};
constexpr AttributeBlock kStaticTextBlocks[] = {{kControlHead}, {kFont, 12}, {kStaticTextOwn}};
// The static text list is used again unchanged, so each static text attribute has the same index
// in a hyperlink. A row added to static text at 33 would clash with URL here.
constexpr AttributeBlock kStaticHyperLinkBlocks[] = {{kControlHead}, {kFont, 12}, {kStaticTextOwn}, {kStaticHyperLinkOwn}};

// The edits share the head, the font at 13 and the texts and colours from 21 to 26.
constexpr AttributeDef kEditCommon[] = {
    {12, "\x01Reserved", "integer", "0"},     {21, "Pointer", "string", "ibeam!"},
    {22, "TextColor", "unsignedlong", "0"},   {23, "BackColor", "unsignedlong", "16777215"},
    {24, "Enabled", "boolean", "true"},       {25, "Text", "string", ""},
    {26, "Border", "boolean", "true"},
};
// Follows the common edit rows, which end at 26. Several names also appear in the multi-line list,
// but at other indexes and sometimes with other defaults: AutoHScroll is 27 and true here, 29 and
// false there. Code that works by index must know which edit it has.
constexpr AttributeDef kSingleLineEditOwn[] = {
    {27, "AutoHScroll", "boolean", "true"},   {28, "Password", "boolean", "false"},
    {29, "TextCase", "textcase", "anycase"},  {30, "Limit", "integer", "0"},
    {31, "Accelerator", "character", ""},     {32, "DisplayOnly", "boolean", "false"},
    {33, "BorderStyle", "borderstyle", "lowered"}, {34, "HideSelection", "boolean", "true"},
    {35, "RightToLeft", "boolean", "false"},
};
// TabStop is the one array in this list, marked by kAttrArray. The list ends at 40, and the edit
// mask's own rows count on that.
constexpr AttributeDef kMultiLineEditOwn[] = {
    {27, "HScrollBar", "boolean", "false"},   {28, "VScrollBar", "boolean", "false"},
    {29, "AutoHScroll", "boolean", "false"},  {30, "AutoVScroll", "boolean", "false"},
    {31, "Alignment", "alignment", "left"},   {32, "TextCase", "textcase", "anycase"},
    {33, "Limit", "integer", "0"},            {34, "TabStop", "integer", "8", kAttrArray},
    {35, "Accelerator", "character", ""},     {36, "DisplayOnly", "boolean", "false"},
    {37, "BorderStyle", "borderstyle", "lowered"}, {38, "HideSelection", "boolean", "true"},
    {39, "IgnoreDefaultButton", "boolean", "false"}, {40, "RightToLeft", "boolean", "false"},
};
// The blocks are not in index order. The common rows hold 12 and 21 to 26, and the font placed at
// 13 fills the space between, from 13 to 20. Moving the font by one would make it collide with 12
// or 21.
constexpr AttributeBlock kSingleLineEditBlocks[] = {{kControlHead}, {kFont, 13}, {kEditCommon}, {kSingleLineEditOwn}};
constexpr AttributeBlock kMultiLineEditBlocks[] = {{kControlHead}, {kFont, 13}, {kEditCommon}, {kMultiLineEditOwn}};

// Numbered from 41 to follow the multi-line rows. A new multi-line attribute at 41 would take the
// index of MaskDataType.
constexpr AttributeDef kEditMaskOwn[] = {
    {41, "MaskDataType", "maskdatatype", "stringmask"}, {42, "Mask", "string", ""},
    {43, "AutoSkip", "boolean", "false"},  {44, "Spin", "boolean", "false"},
    {45, "DisplayData", "string", ""},     {46, "Increment", "double", "0"},
    {47, "MinMax", "string", ""},          {48, "UseCodeTable", "boolean", "false"},
};
// An edit mask is put together from the multi-line rows, not the single-line ones, so changes to
// kMultiLineEditOwn also change the edit mask.
constexpr AttributeBlock kEditMaskBlocks[] = {
    {kControlHead}, {kFont, 13}, {kEditCommon}, {kMultiLineEditOwn}, {kEditMaskOwn}};

// Uses neither the font block nor the common edit rows, so its own rows start directly after the
// head and run from 12 to 41. Names shared with the other edits sit elsewhere: Pointer is 12 here
// and 21 there, BackColor 15 and not 23. VScrollBar is true here but false for a multi-line edit.
constexpr AttributeDef kRichTextEditOwn[] = {
    {12, "Pointer", "string", "ibeam!"},           {13, "HScrollBar", "boolean", "false"},
    {14, "VScrollBar", "boolean", "true"},          {15, "BackColor", "unsignedlong", "16777215"},
    {16, "Modified", "boolean", "false"},           {17, "WordWrap", "boolean", "true"},
    {18, "PicturesAsFrame", "boolean", "false"},    {19, "ReturnsVisible", "boolean", "false"},
    {20, "SpacesVisible", "boolean", "false"},      {21, "TabsVisible", "boolean", "false"},
    {22, "InputFieldBackColor", "unsignedlong", "12632256"}, {23, "InputFieldsVisible", "boolean", "false"},
    {24, "InputFieldNamesVisible", "boolean", "false"}, {25, "RulerBar", "boolean", "false"},
    {26, "TabBar", "boolean", "false"},             {27, "ToolBar", "boolean", "false"},
    {28, "HeaderFooter", "boolean", "false"},       {29, "PopMenu", "boolean", "true"},
    {30, "UndoDepth", "integer", "0"},              {31, "LeftMargin", "long", "0"},
    {32, "TopMargin", "long", "0"},                 {33, "RightMargin", "long", "0"},
    {34, "BottomMargin", "long", "0"},              {35, "DocumentName", "string", ""},
    {36, "DisplayOnly", "boolean", "false"},        {37, "Resizable", "boolean", "false"},
    {38, "Enabled", "boolean", "true"},
    {39, "Border", "boolean", "true"},              {40, "Accelerator", "character", ""},
    {41, "BorderStyle", "borderstyle", "lowered"},
};
constexpr AttributeBlock kRichTextEditBlocks[] = {{kControlHead}, {kRichTextEditOwn}};

constexpr RoutineDef kStaticTextEvents[] = {{"clicked", ""}, {"doubleclicked", ""}};
// Shared by the single-line edit, the multi-line edit and the edit mask; the rich text edit lists
// no events of its own.
constexpr RoutineDef kEditEvents[] = {{"modified", ""}};

// Each class here has dragcontrol as its ancestor. A static hyperlink is therefore not a
// descendant of static text, nor an edit mask of a multi-line edit; what they have in common comes
// from the shared blocks and event lists, and an ancestor test won't show it.
constexpr ClassDef kTextClasses[] = {
    {.typeCode = QXVM_CLASS_STATICTEXT, .name = "statictext", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kStaticTextBlocks, .events = kStaticTextEvents},
    {.typeCode = QXVM_CLASS_SINGLELINEEDIT, .name = "singlelineedit", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kSingleLineEditBlocks, .events = kEditEvents},
    {.typeCode = QXVM_CLASS_MULTILINEEDIT, .name = "multilineedit", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kMultiLineEditBlocks, .events = kEditEvents},
    {.typeCode = QXVM_CLASS_STATICHYPERLINK, .name = "statichyperlink", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kStaticHyperLinkBlocks, .events = kStaticTextEvents},
    {.typeCode = QXVM_CLASS_EDITMASK, .name = "editmask", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kEditMaskBlocks, .events = kEditEvents},
    {.typeCode = QXVM_CLASS_RICHTEXTEDIT, .name = "richtextedit", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kRichTextEditBlocks},
};
}  // namespace

// The span views the static table directly, so callers get no copy and have nothing to free.
std::span<const ClassDef> TextClasses() { return kTextClasses; }

}  // namespace qxvm::catalog
