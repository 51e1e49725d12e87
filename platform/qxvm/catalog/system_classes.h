// Every system class of the catalogue, the class families joined in one list.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> SystemClasses();

}  // namespace qxvm::catalog
