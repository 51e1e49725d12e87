// The enumerated types of the system group. Their class words lie above the system classes'.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const EnumDef> Enumerations();

}  // namespace qxvm::catalog
