// A memory device context drawing on a 32-bit bitmap of a given size, filled white; tests
// draw through dc() and read pixels() or the display list. Owns the DC and the bitmap.
#pragma once

#include "platform/win32/headless.h"

namespace qxtest {

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    qxwin::Image pixels() const { return qxwin::BitmapPixels(bitmap_); }
    const qxwin::DisplayList& list() const { return *qxwin::DisplayListOf(dc_); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

bool SamePixels(const qxwin::Image& a, const qxwin::Image& b);

}  // namespace qxtest
