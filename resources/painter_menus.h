// The painters' menu bars: the File, Edit and View popups with the items the painter base
// reads and writes (Save All, Undo, Redo, Paste and the View commands). The controls painters'
// menus (window, user objects) also hold their File commands and the Insert, Format and Design
// popups; the other painters' own commands join their menus with those painters.
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::MenuResource> QXWS_MenuTable();
