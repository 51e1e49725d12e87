// List controls: list boxes and picture list boxes, drop-down list boxes, list views and tree views.
#include "platform/qxvm/catalog/list_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
// Describes six list-like classes as constant tables. They fall into two layouts: the list boxes
// have the font at 12 and their own attributes from 20, while drop-down lists, list views and tree
// views have everything one place later, with a common block at 21 to 24. Picture variants take
// the complete blocks of the plain class and append the picture block behind them. ListClasses
// returns the table that joins the blocks with ancestors and events.
constexpr AttributeDef kListBoxOwn[] = {
    {20, "Pointer", "string", "Arrow!"},        {21, "TextColor", "unsignedlong", "0"},
    {22, "BackColor", "unsignedlong", "16777215"}, {23, "Enabled", "boolean", "true"},
    {24, "Border", "boolean", "true"},           {25, "HScrollBar", "boolean", "false"},
    {26, "VScrollBar", "boolean", "true"},       {27, "Sorted", "boolean", "true"},
    {28, "MultiSelect", "boolean", "false"},     {29, "TabStop", "integer", "8", kAttrArray},
    {30, "Item", "string", "", kAttrArray},      {31, "Accelerator", "character", ""},
    {32, "BorderStyle", "borderstyle", "lowered"}, {33, "ExtendedSelect", "boolean", "false"},
    {34, "DisableNoScroll", "boolean", "false"}, {35, "RightToLeft", "boolean", "false"},
};
// The pictures of a picture list; each class gives the block its own offset.
constexpr AttributeDef kItemPictures[] = {
    {0, "ItemPictureIndex", "integer", "", kAttrArray}, {1, "PictureName", "string", "", kAttrArray},
    {2, "PictureWidth", "integer", "0"},                {3, "PictureHeight", "integer", "0"},
    {4, "PictureMaskColor", "unsignedlong", "12632256"},
};
constexpr AttributeBlock kListBoxBlocks[] = {{kControlHead}, {kFont, 12}, {kListBoxOwn}};
// The offset 36 is the first place after kListBoxOwn, which ends at 35. The relative indexes 0 to
// 4 become 36 to 40, so PictureName, 1 in the block, is attribute 37. An attribute added to
// kListBoxOwn would collide with this unless the offset moved as well.
constexpr AttributeBlock kPictureListBoxBlocks[] = {{kControlHead}, {kFont, 12}, {kListBoxOwn}, {kItemPictures, 36}};

// Drop-down lists, list views and tree views keep the font at 13 and these from 21 on.
constexpr AttributeDef kListCommon[] = {
    {21, "Pointer", "string", "Arrow!"},         {22, "TextColor", "unsignedlong", "0"},
    {23, "BackColor", "unsignedlong", "16777215"}, {24, "Enabled", "boolean", "true"},
};
// Although much of it recurs from kListBoxOwn, the indexes and some defaults differ: Item is 34
// here and 30 there, and VScrollBar starts as false here but true there.
constexpr AttributeDef kDropDownOwn[] = {
    {25, "Text", "string", ""},                 {26, "AllowEdit", "boolean", "false"},
    {27, "AutoHScroll", "boolean", "true"},     {28, "Border", "boolean", "true"},
    {29, "Sorted", "boolean", "true"},          {30, "ShowList", "boolean", "false"},
    {31, "HScrollBar", "boolean", "false"},     {32, "VScrollBar", "boolean", "false"},
    {33, "Limit", "integer", "0"},              {34, "Item", "string", "", kAttrArray},
    {35, "Accelerator", "character", ""},       {36, "BorderStyle", "borderstyle", "lowered"},
    {37, "RightToLeft", "boolean", "false"},
};
constexpr AttributeBlock kDropDownBlocks[] = {{kControlHead}, {kFont, 13}, {kListCommon}, {kDropDownOwn}};
// Here the same picture block starts at 38, after RightToLeft at 37, so PictureName becomes 39
// instead of the 37 of a picture list box.
constexpr AttributeBlock kDropDownPictureBlocks[] = {
    {kControlHead}, {kFont, 13}, {kListCommon}, {kDropDownOwn}, {kItemPictures, 38}};

