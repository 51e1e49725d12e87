// The ToolBar property page of a painted window (dialog 6131): whether the window's toolbar is
// visible, its alignment and the place and size of the floating toolbar. A property sheet built
// outside this module makes the page from the module's template and gives it the window
// painter's controls painter as the page's lParam; the page keeps nothing of its own (the
// painter is stored with the dialog).
//
// An accepted apply sets the window object's toolbar copies and writes the window's Toolbar
// properties that changed, in one undo step, so that they reach the definition and the saved
// window. A value below 0 or above 32767 (the properties are 16-bit) is refused with a message
// and nothing is stored.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgTBProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
