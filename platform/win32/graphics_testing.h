// What tests and the host read of the graphics system: the display list of a drawing target,
// marks in it, the pixels of a bitmap and PNG files.
#pragma once

#include "platform/win32/display_list.h"
#include "platform/win32/png_writer.h"
#include "platform/win32/raster_image.h"

namespace qxwin {

// The list of what was drawn on the DC's target; null for an unknown DC.
const DisplayList* DisplayListOf(HDC dc);
size_t MarkDrawing(HDC dc);  // a mark at the end of that list (0 for an unknown DC)

// The pixels of a bitmap with everything drawn into it; an empty picture for an unknown one.
Image BitmapPixels(HBITMAP bitmap);

}  // namespace qxwin
