// The window procedure of the standard control "QXProgress32_90", which the standard classes register.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK ProgressBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qxwin
