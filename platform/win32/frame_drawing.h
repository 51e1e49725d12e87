// Drawing of the user interface's frames through a device context: 3-D edges, the focus
// rectangle and icons.
#pragma once

#include "platform/win32/device_context.h"
#include "platform/win32/edge_bands.h"

extern "C" {
BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);
BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon);
}
