// Text controls: static text and static hyperlink, the edits, the edit mask and the rich text edit.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> TextClasses();

}  // namespace qxvm::catalog
