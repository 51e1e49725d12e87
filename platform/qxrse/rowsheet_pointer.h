// What the layout surface asks of a rowsheet control window: the band and the object under the
// mouse pointer, where a band begins, and the action code of a pending notification. The rowsheet control's own
// notification codes that the surface answers are named here.
#pragma once

#include "platform/win32/windows.h"

// Notification codes (HIWORD of WM_COMMAND's wParam) of a rowsheet control window.
inline constexpr WORD QXRSE_NOTIFY_ACTION = 0x200;
inline constexpr WORD QXRSE_NOTIFY_MODIFIED = 0x935;

extern "C" {
// Sets the action code the rowsheet control answers its notification with; 1 for a window the
// engine knows, 0 for others.
LONG QXRSE_SetActionCode(HWND window, LONG code, LONG reserved);
// Writes "band<TAB>row" of the band under the pointer into the buffer (at most size bytes,
// terminated) and answers its length; 0 with an empty text when the window is no rowsheet
// window the engine knows or no band is under the pointer.
LONG QXRSE_GetBandAtPointer(HWND window, char* buffer, int size);
// The same with "name<TAB>row" of the front-most object under the pointer.
LONG QXRSE_GetObjectAtPointer(HWND window, char* buffer, int size);
// The client y, in pixels, where the band (by its code: 1 header, 2 detail, 3 summary, 4
// footer) begins as the window lays its bands out (its first row, below the bars of the bands
// above it in show-definition mode): an object of that band is drawn that far below its y.
// -1 when the window is no rowsheet window the engine knows or the band code is none.
LONG QXRSE_GetBandTop(HWND window, LONG bandCode);
}
