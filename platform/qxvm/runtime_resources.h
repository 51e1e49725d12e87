// The run-time library's own resources (its module instance is QXVM_GetModuleInstance): the
// OLE choice dialogs and the font and icon pages of property sheets, registered together the
// first time one of them is shown.
#pragma once

#include <span>

#include "platform/win32/resource_registry.h"

namespace qxvm {
std::span<const qxwin::DialogResource> OleChoiceDialogs();
std::span<const qxwin::DialogResource> PropertyPageTemplates();
void RegisterRuntimeResources();
}  // namespace qxvm
