// The rowsheet painter library's custom colours dialog. No rowsheet painter library is built:
// the dialog says so, and no custom colour changes.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// Nonzero when the user changed the custom colours; 0 (always, here) when nothing changed.
BOOL QXRSP_EditCustomColors(HWND owner);
}
