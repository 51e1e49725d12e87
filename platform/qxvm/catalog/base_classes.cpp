// The bases of the system classes: the root, the visual, drag and drawing bases, the non-visual
// base, structures and global functions, and the shared attribute blocks of visual controls.
#include "platform/qxvm/catalog/base_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeDef kNonVisual[] = {
    {0, "\x01Name", "string", ""}, {1, "\x01Parent", "objhandle", "0"}, {2, "\x01Text", "string", ""},
};
// A class takes a list of attribute blocks, so even this single block is wrapped in an array.
constexpr AttributeBlock kNonVisualBlocks[] = {{kNonVisual}};

// Used by TriggerEvent, PostEvent and Drag alike, so a change here alters all three signatures.
constexpr ArgumentDef kEventNameArg[] = {{"eventname", "string"}};
constexpr ArgumentDef kPointArgs[] = {{"x", "integer"}, {"y", "integer"}};
constexpr ArgumentDef kSizeArgs[] = {{"width", "integer"}, {"height", "integer"}};
constexpr ArgumentDef kMessageArgs[] = {{"title", "string"}, {"text", "string"}};
// Shared by Len and Upper.
constexpr ArgumentDef kTextArg[] = {{"text", "string"}};

constexpr ArgumentDef kDragArgs[] = {{"source", "dragcontrol"}};
// The second field is the return type name; events leave it empty, while the functions below fill
// it. The three drag events share one argument list.
constexpr RoutineDef kControlEvents[] = {
    {"constructor", ""}, {"destructor", ""},   {"getfocus", ""},  {"losefocus", ""},
    {"dragdrop", "", kDragArgs}, {"dragenter", "", kDragArgs}, {"dragleave", "", kDragArgs},
    {"rbuttondown", ""}, {"other", ""},
};

// These sit on baseobject, from which the other classes in this table descend directly or through
// visualobject.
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

// Listed separately because baseobject declares no events and nonvisualobject does not descend
// from dragcontrol, whose list also has these two.
constexpr RoutineDef kNonVisualEvents[] = {{"constructor", ""}, {"destructor", ""}};

// Each ancestor stands before the classes that name it, and 0 marks the root. Following
// dragcontrol leads to visualobject, then baseobject, then 0. Designated initializers must keep
// the order in which ClassDef declares its fields, so a new one has to go in its proper place; a
// field left out takes its default, which is how a class goes without attributes, events or
// functions of its own.
constexpr ClassDef kBaseClasses[] = {
    {.typeCode = QXVM_CLASS_BASEOBJECT, .name = "baseobject", .ancestor = 0, .functions = kRootFunctions,
     .abstract = true},
    {.typeCode = QXVM_CLASS_FUNCTION_OBJECT, .name = "function_object", .ancestor = QXVM_CLASS_BASEOBJECT},
    {.typeCode = QXVM_CLASS_STRUCTURE, .name = "structure", .ancestor = QXVM_CLASS_BASEOBJECT},
    {.typeCode = QXVM_CLASS_NONVISUALOBJECT, .name = "nonvisualobject", .ancestor = QXVM_CLASS_BASEOBJECT,
     .attributes = kNonVisualBlocks, .events = kNonVisualEvents},
    {.typeCode = QXVM_CLASS_VISUALOBJECT, .name = "visualobject", .ancestor = QXVM_CLASS_BASEOBJECT,
     .functions = kVisualFunctions, .abstract = true},
    {.typeCode = QXVM_CLASS_DRAGCONTROL, .name = "dragcontrol", .ancestor = QXVM_CLASS_VISUALOBJECT,
     .events = kControlEvents, .functions = kDragFunctions, .abstract = true},
    {.typeCode = QXVM_CLASS_DRAWINGOBJECT, .name = "drawingobject", .ancestor = QXVM_CLASS_VISUALOBJECT,
     .abstract = true},
    {.typeCode = QXVM_CLASS_SYSTEMFUNCTIONS, .name = "systemfunctions", .ancestor = QXVM_CLASS_BASEOBJECT,
     .functions = kSystemFunctions, .abstract = true},
};
}  // namespace

// The span refers to a table with static storage, so it stays valid for the whole run and nothing
// is copied.
std::span<const ClassDef> BaseClasses() { return kBaseClasses; }

}  // namespace qxvm::catalog
