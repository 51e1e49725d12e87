#include <gtest/gtest.h>

#include <vector>

#include "platform/qxsys/qxsys.h"
#include "platform/win32/graphics_testing.h"
#include "tests/support/window_test.h"

namespace {

constexpr COLORREF kBackground = RGB(212, 208, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 160);
constexpr COLORREF kRed = RGB(200, 0, 0);

class BitmapServicesTest : public qxtest::WindowTest {
protected:
    // A bitmap of one row with these pixels.
    static HBITMAP Row(const std::vector<COLORREF>& pixels) {
        HBITMAP bitmap = CreateBitmap(static_cast<int>(pixels.size()), 1, 1, 32, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        for (size_t x = 0; x < pixels.size(); ++x) SetPixel(dc, static_cast<int>(x), 0, pixels[x]);
        SelectObject(dc, previous);
        DeleteDC(dc);
        return bitmap;
    }
    static std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        std::vector<COLORREF> pixels;
        for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, 0));
        SelectObject(dc, previous);
        DeleteDC(dc);
        return pixels;
    }
};

// The background (the top left pixel's colour) takes the second colour, black stays, every
// other colour takes the first; a bad index or no bitmap changes nothing.
TEST_F(BitmapServicesTest, MappingGivesTheBitmapTheSystemsColours) {
    const std::vector<COLORREF> original{kBackground, kBlack, kBlue, kRed, kBackground};
    HBITMAP bitmap = Row(original);
    const COLORREF mark = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(mark, face);

    EXPECT_FALSE(QXSYS_MapBitmapColors(nullptr, bitmap, COLOR_COUNT, COLOR_BTNFACE));
    EXPECT_FALSE(QXSYS_MapBitmapColors(nullptr, bitmap, COLOR_HIGHLIGHT, -1));
    EXPECT_FALSE(QXSYS_MapBitmapColors(nullptr, nullptr, COLOR_HIGHLIGHT, COLOR_BTNFACE));
    EXPECT_EQ(PixelsOf(bitmap, 5), original);

    EXPECT_TRUE(QXSYS_MapBitmapColors(nullptr, bitmap, COLOR_HIGHLIGHT, COLOR_BTNFACE));
    EXPECT_EQ(PixelsOf(bitmap, 5), (std::vector<COLORREF>{face, kBlack, mark, mark, face}));
    DeleteObject(bitmap);
}

// The whole bitmap is drawn at the point unless a size is given; a window or bitmap that is no
// valid one draws nothing.
TEST_F(BitmapServicesTest, DrawingPutsTheBitmapIntoTheWindow) {
    HWND window = Make(WS_POPUP | WS_VISIBLE);
    HBITMAP bitmap = Row({kBlue, kRed, kBlack});
    const COLORREF untouched = qxwin::RenderWindow(window).At(40, 7);
    ASSERT_NE(untouched, kBlue);
    EXPECT_TRUE(QXSYS_DrawBitmap(nullptr, window, 10, 7, 0, 0, 0, bitmap, 0));
    EXPECT_TRUE(QXSYS_DrawBitmap(nullptr, window, 20, 7, 2, 0, 0, bitmap, 0));
    EXPECT_FALSE(QXSYS_DrawBitmap(nullptr, nullptr, 40, 7, 0, 0, 0, bitmap, 0));
    EXPECT_FALSE(QXSYS_DrawBitmap(nullptr, window, 40, 7, 0, 0, 0, nullptr, 0));
    const qxwin::Image picture = qxwin::RenderWindow(window);
    struct Case {
        int x;
        COLORREF expected;
    };
    const Case cases[] = {{10, kBlue}, {11, kRed}, {12, kBlack}, {20, kBlue}, {21, kRed}, {22, untouched}, {40, untouched}};
    for (const Case& c : cases) EXPECT_EQ(picture.At(c.x, 7), c.expected) << c.x;
    DeleteObject(bitmap);
}

}  // namespace
