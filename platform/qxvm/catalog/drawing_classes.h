// The drawing objects: line, oval, rectangle and round rectangle. They have no window; their
// head is name, tag, visibility, parent and the pen, and the shapes add the fill and the frame.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> DrawingClasses();

}  // namespace qxvm::catalog
