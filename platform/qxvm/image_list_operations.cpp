/*
 * Hands image list calls straight to the common controls, whose results, failures included, come
 * back unchanged.
 */
#include "platform/qxvm/image_list_operations.h"

HIMAGELIST QXVM_ImageListCreate(int cx, int cy, UINT flags, int initial, int grow) { return ImageList_Create(cx, cy, flags, initial, grow); }

int QXVM_ImageListAddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF maskColour) { return ImageList_AddMasked(list, bitmap, maskColour); }

BOOL QXVM_ImageListDestroy(HIMAGELIST list) { return ImageList_Destroy(list); }

// No copy is made: deleting the result deletes the bitmap given.
HBITMAP QXVM_WndOp5325(QXVM_HEAP, DWORD, HBITMAP bitmap) { return bitmap; }
