// The controls that carry more than a text: the rowsheet control, the graph, the scroll bars,
// the OLE controls and the tab.
#include "platform/qxvm/catalog/control_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeDef kRowSheetOwn[] = {
    {12, "Enabled", "boolean", "true"},       {13, "TitleBar", "boolean", "false"},
    {14, "Title", "string", ""},              {15, "DataObject", "string", ""},
    {16, "ControlMenu", "boolean", "false"},  {17, "MinBox", "boolean", "false"},
    {18, "MaxBox", "boolean", "false"},       {19, "HScrollBar", "boolean", "false"},
    {20, "VScrollBar", "boolean", "false"},   {21, "Resizable", "boolean", "false"},
    {22, "Border", "boolean", "true"},        {23, "Icon", "string", "Application!"},
    {24, "HSplitScroll", "boolean", "false"}, {25, "LiveScroll", "boolean", "false"},
    {26, "BorderStyle", "borderstyle", "flat"},
};
constexpr AttributeBlock kRowSheetBlocks[] = {{kControlHead}, {kRowSheetOwn}};

constexpr AttributeDef kGraphOwn[] = {
    {12, "Pointer", "string", "Arrow!"},       {13, "Enabled", "boolean", "true"},
    {14, "Border", "boolean", "true"},         {15, "GraphType", "grgraphtype", "colgraph"},
    {16, "TextColor", "unsignedlong", "0"},    {17, "BackColor", "unsignedlong", "16777215"},
    {18, "ShadeColor", "unsignedlong", "8421504"}, {19, "OverlapPercent", "integer", "0"},
    {20, "Spacing", "integer", "100"},         {21, "Title", "string", ""},
    {23, "Elevation", "integer", "20"},        {24, "Rotation", "integer", "-20"},
    {25, "Perspective", "integer", "2"},       {26, "Depth", "integer", "100"},
    {27, "SeriesSort", "grsorttype", "unsorted"}, {28, "CategorySort", "grsorttype", "unsorted"},
    {30, "Legend", "grlegendtype", "nolegend"},
    {32, "BorderStyle", "borderstyle", "flat"}, {33, "FocusRectangle", "boolean", "true"},
};
constexpr AttributeBlock kGraphBlocks[] = {{kControlHead}, {kGraphOwn}};

// The horizontal bar's thirteenth attribute is StdHeight, the vertical one's StdWidth.
constexpr AttributeDef kScrollBarOwn[] = {
    {12, "Pointer", "string", "Arrow!"}, {14, "MinPosition", "integer", "0"},
    {15, "MaxPosition", "integer", "100"}, {16, "Position", "integer", "0"},
};
constexpr AttributeDef kStdHeight[] = {{13, "StdHeight", "boolean", "true"}};
constexpr AttributeDef kStdWidth[] = {{13, "StdWidth", "boolean", "true"}};
constexpr AttributeBlock kHScrollBarBlocks[] = {{kControlHead}, {kScrollBarOwn}, {kStdHeight}};
constexpr AttributeBlock kVScrollBarBlocks[] = {{kControlHead}, {kScrollBarOwn}, {kStdWidth}};

constexpr AttributeDef kOleCommon[] = {
    {14, "Enabled", "boolean", "true"},        {15, "Border", "boolean", "true"},
    {16, "BorderStyle", "borderstyle", "flat"}, {17, "BackColor", "unsignedlong", "12632256"},
    {18, "Pointer", "string", "Arrow!"},       {19, "FocusRectangle", "boolean", "true"},
    {20, "IsDragTarget", "boolean", "false"},  {23, "DisplayName", "string", ""},
    // Where the control's stored data are: past every index the reports read.
    {40, "BinaryKey", "string", ""},           {41, "BinaryIndex", "integer", "0"},
    {42, "SizeMode", "omsizemode", "clip"},
};
constexpr AttributeDef kOleControlOwn[] = {
    {24, "Resizable", "boolean", "false"},             {26, "Activation", "omactivation", "activateondoubleclick"},
    {27, "DisplayType", "omdisplaytype", "displayascontent"}, {28, "ContentsAllowed", "omcontentsallowed", "containsany"},
    {29, "LinkUpdateOptions", "omlinkupdateoptions", "linkupdateautomatic"},
};
constexpr AttributeDef kOleCustomControlOwn[] = {
    {24, "Default", "boolean", "false"}, {25, "Cancel", "boolean", "false"},
    {34, "TextColor", "unsignedlong", "0"}, {35, "Alignment", "alignment", "left"},
};
constexpr AttributeBlock kOleControlBlocks[] = {{kControlHead}, {kOleCommon}, {kOleControlOwn}};
constexpr AttributeBlock kOleCustomControlBlocks[] = {{kControlHead}, {kOleCommon}, {kOleCustomControlOwn}, {kFont, 26}};

constexpr AttributeDef kTabOwn[] = {
    {12, "Enabled", "boolean", "true"},          {13, "Control", "dragcontrol", "", kAttrArray},
    {22, "Pointer", "string", "Arrow!"},         {23, "BackColor", "unsignedlong", "12632256"},
    {24, "FixedWidth", "boolean", "false"},      {25, "Multiline", "boolean", "false"},
    {26, "RaggedRight", "boolean", "true"},      {27, "FocusOnButtonDown", "boolean", "false"},
    {28, "Hintlets", "boolean", "false"},        {29, "ShowText", "boolean", "true"},
    {30, "ShowPicture", "boolean", "true"},      {31, "BoldSelectedText", "boolean", "false"},
    {32, "PerpendicularText", "boolean", "false"}, {33, "PictureOnRight", "boolean", "false"},
    {34, "CreateOnDemand", "boolean", "false"},  {35, "TabPosition", "tabposition", "tabsontop"},
    {36, "Alignment", "alignment", "left"},      {37, "SelectedTab", "integer", "1"},
};
constexpr AttributeBlock kTabBlocks[] = {{kControlHead}, {kFont, 14}, {kTabOwn}};

constexpr ClassDef kControlClasses[] = {
    {.typeCode = QXVM_CLASS_ROWSHEET, .name = "rowsheet", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kRowSheetBlocks},
    {.typeCode = QXVM_CLASS_GRAPH, .name = "graph", .ancestor = QXVM_CLASS_DRAGCONTROL, .attributes = kGraphBlocks},
    {.typeCode = QXVM_CLASS_HSCROLLBAR, .name = "hscrollbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kHScrollBarBlocks},
    {.typeCode = QXVM_CLASS_VSCROLLBAR, .name = "vscrollbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kVScrollBarBlocks},
    {.typeCode = QXVM_CLASS_OLECONTROL, .name = "olecontrol", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kOleControlBlocks},
    {.typeCode = QXVM_CLASS_OLECUSTOMCONTROL, .name = "olecustomcontrol", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kOleCustomControlBlocks},
    {.typeCode = QXVM_CLASS_TAB, .name = "tab", .ancestor = QXVM_CLASS_DRAGCONTROL, .attributes = kTabBlocks,
     .controlArray = 13},
};
}  // namespace

std::span<const ClassDef> ControlClasses() { return kControlClasses; }

}  // namespace qxvm::catalog
