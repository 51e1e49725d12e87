// The controls that carry more than a text: the rowsheet control, the graph with its
// sub-objects (the display attributes of its texts and its three axes), the scroll bars, the OLE
// controls and the tab.
#include "platform/qxvm/catalog/control_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
// Describes the rowsheet, graph, scroll bar, OLE and tab classes, plus the two helper classes that
// a graph refers to, as constant tables. Attribute blocks are combined per class, and the final
// index of an attribute is its own index plus the offset of its block. The order of blocks in a
// list therefore need not be the order of indexes: several classes here fill a hole in one block
// with a later one. Within a class no two blocks may land on the same index. ControlClasses
// exposes the finished table.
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
// The rowsheet is the only class of this table that declares an event; the event has no arguments
// and no return type.
constexpr RoutineDef kRowSheetEvents[] = {{"rowfocuschanged", ""}};

// Indexes 22, 29 and 31 are left out on purpose of the numbering: each entry carries its own
// index, so closing the gaps would move every later attribute. The types of 34 to 39 are not basic
// or enumerated types but the names of two classes in kControlClasses, grdispattr and graxis, and
// their default text is empty.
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
    {34, "TitleDispAttr", "grdispattr", ""},    {35, "LegendDispAttr", "grdispattr", ""},
    {36, "PieDispAttr", "grdispattr", ""},      {37, "Series", "graxis", ""},
    {38, "Category", "graxis", ""},             {39, "Values", "graxis", ""},
};
constexpr AttributeBlock kGraphBlocks[] = {{kControlHead}, {kGraphOwn}};

// The sub-objects' defaults are those the graph's create event leaves unwritten.
constexpr AttributeDef kGraphPartHead[] = {{0, "\x01Name", "string", ""}, {1, "\x01Parent", "objhandle", "0"}};
// Follows the two head entries, so it starts at 2. The enumerated defaults are all the names with
// value 0, such as ansi, anyfont and solid, in line with the zero and empty defaults of the other
// attributes.
constexpr AttributeDef kDispAttrOwn[] = {
    {2, "TextSize", "integer", "0"},            {3, "Weight", "integer", "0"},
    {4, "FaceName", "string", ""},              {5, "Italic", "boolean", "false"},
    {6, "Underline", "boolean", "false"},       {7, "FontCharSet", "fontcharset", "ansi"},
    {8, "FontFamily", "fontfamily", "anyfont"}, {9, "FontPitch", "fontpitch", "defaultpitch"},
    {10, "Alignment", "alignment", "left"},     {11, "TextColor", "unsignedlong", "0"},
    {12, "BackColor", "unsignedlong", "0"},     {13, "FillPattern", "fillpattern", "solid"},
    {14, "Format", "string", ""},               {15, "DisplayExpression", "string", ""},
    {16, "AutoSize", "boolean", "false"},       {17, "Escapement", "integer", "0"},
};
// Graph parts use their own short head instead of kControlHead, so index 2 is already TextSize
// here and Label on an axis. In the head's names the byte 1 is written as a hex escape, which
// takes in every hex digit that follows: it ends before N and P, but a name beginning with A to F
// would need a split literal.
constexpr AttributeBlock kDispAttrBlocks[] = {{kGraphPartHead}, {kDispAttrOwn}};
// An axis in turn refers to two display attribute objects, at 26 and 27. A graph with its three
// own ones and three axes thus names 3 + 3 * 2 = 9 attributes of type grdispattr in total.
constexpr AttributeDef kAxisOwn[] = {
    {2, "Label", "string", ""},                    {3, "AutoScale", "boolean", "false"},
    {4, "ShadeBackEdge", "boolean", "false"},      {5, "MinimumValue", "double", "0"},
    {6, "MaximumValue", "double", "0"},            {7, "RoundTo", "double", "0"},
    {8, "RoundToUnit", "grroundtotype", "rnddefault"}, {9, "MajorDivisions", "integer", "0"},
    {10, "MinorDivisions", "integer", "0"},        {11, "DisplayEveryNLabels", "integer", "0"},
    {12, "Frame", "linestyle", "continuous"},      {13, "PrimaryLine", "linestyle", "continuous"},
    {14, "SecondaryLine", "linestyle", "continuous"}, {15, "MajorGridLine", "linestyle", "continuous"},
    {16, "MinorGridLine", "linestyle", "continuous"}, {17, "DropLines", "linestyle", "continuous"},
    {18, "OriginLine", "linestyle", "continuous"}, {19, "ScaleType", "grscaletype", "linear"},
    {20, "ScaleValue", "grscalevalue", "actual"},  {21, "MajorTic", "grtictype", "notic"},
    {22, "MinorTic", "grtictype", "notic"},        {23, "DataType", "graxisdatatype", "adtdefault"},
    {24, "MinValDateTime", "datetime", ""},        {25, "MaxValDateTime", "datetime", ""},
    {26, "DispAttr", "grdispattr", ""},            {27, "LabelDispAttr", "grdispattr", ""},
};
constexpr AttributeBlock kAxisBlocks[] = {{kGraphPartHead}, {kAxisOwn}};

