// Windows and messages. Only the default window procedure exists so far; windows themselves
// come with the window manager.
#pragma once

#include "platform/win32/window_classes.h"

extern "C" {
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

#define DefWindowProc DefWindowProcA
