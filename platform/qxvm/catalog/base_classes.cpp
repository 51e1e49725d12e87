// The bases of the system classes: the root, the visual, drag and drawing bases, the non-visual
// base, structures and global functions, and the shared attribute blocks of visual controls.
#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeDef kNonVisual[] = {
    {0, "\x01Name", "string", ""}, {1, "\x01Parent", "objhandle", "0"}, {2, "\x01Text", "string", ""},
};
constexpr AttributeBlock kNonVisualBlocks[] = {{kNonVisual}};

constexpr ArgumentDef kEventNameArg[] = {{"eventname", "string"}};
constexpr ArgumentDef kPointArgs[] = {{"x", "integer"}, {"y", "integer"}};
constexpr ArgumentDef kSizeArgs[] = {{"width", "integer"}, {"height", "integer"}};
constexpr ArgumentDef kMessageArgs[] = {{"title", "string"}, {"text", "string"}};
constexpr ArgumentDef kTextArg[] = {{"text", "string"}};

constexpr ArgumentDef kDragArgs[] = {{"source", "dragcontrol"}};
constexpr RoutineDef kControlEvents[] = {
    {"constructor", ""}, {"destructor", ""},   {"getfocus", ""},  {"losefocus", ""},
    {"dragdrop", "", kDragArgs}, {"dragenter", "", kDragArgs}, {"dragleave", "", kDragArgs},
    {"rbuttondown", ""}, {"other", ""},
};

constexpr RoutineDef kRootFunctions[] = {
    {"ClassName", "string"}, {"TriggerEvent", "integer", kEventNameArg},
    {"PostEvent", "boolean", kEventNameArg},
};
constexpr RoutineDef kVisualFunctions[] = {
    {"Show", "integer"}, {"Hide", "integer"}, {"Move", "integer", kPointArgs},
    {"Resize", "integer", kSizeArgs}, {"SetFocus", "integer"},
};
constexpr RoutineDef kDragFunctions[] = {{"Drag", "integer", kEventNameArg}};
constexpr RoutineDef kSystemFunctions[] = {
    {"MessageBox", "integer", kMessageArgs}, {"Len", "long", kTextArg}, {"Upper", "string", kTextArg},
};

constexpr RoutineDef kNonVisualEvents[] = {{"constructor", ""}, {"destructor", ""}};

constexpr ClassDef kBaseClasses[] = {
    {.typeCode = 16480, .name = "baseobject", .ancestor = 0, .functions = kRootFunctions, .abstract = true},
    {.typeCode = 16481, .name = "function_object", .ancestor = 16480},
    {.typeCode = 16482, .name = "structure", .ancestor = 16480},
    {.typeCode = 16483, .name = "nonvisualobject", .ancestor = 16480, .attributes = kNonVisualBlocks,
     .events = kNonVisualEvents},
    {.typeCode = 16486, .name = "visualobject", .ancestor = 16480, .functions = kVisualFunctions,
     .abstract = true},
    {.typeCode = 16487, .name = "dragcontrol", .ancestor = 16486, .events = kControlEvents,
     .functions = kDragFunctions, .abstract = true},
    {.typeCode = 16564, .name = "drawingobject", .ancestor = 16486, .abstract = true},
    {.typeCode = 16569, .name = "systemfunctions", .ancestor = 16480, .functions = kSystemFunctions,
     .abstract = true},
};
}  // namespace

std::span<const ClassDef> BaseClasses() { return kBaseClasses; }

}  // namespace qxvm::catalog
