#include "platform/win32/raster_image.h"

namespace qxwin {

COLORREF NearestMonochrome(COLORREF colour) {
    int luminance = (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
    return luminance >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

Image::Image(int width, int height, COLORREF fill, bool monochrome)
    : width_(width), height_(height), monochrome_(monochrome),
      pixels_(static_cast<size_t>(width) * height, monochrome ? NearestMonochrome(fill) : fill & 0xFFFFFF) {}

void Image::Set(int x, int y, COLORREF colour) {
    if (Inside(x, y)) pixels_[Index(x, y)] = monochrome_ ? NearestMonochrome(colour) : colour & 0xFFFFFF;
}

Image Image::Crop(const RECT& area) const {
    Image part(area.right - area.left, area.bottom - area.top, RGB(255, 255, 255), monochrome_);
    for (int y = 0; y < part.height_; ++y)
        for (int x = 0; x < part.width_; ++x)
            if (Inside(area.left + x, area.top + y)) part.Set(x, y, At(area.left + x, area.top + y));
    return part;
}

}  // namespace qxwin
