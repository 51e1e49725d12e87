// The non-visual system classes. All but the data store keep the attributes of
// nonvisualobject until their own are catalogued.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> NonVisualClasses();

}  // namespace qxvm::catalog
