// Writes a picture as an 8-bit RGB PNG file through libpng.
#pragma once

#include "platform/win32/raster_image.h"

namespace qxwin {

bool WritePng(const Image& image, const char* path);

}  // namespace qxwin
