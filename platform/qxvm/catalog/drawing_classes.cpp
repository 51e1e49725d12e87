// The drawing objects: line, oval, rectangle and round rectangle. They have no window; their
// head is name, tag, visibility, parent and the pen, and the shapes add the fill and the frame.
#include "platform/qxvm/catalog/drawing_classes.h"

namespace qxvm::catalog {

namespace {
// Describes the four drawing classes as constant tables without events. Each class starts with the
// same seven head attributes, 0 to 6, and its own blocks continue from 7, all with offset 0.
// DrawingClasses returns the table that joins these blocks to the type codes.
constexpr AttributeDef kDrawingHead[] = {
    {0, "\x01Name", "string", ""},          {1, "Tag", "string", ""},
    {2, "Visible", "boolean", "true"},      {3, "\x01Parent", "objhandle", "0"},
    {4, "LineColor", "unsignedlong", "0"},  {5, "LineStyle", "linestyle", "continuous"},
    {6, "LineThickness", "integer", "4"},
};
constexpr AttributeDef kLineOwn[] = {
    {7, "BeginX", "integer", "0"}, {8, "BeginY", "integer", "0"}, {9, "EndX", "integer", "0"}, {10, "EndY", "integer", "0"},
};
// Shares the range from 7 with kLineOwn but not its meaning: index 7 is BeginX on a line and
// FillColor on a shape, and the position of a shape only starts at 9.
constexpr AttributeDef kShapeOwn[] = {
    {7, "FillColor", "unsignedlong", "16777215"}, {8, "FillPattern", "fillpattern", "solid"},
    {9, "X", "integer", "0"},                     {10, "Y", "integer", "0"},
    {11, "Width", "integer", "0"},                {12, "Height", "integer", "0"},
};
constexpr AttributeDef kRoundRectangleOwn[] = {{13, "CornerHeight", "integer", "40"}, {14, "CornerWidth", "integer", "46"}};

constexpr AttributeBlock kLineBlocks[] = {{kDrawingHead}, {kLineOwn}};
// Serves both the oval and the rectangle, so a change to kShapeOwn reaches both, and the round
// rectangle as well, whose corner attributes follow at 13 and 14.
constexpr AttributeBlock kShapeBlocks[] = {{kDrawingHead}, {kShapeOwn}};
constexpr AttributeBlock kRoundRectangleBlocks[] = {{kDrawingHead}, {kShapeOwn}, {kRoundRectangleOwn}};

constexpr ClassDef kDrawingClasses[] = {
    {.typeCode = QXVM_CLASS_LINE, .name = "line", .ancestor = QXVM_CLASS_DRAWINGOBJECT, .attributes = kLineBlocks},
    {.typeCode = QXVM_CLASS_OVAL, .name = "oval", .ancestor = QXVM_CLASS_DRAWINGOBJECT, .attributes = kShapeBlocks},
    {.typeCode = QXVM_CLASS_RECTANGLE, .name = "rectangle", .ancestor = QXVM_CLASS_DRAWINGOBJECT,
     .attributes = kShapeBlocks},
    {.typeCode = QXVM_CLASS_ROUNDRECTANGLE, .name = "roundrectangle", .ancestor = QXVM_CLASS_DRAWINGOBJECT,
     .attributes = kRoundRectangleBlocks},
};
}  // namespace

std::span<const ClassDef> DrawingClasses() { return kDrawingClasses; }

}  // namespace qxvm::catalog
