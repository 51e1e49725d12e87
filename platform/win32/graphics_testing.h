// What tests and the host read of the graphics system: the display list of a drawing target
// or a window, marks in it, the picture of a window, the pixels of a bitmap and PNG files.
#pragma once

#include "platform/win32/display_list.h"
#include "platform/win32/png_writer.h"
#include "platform/win32/raster_image.h"

namespace qxwin {

// The list of what was drawn on the DC's target; null for an unknown DC.
const DisplayList* DisplayListOf(HDC dc);
size_t MarkDrawing(HDC dc);  // a mark at the end of that list (0 for an unknown DC)

// The list of what was drawn through the window's DCs; null for an unknown window.
const DisplayList* WindowDisplayList(HWND window);
size_t MarkWindowDrawing(HWND window);  // a mark at the end of that list (0 for an unknown window)

// The picture of a window with its non-client area and its visible descendants, everything
// they drew replayed in the order it was drawn, each within the part its DC reached; what
// nothing drew is white. SnapshotWindow writes that picture as a PNG file.
Image RenderWindow(HWND window);
bool SnapshotWindow(HWND window, const char* path);

// The pixels of a bitmap with everything drawn into it; an empty picture for an unknown one.
Image BitmapPixels(HBITMAP bitmap);

}  // namespace qxwin
