/*
 * Builds an image list from a 28 x 13 strip, draws its second picture onto a black bitmap and
 * reads the pixels back, then checks what destroying the list twice and creating one of zero width
 * give.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"

namespace {

TEST(ImageListOperations, MakeFillAndDestroyAMaskedList) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateBitmap(28, 13, 1, 32, nullptr);  // two pictures of 14 x 13
    HGDIOBJ previous = SelectObject(dc, strip);
    // Even columns are blue and odd ones grey. The second picture starts at column 14, so its
    // column 0 is blue and its column 1 has the mask colour.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 28; ++x) SetPixel(dc, x, y, x % 2 ? RGB(192, 192, 192) : RGB(0, 0, 128));
    // The strip has to leave the device context before the list can read it.
    SelectObject(dc, previous);

    HIMAGELIST list = QXVM_ImageListCreate(14, 13, ILC_MASK, 1, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QXVM_ImageListAddMasked(list, strip, RGB(192, 192, 192)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    HBITMAP target = CreateBitmap(14, 13, 1, 32, nullptr);
    SelectObject(dc, target);
    RECT all{0, 0, 14, 13};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(ImageList_Draw(list, 1, dc, 0, 0, ILD_TRANSPARENT));
    SelectObject(dc, previous);
    EXPECT_EQ(qxwin::BitmapPixels(target).At(1, 0), RGB(0, 0, 0));  // the mask colour's pixel stays as it was
    EXPECT_EQ(qxwin::BitmapPixels(target).At(0, 0), RGB(0, 0, 128));
    EXPECT_TRUE(QXVM_ImageListDestroy(list));
    EXPECT_FALSE(QXVM_ImageListDestroy(list));
    EXPECT_EQ(QXVM_ImageListCreate(0, 13, ILC_MASK, 1, 1), nullptr);
    DeleteDC(dc);
    DeleteObject(strip);
    DeleteObject(target);
}

}  // namespace
