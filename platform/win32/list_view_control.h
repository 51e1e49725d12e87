// The window procedure of the standard control "QXListView32_90", which the standard classes register.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qxwin
