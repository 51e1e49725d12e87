// The pixels of an icon, for the platform's drawing code (DrawIcon, image lists).
#pragma once

#include <vector>

#include "platform/win32/raster_image.h"

namespace qxwin {

// The icon's picture and, per pixel row by row, whether it is transparent; false for a
// handle that is no icon or an icon without pixels.
bool IconPicture(HICON icon, Image* pixels, std::vector<bool>* transparent);

// Draws the picture at the point, leaving the target's pixels where it is transparent.
void DrawMaskedPicture(HDC dc, int x, int y, const Image& pixels, const std::vector<bool>& transparent);

}  // namespace qxwin
