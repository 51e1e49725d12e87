// Image lists: pictures of one size kept side by side, each with an optional mask, drawn
// through a device context (transparent where the mask says, blended with the highlight colour
// when selected). A list owns copies of the pixels it was given; the caller keeps its bitmaps.
#pragma once

#include "platform/win32/common_controls.h"
#include "platform/win32/gdi_objects.h"

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_MASK 0x0010
#define ILD_BLEND25 0x0002
#define ILD_BLEND50 0x0004
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25

#define CLR_NONE 0xFFFFFFFFU
#define CLR_DEFAULT 0xFF000000U

extern "C" {
HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into pictures of the list's width, left to right; the index of the first, or -1.
int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, the pixels of the mask colour making the mask (and drawn transparent).
int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// The icon's picture (its pixels, its transparent parts as the mask) at the index, or added at -1.
int WINAPI ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
int WINAPI ImageList_GetImageCount(HIMAGELIST list);
BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL WINAPI ImageList_Remove(HIMAGELIST list, int index);  // -1 removes every picture
COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST list);
BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
}

#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon((list), -1, (icon))
