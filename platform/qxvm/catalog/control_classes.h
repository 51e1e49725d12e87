// The controls that carry more than a text: the rowsheet control, the graph, the scroll bars,
// the OLE controls and the tab.
#pragma once

#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

std::span<const ClassDef> ControlClasses();

}  // namespace qxvm::catalog
