// A 32-bit picture: the pixels of a bitmap, a snapshot taken by a blit, or a rendered window.
// Pixels are COLORREF values (0x00BBGGRR). A monochrome picture holds only black and white.
#pragma once

#include <vector>

#include "platform/win32/win32_types.h"

namespace qxwin {

class Image {
public:
    Image() = default;
    Image(int width, int height, COLORREF fill = RGB(255, 255, 255), bool monochrome = false);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Monochrome() const { return monochrome_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    COLORREF At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, COLORREF colour);  // a monochrome picture keeps the nearer of black and white
    Image Crop(const RECT& area) const;       // the part inside the picture; outside it is white
    bool operator==(const Image& other) const = default;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    bool monochrome_ = false;
    std::vector<COLORREF> pixels_;
};

COLORREF NearestMonochrome(COLORREF colour);

}  // namespace qxwin
