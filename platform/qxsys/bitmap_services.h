// System services' drawing of the module's small bitmaps in dialogs: a bitmap is first given the
// system's colours, then drawn into a window.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// Gives the bitmap the system's colours in place: the pixels of its background colour (the
// colour of its top left pixel) take the system colour backgroundIndex, every other pixel but
// black (the outline, kept) takes markIndex's. FALSE, changing nothing, for no bitmap or an
// index that names no system colour.
BOOL QXSYS_MapBitmapColors(ContextRecord* context, HBITMAP bitmap, int markIndex, int backgroundIndex);
// Draws the bitmap into the window's client area with its top left corner at (x, y): width and
// height 0 draw the whole bitmap; the source's top left corner is (0, 0); rop 0 copies (SRCCOPY).
// reserved must be 0. FALSE when the window or bitmap is no valid one.
BOOL QXSYS_DrawBitmap(ContextRecord* context, HWND window, int x, int y, int width, int height, DWORD reserved,
                      HBITMAP bitmap, DWORD rop);
}
