// The part of each window that needs painting. The pump turns a pending update into
// WM_PAINT once nothing else is queued; device contexts and BeginPaint come with the
// graphics layer, which reads and clears the update through these functions.
#pragma once

#include "platform/win32/window_manager.h"

extern "C" {
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
BOOL WINAPI UpdateWindow(HWND window);
}
