// The window procedure of the standard control "QXTrackBar32_90", which the standard classes register.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK TrackBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qxwin
