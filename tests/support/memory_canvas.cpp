/*
 * Pairs a memory DC with its own bitmap for drawing, and compares images pixel by pixel.
 */
#include "tests/support/memory_canvas.h"

namespace qxtest {

MemoryCanvas::MemoryCanvas(int width, int height)
    : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)),
      previous_(SelectObject(dc_, bitmap_)) {
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

MemoryCanvas::~MemoryCanvas() {
    // A bitmap can't be deleted while selected into a DC, so the original one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

bool SamePixels(const qxwin::Image& a, const qxwin::Image& b) {
    // Sizes are compared first, so At stays within both images.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

}  // namespace qxtest
