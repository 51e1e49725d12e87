// The bases of the system classes: the root, the visual, drag and drawing bases, the non-visual
// base, structures and global functions, and the shared attribute blocks of visual controls.
#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeSpec kNonVisual[] = {
    {0, "\x01Name", "string", ""}, {1, "\x01Parent", "objhandle", "0"}, {2, "\x01Text", "string", ""},
};
constexpr AttributeBlock kNonVisualBlocks[] = {{kNonVisual}};

constexpr ArgumentSpec kEventNameArg[] = {{"eventname", "string"}};
constexpr ArgumentSpec kPointArgs[] = {{"x", "integer"}, {"y", "integer"}};
constexpr ArgumentSpec kSizeArgs[] = {{"width", "integer"}, {"height", "integer"}};
constexpr ArgumentSpec kMessageArgs[] = {{"title", "string"}, {"text", "string"}};
constexpr ArgumentSpec kTextArg[] = {{"text", "string"}};

constexpr ArgumentSpec kDragArgs[] = {{"source", "dragcontrol"}};
constexpr RoutineSpec kControlEvents[] = {
    {"constructor", ""}, {"destructor", ""},   {"getfocus", ""},  {"losefocus", ""},
    {"dragdrop", "", kDragArgs}, {"dragenter", "", kDragArgs}, {"dragleave", "", kDragArgs},
    {"rbuttondown", ""}, {"other", ""},
};

constexpr RoutineSpec kRootFunctions[] = {
    {"ClassName", "string"}, {"TriggerEvent", "integer", kEventNameArg},
    {"PostEvent", "boolean", kEventNameArg},
};
constexpr RoutineSpec kVisualFunctions[] = {
    {"Show", "integer"}, {"Hide", "integer"}, {"Move", "integer", kPointArgs},
    {"Resize", "integer", kSizeArgs}, {"SetFocus", "integer"},
};
constexpr RoutineSpec kDragFunctions[] = {{"Drag", "integer", kEventNameArg}};
constexpr RoutineSpec kSystemFunctions[] = {
    {"MessageBox", "integer", kMessageArgs}, {"Len", "long", kTextArg}, {"Upper", "string", kTextArg},
};

constexpr RoutineSpec kNonVisualEvents[] = {{"constructor", ""}, {"destructor", ""}};

constexpr ClassSpec kBaseClasses[] = {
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

std::span<const ClassSpec> BaseClasses() { return kBaseClasses; }

}  // namespace qxvm::catalog
