#include <gtest/gtest.h>

#include "platform/win32/raster_image.h"

namespace {

using qxwin::Image;

// A picture whose every pixel differs from its neighbours (black and white alternating when
// monochrome), so that a part taken from the wrong place shows.
Image Numbered(bool monochrome) {
    Image picture(5, 4, RGB(0, 0, 0), monochrome);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) picture.Set(x, y, monochrome ? ((x + y) % 2 ? RGB(255, 255, 255) : 0) : RGB(x * 40, y * 50, 7));
    return picture;
}

// A part of a picture holds its pixels where the area lies inside it and white elsewhere, for
// areas inside, across each edge, larger than the picture and outside it.
TEST(ImageCrop, APartHoldsThePicturesPixelsInsideItAndWhiteOutside) {
    const RECT areas[] = {{1, 1, 4, 3}, {-2, 0, 2, 2}, {3, -1, 7, 2}, {0, 2, 5, 6}, {-1, -1, 6, 5}, {6, 5, 8, 7}, {0, 0, 5, 4}};
    for (bool monochrome : {false, true}) {
        const Image picture = Numbered(monochrome);
        for (const RECT& area : areas) {
            const Image part = picture.Crop(area);
            ASSERT_EQ(part.Width(), area.right - area.left);
            ASSERT_EQ(part.Height(), area.bottom - area.top);
            for (int y = 0; y < part.Height(); ++y)
                for (int x = 0; x < part.Width(); ++x) {
                    const int px = area.left + x, py = area.top + y;
                    const bool inside = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
                    EXPECT_EQ(part.At(x, y), inside ? picture.At(px, py) : RGB(255, 255, 255))
                        << "area " << area.left << "," << area.top << " at " << x << "," << y << (monochrome ? " mono" : "");
                }
        }
    }
}

}  // namespace
