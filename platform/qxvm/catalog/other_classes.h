// The progress bars and track bars: the head every visual control shares, then their ranges.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> OtherClasses();

}  // namespace qxvm::catalog
