// Buttons, boxes and pictures: command button, check box, radio button, group box, picture,
// picture hyperlink and picture button.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> ButtonClasses();

}  // namespace qxvm::catalog
