// The part of each window that needs painting (a region: only the parts invalidated, less the
// parts validated), and whether its background and its non-client area need painting too;
// RDW_INTERNALPAINT asks for a WM_PAINT even when nothing needs painting. Invalidating a window that does not clip its children invalidates
// the children under the part as well, as on Windows. The pump turns a pending update into
// WM_PAINT once nothing else is queued; UpdateWindow paints at once, parents before children.
#pragma once

#include "platform/win32/window_manager.h"

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

extern "C" {
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
BOOL WINAPI ValidateRgn(HWND window, HRGN region);
// Copies the update (client coordinates) into the region; its complexity, or RGN_ERROR.
int WINAPI GetUpdateRgn(HWND window, HRGN region, BOOL erase);
BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
BOOL WINAPI RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
BOOL WINAPI UpdateWindow(HWND window);
// Moves the client area's contents by (dx, dy). Nothing keeps the pixels between paints, so the
// part scrolled (the scroll rectangle, else the client area, within the clip rectangle) is
// invalidated whole and the window paints it again; without a scroll rectangle the child
// windows move by (dx, dy) too.
BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);
}
