/*
 * Keeps pixels row by row in one stored form: colours are reduced to black or white, or to their
 * low 24 bits, on the way in, so cropping can copy rows without converting them again.
 */
#include "platform/win32/raster_image.h"

#include <algorithm>

namespace qxwin {

COLORREF NearestMonochrome(COLORREF colour) {
    // Pure green gives 255 * 59 / 100 = 150 and turns white; pure red gives 76 and turns black.
    int luminance = (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
    return luminance >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

Image::Image(int width, int height, COLORREF fill, bool monochrome)
    : width_(width), height_(height), monochrome_(monochrome),
      pixels_(static_cast<size_t>(width) * height, monochrome ? NearestMonochrome(fill) : fill & 0xFFFFFF) {}

void Image::Set(int x, int y, COLORREF colour) {
    if (Inside(x, y)) pixels_[Index(x, y)] = monochrome_ ? NearestMonochrome(colour) : colour & 0xFFFFFF;
}

// The pixels kept are already in the picture's own form, so the rows inside it are copied.
Image Image::Crop(const RECT& area) const {
    Image part(area.right - area.left, area.bottom - area.top, RGB(255, 255, 255), monochrome_);
    const int left = std::max(area.left, 0), right = std::min<int>(area.right, width_);
    // An area wholly left or right of the picture has left >= right, which would make a reversed
    // copy range, so the part stays white.
    for (int y = 0; y < part.height_ && left < right; ++y) {
        const int row = area.top + y;
        if (row < 0 || row >= height_) continue;
        std::copy(pixels_.begin() + std::ptrdiff_t(Index(left, row)), pixels_.begin() + std::ptrdiff_t(Index(right, row)),
                  part.pixels_.begin() + std::ptrdiff_t(part.Index(left - area.left, y)));
    }
    return part;
}

}  // namespace qxwin
