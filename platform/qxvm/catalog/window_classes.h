// Windows, their MDI client, menus, the application and user objects: the classes that hold
// other objects.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> WindowClasses();

}  // namespace qxvm::catalog
