// Region objects: rectangular regions and their combinations, with hit tests.
#pragma once

#include "platform/win32/region.h"
#include "platform/win32/win32_types.h"

extern "C" {
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
int WINAPI GetRgnBox(HRGN region, LPRECT box);
}
