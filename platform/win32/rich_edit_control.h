// The window procedure of the standard control "QXRichEdit20_90", which the standard classes register.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK RichEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qxwin
