// The painters' menu bars: the File, Edit and View popups with the items the painter base
// reads and writes (Save All, Undo, Redo, Paste and the View commands). Each painter's own
// commands join its menu with that painter.
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::MenuResource> QXWS_MenuTable();
