// List controls: list boxes and picture list boxes, drop-down list boxes, list views and tree views.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> ListClasses();

}  // namespace qxvm::catalog
