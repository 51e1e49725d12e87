// The run-time library's image lists: the platform's image lists, made, filled and destroyed
// for the painters' views.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

extern "C" {
// A list of pictures of the size (flags as ImageList_Create's), or null.
HIMAGELIST QXVM_ImageListCreate(int cx, int cy, UINT flags, int initial, int grow);
// The bitmap cut into pictures, the mask colour's pixels transparent; the first index, or -1.
int QXVM_ImageListAddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF maskColour);
BOOL QXVM_ImageListDestroy(HIMAGELIST list);
// A bitmap made ready for an image list of the heap's painter: the run-time keeps no second
// form of bitmaps, so the bitmap comes back as it was given.
HBITMAP QXVM_WndOp5325(QXVM_HEAP heap, DWORD flags, HBITMAP bitmap);
}
