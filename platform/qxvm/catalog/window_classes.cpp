// Windows, their MDI client, menus, the application and user objects: the classes that hold
// other objects.
#include "platform/qxvm/catalog/window_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
// Matches the shared control head in names and indexes from 0 to 7, but gives a new window a size
// of 1600 by 1200 where a control starts at 0 by 0. It stops there because a window uses 8 to 11
// for attributes of its own, not for tab order and dragging.
constexpr AttributeDef kWindowHead[] = {
    {0, "\x01Name", "string", ""}, {1, "Tag", "string", ""}, {2, "Visible", "boolean", "true"},
    {3, "\x01Parent", "objhandle", "0"}, {4, "X", "integer", "0"}, {5, "Y", "integer", "0"},
    {6, "Width", "integer", "1600"}, {7, "Height", "integer", "1200"},
};
// Index 12 is left out, so an attribute's index is not its place in the list: ControlMenu has
// index 13 but is the thirteenth row of the two blocks together, at position 12. Look rows up by
// the index they carry. Control, the array at 22, is the one the window's .controlArray names.
constexpr AttributeDef kWindowOwn[] = {
    {8, "Enabled", "boolean", "true"},          {9, "TitleBar", "boolean", "true"},
    {10, "Title", "string", "Untitled"},        {11, "MenuName", "string", ""},
    {13, "ControlMenu", "boolean", "true"},     {14, "MinBox", "boolean", "true"},
    {15, "MaxBox", "boolean", "true"},          {16, "HScrollBar", "boolean", "false"},
    {17, "VScrollBar", "boolean", "false"},     {18, "Resizable", "boolean", "true"},
    {19, "Border", "boolean", "true"},          {20, "WindowType", "windowtype", "main"},
    {21, "WindowState", "windowstate", "normal"}, {22, "Control", "dragcontrol", "", kAttrArray},
    {23, "BackColor", "unsignedlong", "12632256"}, {24, "Icon", "string", "AppIcon!"},
    {25, "Pointer", "string", "Arrow!"},        {26, "UnitsPerLine", "integer", "0"},
    {27, "LinesPerPage", "integer", "0"},       {28, "UnitsPerColumn", "integer", "0"},
    {29, "ColumnsPerPage", "integer", "0"},     {30, "ToolbarVisible", "boolean", "true"},
    {31, "ToolbarAlignment", "toolbaralignment", "attop"}, {32, "ToolbarX", "integer", "0"},
    {33, "ToolbarY", "integer", "0"},           {34, "ToolbarWidth", "integer", "0"},
    {35, "ToolbarHeight", "integer", "0"},      {36, "KeyboardIcon", "boolean", "true"},
    {37, "ContextHelp", "boolean", "false"},    {38, "PaletteWindow", "boolean", "false"},
    {39, "RightToLeft", "boolean", "false"},
};
constexpr AttributeBlock kWindowBlocks[] = {{kWindowHead}, {kWindowOwn}};

// Takes the first index after the control head.
constexpr AttributeDef kMdiClientOwn[] = {{12, "BackColor", "unsignedlong", "8421504"}};
constexpr AttributeBlock kMdiClientBlocks[] = {{kControlHead}, {kMdiClientOwn}};

// Carries its own head, since a menu has no position or size: 4 is Text here, where a window or
// control has X. Index 7 is left out, so Item, with index 9, is at position 8. Item is an array of
// menus, which is how a menu holds its submenus, and .controlArray below must keep naming its
// index.
constexpr AttributeDef kMenuOwn[] = {
    {0, "\x01Name", "string", ""},            {1, "Tag", "string", ""},
    {2, "Visible", "boolean", "true"},         {3, "\x01Parent", "objhandle", "0"},
    {4, "Text", "string", ""},                 {5, "Enabled", "boolean", "true"},
    {6, "Checked", "boolean", "false"},        {8, "Shortcut", "integer", "0"},
    {9, "Item", "menu", "", kAttrArray},       {10, "Default", "boolean", "false"},
    {11, "MicroHelp", "string", ""},
    {12, "ToolbarItemVisible", "boolean", "true"}, {13, "ToolbarItemName", "string", ""},
    {14, "ToolbarItemDownName", "string", ""}, {15, "ToolbarItemText", "string", ""},
    {16, "ToolbarItemBarIndex", "integer", "1"}, {17, "ToolbarItemOrder", "integer", "0"},
    {18, "ToolbarItemSpace", "integer", "0"},  {19, "ToolbarItemDown", "boolean", "false"},
    {20, "ShiftToRight", "boolean", "false"},  {21, "MergeOption", "menumergeoption", "merge"},
    {22, "MenuItemType", "menuitemtype", "menuitemtypenormal"},
};
constexpr AttributeBlock kMenuBlocks[] = {{kMenuOwn}};

