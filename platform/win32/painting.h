// BeginPaint and EndPaint: the paint DC reaches the update rectangle only; BeginPaint paints a
// pending frame (WM_NCPAINT), then erases a pending background (WM_ERASEBKGND, while
// GetUpdateRect still answers the update) and validates the window.
#pragma once

#include "platform/win32/window_dc.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // the background still needs erasing: WM_ERASEBKGND did not erase it
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;
typedef PAINTSTRUCT* PPAINTSTRUCT;

extern "C" {
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
}