// The border, accelerator and border style that list views and tree views share.
constexpr AttributeDef kViewFrame[] = {
    {25, "Border", "boolean", "true"}, {26, "Accelerator", "character", ""},
    {27, "BorderStyle", "borderstyle", "lowered"},
};
// Continues after kViewFrame, which ends at 27. The large, small and state pictures each take four
// places in the same order, name array, width, height and mask color, starting at 51, 55 and 59.
// Adding 4 to a large picture index gives the small one, and adding 8 the state one: the width is
// 52, 56 and 60.
constexpr AttributeDef kListViewOwn[] = {
    {28, "AutoArrange", "boolean", "false"},   {29, "ButtonHeader", "boolean", "true"},
    {30, "DeleteItems", "boolean", "false"},   {31, "EditLabels", "boolean", "false"},
    {32, "ExtendedSelect", "boolean", "false"}, {33, "FixedLocations", "boolean", "false"},
    {34, "ShowHeader", "boolean", "true"},     {35, "LabelWrap", "boolean", "true"},
    {36, "Scrolling", "boolean", "true"},      {37, "HideSelection", "boolean", "true"},
    {38, "Gridlines", "boolean", "false"},     {39, "Checkboxes", "boolean", "false"},
    {40, "TrackSelect", "boolean", "false"},   {41, "HeaderDragDrop", "boolean", "false"},
    {42, "FullRowSelect", "boolean", "false"}, {43, "OneClickActivate", "boolean", "false"},
    {44, "TwoClickActivate", "boolean", "false"}, {45, "UnderlineHot", "boolean", "false"},
    {46, "UnderlineCold", "boolean", "false"},
    {47, "SortType", "sorttype", "unsorted"},  {48, "View", "listviewview", "listviewlargeicon"},
    {49, "Item", "string", "", kAttrArray},    {50, "ItemPictureIndex", "integer", "", kAttrArray},
    {51, "LargePictureName", "string", "", kAttrArray}, {52, "LargePictureWidth", "integer", "0"},
    {53, "LargePictureHeight", "integer", "0"}, {54, "LargePictureMaskColor", "unsignedlong", "12632256"},
    {55, "SmallPictureName", "string", "", kAttrArray}, {56, "SmallPictureWidth", "integer", "0"},
    {57, "SmallPictureHeight", "integer", "0"}, {58, "SmallPictureMaskColor", "unsignedlong", "12632256"},
    {59, "StatePictureName", "string", "", kAttrArray}, {60, "StatePictureWidth", "integer", "0"},
    {61, "StatePictureHeight", "integer", "0"}, {62, "StatePictureMaskColor", "unsignedlong", "12632256"},
};
// Starts at 28 like the list view's block but shares no numbering with it: EditLabels is 29 here
// and 31 there, HideSelection 35 here and 37 there. Indexes 36 to 40 have no entry, and since each
// attribute states its own index, SortType stays at 41.
constexpr AttributeDef kTreeViewOwn[] = {
    {28, "Indent", "integer", "0"},           {29, "EditLabels", "boolean", "false"},
    {30, "DeleteItems", "boolean", "false"},  {31, "HasButtons", "boolean", "true"},
    {32, "HasLines", "boolean", "true"},      {33, "LinesAtRoot", "boolean", "false"},
    {34, "DisableDragDrop", "boolean", "true"}, {35, "HideSelection", "boolean", "true"},
    {41, "SortType", "sorttype", "unsorted"}, {42, "PictureName", "string", "", kAttrArray},
    {43, "PictureWidth", "integer", "0"},     {44, "PictureHeight", "integer", "0"},
    {45, "PictureMaskColor", "unsignedlong", "12632256"}, {46, "StatePictureName", "string", "", kAttrArray},
    {47, "StatePictureWidth", "integer", "0"}, {48, "StatePictureHeight", "integer", "0"},
    {49, "StatePictureMaskColor", "long", "12632256"},
};
// The order is head, font at 13 to 20, common part at 21 to 24, frame at 25 to 27, then the view's
// own attributes. A new entry in either shared block would run into the next one, for this class
// and the tree view alike.
constexpr AttributeBlock kListViewBlocks[] = {{kControlHead}, {kFont, 13}, {kListCommon}, {kViewFrame}, {kListViewOwn}};
constexpr AttributeBlock kTreeViewBlocks[] = {{kControlHead}, {kFont, 13}, {kListCommon}, {kViewFrame}, {kTreeViewOwn}};

// A list's events: the chosen entry changed, an entry was double-clicked (both with the
// entry's index, from 1); a drop-down list's edit also tells when its text was changed.
constexpr ArgumentDef kIndexArg[] = {{"index", "integer"}};
// Both events reuse kIndexArg, whose passKind is left at 0, so the index is passed by value and a
// handler cannot hand a changed one back through it.
constexpr RoutineDef kListBoxEvents[] = {{"selectionchanged", "", kIndexArg}, {"doubleclicked", "", kIndexArg}};
constexpr RoutineDef kDropDownEvents[] = {{"selectionchanged", "", kIndexArg}, {"modified", ""}};

// Each picture variant is given the same event array as its plain class, so an event added to one
// appears in both. List views and tree views name no events here, which leaves their spans empty.
constexpr ClassDef kListClasses[] = {
    {.typeCode = QXVM_CLASS_LISTBOX, .name = "listbox", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kListBoxBlocks, .events = kListBoxEvents},
    {.typeCode = QXVM_CLASS_PICTURELISTBOX, .name = "picturelistbox", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kPictureListBoxBlocks, .events = kListBoxEvents},
    {.typeCode = QXVM_CLASS_DROPDOWNLISTBOX, .name = "dropdownlistbox", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kDropDownBlocks, .events = kDropDownEvents},
    {.typeCode = QXVM_CLASS_DROPDOWNPICTURELISTBOX, .name = "dropdownpicturelistbox", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kDropDownPictureBlocks, .events = kDropDownEvents},
    {.typeCode = QXVM_CLASS_LISTVIEW, .name = "listview", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kListViewBlocks},
    {.typeCode = QXVM_CLASS_TREEVIEW, .name = "treeview", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kTreeViewBlocks},
};
}  // namespace

std::span<const ClassDef> ListClasses() { return kListClasses; }

}  // namespace qxvm::catalog
