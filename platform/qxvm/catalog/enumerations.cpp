// The enumerated types of the system group. Their class words lie above the system classes'.
#include "platform/qxvm/catalog/enumerations.h"

namespace qxvm::catalog {

namespace {
// Gives every enumerated type of the catalogue its value names and numbers, one array for each
// type. The arrays alone have no identity: kEnumerations at the end binds each to a class word and
// to the type name that attribute definitions use. An attribute default such as "flat" of type
// "borderstyle" is a value name from here, so renaming a value or a type also means changing the
// attribute tables that mention it. Enumerations returns the list.
constexpr EnumValueDef kAlignment[] = {{"left", 0}, {"center", 1}, {"right", 2}, {"justify", 3}};
// The numbers are not positions in the array: 3 and 4 are unused, so lowered is the fourth entry
// but has the value 5. Look values up by the value member, not by subscript.
constexpr EnumValueDef kBorderStyle[] = {
    {"boxed", 0}, {"shadowed", 1}, {"flat", 2}, {"lowered", 5}, {"raised", 6}};
constexpr EnumValueDef kWindowType[] = {
    {"main", 0}, {"child", 1}, {"popup", 2}, {"response", 3}, {"mdi", 4}, {"mdihelp", 5}};
constexpr EnumValueDef kWindowState[] = {{"normal", 0}, {"maximized", 1}, {"minimized", 2}};
// The patterns from horizontal to bdiagonal are one higher than the Windows GDI hatch constants,
// because 0 is taken by solid: horizontal is 1 here and HS_HORIZONTAL is 0. A value needs 1
// subtracted before it can serve as a GDI hatch style.
constexpr EnumValueDef kFillPattern[] = {{"solid", 0},     {"horizontal", 1}, {"vertical", 2},
                                          {"fdiagonal", 3}, {"bdiagonal", 4},  {"square", 5},
                                          {"diamond", 6}};
// Same numbers as the GDI pen styles from PS_SOLID, 0, to PS_NULL, 5, with transparent in the
// place of the null pen.
constexpr EnumValueDef kLineStyle[] = {{"continuous", 0}, {"dash", 1},       {"dot", 2},
                                        {"dashdot", 3},    {"dashdotdot", 4}, {"transparent", 5}};
constexpr EnumValueDef kTextCase[] = {{"anycase", 0}, {"upper", 1}, {"lower", 2}};
// These are the Windows character set numbers, which explains the jumps from 2 to 128 and from 136
// to 255; they must not be renumbered.
constexpr EnumValueDef kFontCharSet[] = {{"ansi", 0},       {"defaultcharset", 1}, {"symbol", 2},
                                          {"shiftjis", 128}, {"hangeul", 129},      {"gb2312", 134},
                                          {"chinesebig5", 136}, {"oem", 255}};
constexpr EnumValueDef kFontPitch[] = {{"defaultpitch", 0}, {"fixed", 1}, {"variable", 2}};
// Numbered 0 to 5, whereas the GDI family constants keep the family in the upper four bits: swiss
// is 2 here and FF_SWISS is 2 << 4 = 32.
constexpr EnumValueDef kFontFamily[] = {{"anyfont", 0}, {"roman", 1},  {"swiss", 2},
                                         {"modern", 3},  {"script", 4}, {"decorative", 5}};
constexpr EnumValueDef kToolbarAlignment[] = {
    {"atleft", 0}, {"attop", 1}, {"atright", 2}, {"atbottom", 3}, {"floating", 4}};
constexpr EnumValueDef kObjectType[] = {{"customvisual", 0}, {"externalvisual", 1}, {"standardvisual", 2}};

// The numbering does not keep related kinds together: pie3d, area3d and line3d come last, so
// areagraph is 0 but area3d is 15. A range test cannot pick out a family or the 3D kinds.
constexpr EnumValueDef kGraphType[] = {
    {"areagraph", 0},     {"bargraph", 1},        {"bar3dgraph", 2},          {"bar3dobjgraph", 3},
    {"barstackgraph", 4}, {"barstack3dobjgraph", 5}, {"colgraph", 6},         {"col3dgraph", 7},
    {"col3dobjgraph", 8}, {"colstackgraph", 9},   {"colstack3dobjgraph", 10}, {"linegraph", 11},
    {"piegraph", 12},     {"scattergraph", 13},   {"pie3d", 14},              {"area3d", 15},
    {"line3d", 16}};
// Shares value names with kToolbarAlignment but not the numbers: atleft is 1 here and 0 there,
// attop 3 here and 1 there. A value name has a meaning only together with its enumeration.
constexpr EnumValueDef kLegendType[] = {
    {"nolegend", 0}, {"atleft", 1}, {"atright", 2}, {"attop", 3}, {"atbottom", 4}};
constexpr EnumValueDef kScaleType[] = {{"linear", 0}, {"log10", 1}, {"loge", 2}};
constexpr EnumValueDef kScaleValue[] = {{"actual", 0}, {"cumulative", 1}, {"percentage", 2}, {"cumulativepercent", 3}};
constexpr EnumValueDef kTicType[] = {{"notic", 0}, {"inside", 1}, {"outside", 2}, {"straddle", 3}};
constexpr EnumValueDef kAxisDataType[] = {{"adtdefault", 0}, {"adttext", 1}, {"adtdouble", 2},
                                          {"adtdatetime", 3}, {"adtdate", 4}, {"adttime", 5}};
constexpr EnumValueDef kRoundToType[] = {{"rnddefault", 0}, {"rndyears", 1},   {"rndmonths", 2},
                                         {"rnddays", 3},    {"rndhours", 4},   {"rndminutes", 5},
                                         {"rndseconds", 6}, {"rndmicroseconds", 7}, {"rndnumber", 8}};
constexpr EnumValueDef kGraphSortType[] = {
    {"unsorted", 0}, {"ascending", 1}, {"descending", 2}, {"userdefinedsort", 3}};
// The ordinals below are those the design-time objects apply; their names are ours.
constexpr EnumValueDef kTabPosition[] = {
    {"tabsontop", 0},          {"tabsonleft", 1},         {"tabsonright", 2},
    {"tabsonbottom", 3},       {"tabsonleftandright", 4}, {"tabsontopandbottom", 5},
    {"tabsonbottomandtop", 6}, {"tabsonrightandleft", 7}};
// Starts at 1, so a zeroed value matches no name in this enumeration.
constexpr EnumValueDef kMaskDataType[] = {
    {"stringmask", 1}, {"numericmask", 2}, {"datemask", 3}, {"timemask", 4}, {"datetimemask", 5},
    {"decimalmask", 6}};
constexpr EnumValueDef kTickMarks[] = {{"ticksbottom", 0}, {"tickstop", 1}, {"ticksboth", 2}, {"ticksnone", 3}};
constexpr EnumValueDef kVTextAlign[] = {{"top", 0}, {"topline", 1}, {"vcenter", 2}, {"bottom", 3}};
// Has the same entries as kGraphSortType but remains a separate type with its own class word,
// 0x4212 against 0x420E. List and tree views use this one, the graph the other.
constexpr EnumValueDef kSortType[] = {
    {"unsorted", 0}, {"ascending", 1}, {"descending", 2}, {"userdefinedsort", 3}};
// Agrees with the Win32 list view styles LVS_ICON, LVS_REPORT, LVS_SMALLICON and LVS_LIST, 0 to 3,
// which is why report comes before small icon.
constexpr EnumValueDef kListViewView[] = {
    {"listviewlargeicon", 0}, {"listviewreport", 1}, {"listviewsmallicon", 2}, {"listviewlist", 3}};
constexpr EnumValueDef kOleActivation[] = {
    {"activatemanually", 0}, {"activateongetfocus", 1}, {"activateondoubleclick", 2}};
constexpr EnumValueDef kOleDisplayType[] = {
    {"displayascontent", 0}, {"displayasicon", 1}, {"displayasactivexdocument", 2}};
constexpr EnumValueDef kOleContentsAllowed[] = {
    {"containsany", 0}, {"containsembeddedonly", 1}, {"containslinkedonly", 2}};
constexpr EnumValueDef kOleLinkUpdate[] = {{"linkupdateautomatic", 0}, {"linkupdatemanual", 1}};
constexpr EnumValueDef kOleSizeMode[] = {{"clip", 0}, {"stretch", 1}};
// How a menu item of a sheet's menu goes into the frame's menu, and the part an item plays.
constexpr EnumValueDef kMenuMergeOption[] = {{"filemenu", 0}, {"editmenu", 1}, {"windowmenu", 2},
                                             {"helpmenu", 3}, {"merge", 4},    {"exclude", 5}};
constexpr EnumValueDef kMenuItemType[] = {
    {"menuitemtypenormal", 0}, {"menuitemtypeabout", 1}, {"menuitemtypeexit", 2}, {"menuitemtypehelp", 3}};

// Class words run without a gap from 0x4200 to 0x4220, which makes 33 types, and the entries are
// in that order. The order of the arrays above differs, so a type's word can be read only here:
// kTickMarks stands before kVTextAlign but has 0x4218 against 0x4211. A further type fits at the
// end with 0x4221, which leaves the existing words as they are.
constexpr EnumDef kEnumerations[] = {
    {0x4200, "alignment", kAlignment},         {0x4201, "borderstyle", kBorderStyle},
    {0x4202, "windowtype", kWindowType},       {0x4203, "windowstate", kWindowState},
    {0x4204, "fillpattern", kFillPattern},     {0x4205, "linestyle", kLineStyle},
    {0x4206, "textcase", kTextCase},           {0x4207, "fontcharset", kFontCharSet},
    {0x4208, "fontpitch", kFontPitch},         {0x4209, "fontfamily", kFontFamily},
    {0x420A, "toolbaralignment", kToolbarAlignment}, {0x420B, "objecttype", kObjectType},
    {0x420C, "grgraphtype", kGraphType},       {0x420D, "grlegendtype", kLegendType},
    {0x420E, "grsorttype", kGraphSortType},    {0x420F, "tabposition", kTabPosition},
    {0x4210, "maskdatatype", kMaskDataType},   {0x4211, "vtextalign", kVTextAlign},
    {0x4212, "sorttype", kSortType},           {0x4213, "listviewview", kListViewView},
    {0x4214, "omactivation", kOleActivation},  {0x4215, "omdisplaytype", kOleDisplayType},
    {0x4216, "omcontentsallowed", kOleContentsAllowed}, {0x4217, "omlinkupdateoptions", kOleLinkUpdate},
    {0x4218, "tickmarks", kTickMarks},         {0x4219, "omsizemode", kOleSizeMode},
    {0x421A, "grscaletype", kScaleType},       {0x421B, "grscalevalue", kScaleValue},
    {0x421C, "grtictype", kTicType},           {0x421D, "graxisdatatype", kAxisDataType},
    {0x421E, "grroundtotype", kRoundToType},   {0x421F, "menumergeoption", kMenuMergeOption},
    {0x4220, "menuitemtype", kMenuItemType},
};
}  // namespace

std::span<const EnumDef> Enumerations() { return kEnumerations; }

}  // namespace qxvm::catalog
