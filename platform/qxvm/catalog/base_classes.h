// The bases of the system classes: the root, the visual, drag and drawing bases, the non-visual
// base, structures and global functions, and the shared attribute blocks of visual controls.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> BaseClasses();

}  // namespace qxvm::catalog
