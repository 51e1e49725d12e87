// Device contexts of windows: the client area (GetDC), the whole window (GetWindowDC) and
// GetDCEx with its DCX_ flags. A window's DC draws on the window's own surface, so what is
// drawn lands in the window's display list; the DC reaches only the visible part of the
// window (inside every ancestor's client area, without the children and siblings its
// clipping styles or flags exclude).
#pragma once

#include <memory>

#include "platform/win32/device_context.h"
#include "platform/win32/draw_surface.h"
#include "platform/win32/region.h"

#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L

extern "C" {
HDC WINAPI GetDC(HWND window);
HDC WINAPI GetDCEx(HWND window, HRGN clip, DWORD flags);
HDC WINAPI GetWindowDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
}

namespace qxwin {

// A DC of the window for the paint code: with `limit` (client coordinates) it reaches only
// that part, as the DC of BeginPaint reaches only the update region; with `clip` (screen
// coordinates) DCX_INTERSECTRGN keeps only that part and DCX_EXCLUDERGN leaves it out.
HDC OpenWindowDC(HWND window, DWORD flags, const Region* limit, const Region* clip = nullptr);
// A DC of the whole window that reaches its non-client area only (nothing for a window
// without one): what the frame's painting touches.
HDC OpenFrameDC(HWND window);
// What the window's DCs draw on (made on first use); the window must exist.
SurfaceHold SurfaceOfWindow(HWND window);
// DCX_CLIPCHILDREN and DCX_CLIPSIBLINGS as the window's styles ask.
DWORD ClipFlagsOfStyle(HWND window);

}  // namespace qxwin
