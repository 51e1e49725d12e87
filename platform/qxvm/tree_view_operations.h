// The run-time library's help for tree views the painters fill.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// Expands the tree view's item and every item below it, parents before their children. FALSE
// when the window or the item is missing.
BOOL QXVM_WndOp5697(HWND tree, HTREEITEM item);
}
