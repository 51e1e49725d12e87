/*
 * Resolves a DC or bitmap handle to the surface behind it and reads that surface's display list, a
 * mark in it or its pixels.
 */
#include "platform/win32/graphics_testing.h"

#include "platform/win32/dc_table.h"
#include "platform/win32/gdi_object_table.h"

namespace qxwin {

const DisplayList* DisplayListOf(HDC handle) {
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    // A DC without a surface answers null too, which MarkDrawing turns into 0.
    return dc == nullptr || !dc->now.surface ? nullptr : &dc->now.surface->List();
}

size_t MarkDrawing(HDC dc) {
    const DisplayList* list = DisplayListOf(dc);
    return list == nullptr ? 0 : list->Mark();
}

Image BitmapPixels(HBITMAP bitmap) {
    gdi::GdiObject* object = gdi::FindObject(bitmap, OBJ_BITMAP);
    return object == nullptr ? Image() : object->As<gdi::BitmapData>().surface->Pixels();
}

}  // namespace qxwin