// The horizontal bar's thirteenth attribute is StdHeight, the vertical one's StdWidth.
constexpr AttributeDef kScrollBarOwn[] = {
    {12, "Pointer", "string", "Arrow!"}, {14, "MinPosition", "integer", "0"},
    {15, "MaxPosition", "integer", "100"}, {16, "Position", "integer", "0"},
};
// Fills index 13, which kScrollBarOwn skips between 12 and 14. Keeping the one differing attribute
// in a block of its own lets both scroll bars share the rest.
constexpr AttributeDef kStdHeight[] = {{13, "StdHeight", "boolean", "true"}};
constexpr AttributeDef kStdWidth[] = {{13, "StdWidth", "boolean", "true"}};
constexpr AttributeBlock kHScrollBarBlocks[] = {{kControlHead}, {kScrollBarOwn}, {kStdHeight}};
constexpr AttributeBlock kVScrollBarBlocks[] = {{kControlHead}, {kScrollBarOwn}, {kStdWidth}};

// Leaves 21, 22 and the range from 24 to 39 for the two OLE classes to fill in part. An entry
// added here must avoid the indexes of both kOleControlOwn and kOleCustomControlOwn.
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
// Index 24 is Default here but Resizable in kOleControlOwn, so the class has to be known before an
// index above 23 is interpreted. The jump from 25 to 34 makes room for the font.
constexpr AttributeDef kOleCustomControlOwn[] = {
    {24, "Default", "boolean", "false"}, {25, "Cancel", "boolean", "false"},
    {34, "TextColor", "unsignedlong", "0"}, {35, "Alignment", "alignment", "left"},
};
constexpr AttributeBlock kOleControlBlocks[] = {{kControlHead}, {kOleCommon}, {kOleControlOwn}};
// The font block is moved to 26 and has to fit into 26 to 33, since 34 is TextColor. These are the
// same eight places that it gets between 12 and 19 in the button classes.
constexpr AttributeBlock kOleCustomControlBlocks[] = {{kControlHead}, {kOleCommon}, {kOleCustomControlOwn}, {kFont, 26}};

// Control at 13 is an array, marked by kAttrArray, whose element type is the class dragcontrol.
// The next index in this block is 22 because the font, moved to 14, has the places 14 to 21.
// SelectedTab defaults to 1, not 0.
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

// The controlArray of the tab must stay equal to the index of Control in kTabOwn, 13; moving that
// attribute means changing both. The other classes keep the default 0xFFFF and so name no such
// array. The two graph parts descend from the base object, unlike the controls, which descend from
// the drag control.
constexpr ClassDef kControlClasses[] = {
    {.typeCode = QXVM_CLASS_ROWSHEET, .name = "rowsheet", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kRowSheetBlocks, .events = kRowSheetEvents},
    {.typeCode = QXVM_CLASS_GRAPH, .name = "graph", .ancestor = QXVM_CLASS_DRAGCONTROL, .attributes = kGraphBlocks},
    {.typeCode = QXVM_CLASS_GRDISPATTR, .name = "grdispattr", .ancestor = QXVM_CLASS_BASEOBJECT, .attributes = kDispAttrBlocks},
    {.typeCode = QXVM_CLASS_GRAXIS, .name = "graxis", .ancestor = QXVM_CLASS_BASEOBJECT, .attributes = kAxisBlocks},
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
