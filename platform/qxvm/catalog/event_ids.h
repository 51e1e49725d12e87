// The predefined event ids a user event can be mapped to.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const char* const> EventIds();  // the event code of a mapped event is its index

}  // namespace qxvm::catalog
