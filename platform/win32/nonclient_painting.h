// What DefWindowProc draws for a window: its non-client area (the frame or border, the
// caption with the window's text, the menu bar with its items, the client edge and the
// scroll bar bands) and its background with the class brush.
#pragma once

#include "platform/win32/win32_types.h"

namespace qxwin {

// Draws the non-client area through a DC that reaches it alone; nothing when the client area
// is the whole window (no frame, caption, menu bar, scroll bar or edge).
void PaintNonClientArea(HWND window);
// The position of the menu bar item at a screen point, -1 when none is there.
int MenuBarItemAt(HWND window, POINT screen);
// Fills the client area with the class brush; false when the class has none.
bool FillClassBackground(HWND window, HDC dc);

}  // namespace qxwin
