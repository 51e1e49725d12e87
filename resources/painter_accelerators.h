// The painters' accelerator tables: the keys their menus show, each bound to the menu item's
// command (the Edit commands of the menu bar and the additional shortcuts popup).
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::AcceleratorResource> QXWS_AcceleratorTable();
