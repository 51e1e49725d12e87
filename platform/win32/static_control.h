// The window procedure of the standard control "Static", which the standard classes register.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qxwin
