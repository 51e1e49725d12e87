// The basic types of the language, by type code.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const char* const> BasicTypeNames();  // indexed by basic type code

}  // namespace qxvm::catalog
