// The layout surface's context menus: one popup each, for controls, drawing and form objects,
// rowsheet, OLE and tab controls, tab pages and the empty surface of each kind of painted object.
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::MenuResource> QXWS_ContextMenuTable();