// Parent is at 1 and Tag at 3, while the visual classes in this table have Tag at 1 and Parent at
// 3. Code that reads these by fixed index must treat the application separately.
constexpr AttributeDef kApplicationOwn[] = {
    {0, "\x01Name", "string", ""},
    {1, "\x01Parent", "objhandle", "0"},
    {2, "\x01Text", "string", ""},
    {3, "Tag", "string", ""},
    {4, "Icon", "string", ""},
    {5, "AppName", "string", ""},
    {6, "DisplayName", "string", ""},
    {7, "MicroHelpDefault", "string", "Ready"},
    {8, "RightToLeft", "boolean", "false"},
    {9, "ToolbarFrameTitle", "string", "Toolbar"},
    {10, "ToolbarPopMenuText", "string", ""},
    {11, "ToolbarSheetTitle", "string", "Customize Toolbar"},
    {12, "ToolbarText", "boolean", "false"},
    {13, "ToolbarTips", "boolean", "true"},
    {14, "ToolbarUserControl", "boolean", "true"},
};
constexpr AttributeBlock kApplicationBlocks[] = {{kApplicationOwn}};

// Follows the control head without a gap, from 12 to 33. Control, the array of contained controls,
// is at 17 here and at 22 in a window, so the index can't be shared between the two.
constexpr AttributeDef kUserObjectOwn[] = {
    {12, "Enabled", "boolean", "true"},        {13, "HScrollBar", "boolean", "false"},
    {14, "VScrollBar", "boolean", "false"},    {15, "Border", "boolean", "false"},
    {16, "ObjectType", "objecttype", "customvisual"}, {17, "Control", "dragcontrol", "", kAttrArray},
    {18, "BackColor", "unsignedlong", "12632256"}, {19, "Pointer", "string", "Arrow!"},
    {20, "ClassName", "string", ""},           {21, "LibraryName", "string", ""},
    {22, "Text", "string", ""},                {23, "Style", "long", "0"},
    {24, "UnitsPerLine", "integer", "0"},      {25, "LinesPerPage", "integer", "0"},
    {26, "UnitsPerColumn", "integer", "0"},    {27, "ColumnsPerPage", "integer", "0"},
    {28, "BorderStyle", "borderstyle", "flat"}, {29, "TabTextColor", "unsignedlong", "0"},
    {30, "TabBackColor", "unsignedlong", "12632256"}, {31, "PictureName", "string", ""},
    {32, "PictureMaskColor", "unsignedlong", "536870912"}, {33, "HintletText", "string", ""},
};
constexpr AttributeBlock kUserObjectBlocks[] = {{kControlHead}, {kUserObjectOwn}};

// An argument is a name followed by its type name.
constexpr ArgumentDef kCommandLine[] = {{"commandline", "string"}};
// closequery is the one event in this list with a type in its second field, "long". None of these
// events declares arguments, not even open.
constexpr RoutineDef kWindowEvents[] = {
    {"open", ""}, {"close", ""}, {"closequery", "long"}, {"activate", ""}, {"deactivate", ""},
    {"resize", ""}, {"show", ""}, {"hide", ""}, {"timer", ""}, {"clicked", ""},
    {"doubleclicked", ""}, {"key", ""}, {"mousedown", ""}, {"mousemove", ""}, {"mouseup", ""},
};
constexpr RoutineDef kMenuEvents[] = {{"clicked", ""}, {"selected", ""}};
// The application's open differs from the window's event of the same name: it takes the command
// line as a string argument.
constexpr RoutineDef kApplicationEvents[] = {
    {"open", "", kCommandLine}, {"close", ""}, {"idle", ""}, {"systemerror", ""},
};

// .controlArray holds the index of the attribute that lists the contained objects: 22 for a
// window, 9 for a menu and 17 for a user object. It must change together with the row it names, as
// the compiler doesn't check that they agree. menucascade states only its ancestor, menu, and has
// no blocks, events or control array of its own. The application descends from baseobject, not
// from visualobject as the window and the menu do.
constexpr ClassDef kWindowClasses[] = {
    {.typeCode = QXVM_CLASS_WINDOW, .name = "window", .ancestor = QXVM_CLASS_VISUALOBJECT, .attributes = kWindowBlocks,
     .events = kWindowEvents, .controlArray = 22},
    {.typeCode = QXVM_CLASS_MDICLIENT, .name = "mdiclient", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kMdiClientBlocks},
    {.typeCode = QXVM_CLASS_MENU, .name = "menu", .ancestor = QXVM_CLASS_VISUALOBJECT, .attributes = kMenuBlocks,
     .events = kMenuEvents, .controlArray = 9},
    {.typeCode = QXVM_CLASS_MENUCASCADE, .name = "menucascade", .ancestor = QXVM_CLASS_MENU},
    {.typeCode = QXVM_CLASS_APPLICATION, .name = "application", .ancestor = QXVM_CLASS_BASEOBJECT,
     .attributes = kApplicationBlocks, .events = kApplicationEvents},
    {.typeCode = QXVM_CLASS_USEROBJECT, .name = "userobject", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kUserObjectBlocks, .controlArray = 17},
};
}  // namespace

// Points at static storage, so the span may be kept for as long as the program runs.
std::span<const ClassDef> WindowClasses() { return kWindowClasses; }

}  // namespace qxvm::catalog
