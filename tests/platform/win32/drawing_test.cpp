/*
 * Checks, pixel by pixel, what GDI drawing calls leave on an in-memory canvas, along with the
 * colour arithmetic used to mix pens, patterns and sources with a picture. Fixture tests draw
 * through dc(), take the result as an image from pixels(), and compare it with fixed colours or
 * with an image taken earlier. Images are indexed in device pixels while GDI calls take logical
 * coordinates; the two agree until a test moves the origin. MixRaster is checked on literal values
 * first and later supplies the expected pixels for whole blits.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/win32/headless.h"
#include "platform/win32/raster_renderer.h"
#include "tests/support/memory_canvas.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A canvas with something on it already, so that an erase that merely paints white shows.
class DrawingTest : public ::testing::Test {
protected:
    // The marks stay towards the left: stripes cover x 0 to 31 and the text starts at x 20. Tests
    // that expect kWhite probe further right, so widening either mark can break them.
    DrawingTest() : canvas(64, 48) {
        HBRUSH stripes = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
        RECT left{0, 0, 32, 48};
        FillRect(canvas.dc(), &left, stripes);
        // FillRect takes the brush as an argument and never leaves it selected, so it can be
        // deleted straight after the call.
        DeleteObject(stripes);
        HDC dc = canvas.dc();
        SetTextColor(dc, kBlue);
        TextOutA(dc, 20, 10, "Ab", 2);
        // Text colour is device context state, so it goes back to black, the default, before a
        // test body runs.
        SetTextColor(dc, RGB(0, 0, 0));
    }
    HDC dc() const { return canvas.dc(); }
    // Tests hold on to an earlier result while they go on drawing, so the image must be a snapshot
    // and not a live view.
    qxwin::Image pixels() const { return canvas.pixels(); }

    qxtest::MemoryCanvas canvas;
};

// Values are worked per bit. For R2_XORPEN, F0 ^ CC = 3C and F0 ^ 55 = A5, giving 0x003CA5; R2_NOT
// ignores the pen and turns 0x00CC55 into 0xFF33AA, with the byte above the 24 colour bits staying
// zero.
TEST(MixModes, TheBinaryMixModesCombinePenAndTarget) {
    const struct {
        int rop2;
        COLORREF expected;
    } kCases[] = {
        {R2_COPYPEN, 0x00F0F0}, {R2_XORPEN, 0x003CA5}, {R2_NOT, 0xFF33AA}, {R2_NOTXORPEN, 0xFFC35A},
        {R2_BLACK, 0},          {R2_WHITE, 0xFFFFFF},  {R2_NOP, 0x00CC55}, {R2_MASKPEN, 0x00C050},
    };
    for (auto c : kCases) EXPECT_EQ(qxwin::MixPen(c.rop2, 0x00F0F0, 0x00CC55), c.expected) << c.rop2;
    // The arguments after the code are pattern, source and target. Operands that a code ignores
    // are zero here, so a mix-up of positions changes the result.
    EXPECT_EQ(qxwin::MixRaster(PATCOPY, 0x123456, 0, 0xFFFFFF), 0x123456u);
    EXPECT_EQ(qxwin::MixRaster(SRCCOPY, 0, 0x123456, 0xFFFFFF), 0x123456u);
    EXPECT_EQ(qxwin::MixRaster(SRCINVERT, 0, 0x0000FF, 0x00FFFF), 0x00FF00u);
    EXPECT_EQ(qxwin::MixRaster(DSTINVERT, 0, 0, 0x00FF00), 0xFF00FFu);
}

// Drawing the same outline twice in an inverting mode leaves the picture as it was.
TEST_F(DrawingTest, AnInvertingShapeDrawnTwiceLeavesNoTrace) {
    const POINT zigzag[] = {{2, 2}, {30, 40}, {50, 5}, {60, 45}, {2, 2}};
    const std::function<void(HDC)> kShapes[] = {
        [](HDC d) { Rectangle(d, 5, 5, 40, 30); },
        [](HDC d) { Ellipse(d, 10, 3, 60, 44); },
        [](HDC d) { RoundRect(d, 1, 1, 50, 40, 12, 10); },
        [&](HDC d) { Polyline(d, zigzag, 5); },
        [&](HDC d) { Polygon(d, zigzag, 4); },
        [](HDC d) { Pie(d, 0, 0, 60, 40, 60, 20, 30, 0); },
        [](HDC d) { RECT r{3, 3, 50, 30}; DrawFocusRect(d, &r); },
        [](HDC d) { RECT r{3, 3, 50, 30}; InvertRect(d, &r); },
        [](HDC d) { PatBlt(d, 4, 4, 30, 30, PATINVERT); },
    };
    const int kModes[] = {R2_XORPEN, R2_NOT, R2_NOTXORPEN};
    HPEN pen = CreatePen(PS_SOLID, 2, kRed);
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    SelectObject(dc(), pen);
    SelectObject(dc(), brush);
    // One snapshot serves all modes and shapes, since each pair of draws has to bring the picture
    // back to it.
    qxwin::Image before = pixels();
    for (int mode : kModes) {
        SetROP2(dc(), mode);
        for (size_t i = 0; i < std::size(kShapes); ++i) {
            kShapes[i](dc());
            // Without this check a shape that drew nothing would pass the comparison after the
            // second draw.
            ASSERT_FALSE(qxtest::SamePixels(pixels(), before)) << "shape " << i << " mode " << mode;
            kShapes[i](dc());
            EXPECT_TRUE(qxtest::SamePixels(pixels(), before)) << "shape " << i << " mode " << mode;
        }
    }
    // A pen or brush must not be deleted while selected into a device context, so stock objects
    // take their place first.
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    SelectObject(dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(DrawingTest, ARectangleIsOutlinedByThePenAndFilledByTheBrushInsideItsEdges) {
    HBRUSH brush = CreateSolidBrush(kBlue);
    SelectObject(dc(), brush);
    // Nothing selects a pen, so the outline is the default black one, one pixel wide: it runs
    // through columns 40 and 49 and rows 10 and 19.
    Rectangle(dc(), 40, 10, 50, 20);
    qxwin::Image p = pixels();
    EXPECT_EQ(p.At(40, 10), RGB(0, 0, 0));
    EXPECT_EQ(p.At(49, 19), RGB(0, 0, 0));
    EXPECT_EQ(p.At(45, 15), kBlue);
    EXPECT_EQ(p.At(50, 15), kWhite);  // right and bottom are outside
    EXPECT_EQ(p.At(45, 20), kWhite);
    SelectObject(dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(DrawingTest, ALineLeavesOutItsEndPoint) {
    MoveToEx(dc(), 40, 5, nullptr);
    LineTo(dc(), 50, 5);
    POINT position{};
    GetCurrentPositionEx(dc(), &position);
    // The current position still moves to the end point although that pixel is not painted, so a
    // following LineTo would start there.
    EXPECT_EQ(position.x, 50);
    qxwin::Image p = pixels();
    EXPECT_EQ(p.At(40, 5), RGB(0, 0, 0));
    EXPECT_EQ(p.At(49, 5), RGB(0, 0, 0));
    EXPECT_EQ(p.At(50, 5), kWhite);
}

// Hatch lines take the brush colour; between them the background colour shows only when
// the background mode is opaque.
TEST_F(DrawingTest, HatchBrushesFillTheirGapsOnlyWhenOpaque) {
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kRed);
    SetBkColor(dc(), kBlue);
    RECT opaque{40, 0, 48, 8}, clear{48, 0, 56, 8};
    FillRect(dc(), &opaque, hatch);
    // The mode changes between the two fills, so the same brush and background colour give a blue
    // gap at (42, 3) and leave (50, 3) untouched.
    SetBkMode(dc(), TRANSPARENT);
    FillRect(dc(), &clear, hatch);
    qxwin::Image p = pixels();
    EXPECT_EQ(p.At(42, 0), kRed);
    EXPECT_EQ(p.At(42, 3), kBlue);
    EXPECT_EQ(p.At(50, 0), kRed);
    EXPECT_EQ(p.At(50, 3), kWhite);
    DeleteObject(hatch);
}

TEST_F(DrawingTest, DrawingStaysInsideTheClipAndFollowsTheOrigin) {
    SetViewportOrgEx(dc(), 30, 20, nullptr);
    // The clip is given in logical units, so it must follow the origin change: x 10 to 20 becomes
    // device x 40 to 50.
    IntersectClipRect(dc(), 10, 0, 20, 20);
    RECT all{0, 0, 20, 20};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc(), &all, red);
    qxwin::Image p = pixels();
    EXPECT_EQ(p.At(45, 25), kRed);    // logical (15, 5)
    EXPECT_EQ(p.At(35, 25), kWhite);  // logical (5, 5): clipped away
    EXPECT_EQ(p.At(55, 25), kWhite);  // outside the rectangle
    EXPECT_EQ(GetPixel(dc(), 15, 5), kRed);
    // GetPixel takes logical coordinates and reports CLR_INVALID outside the clip, even though the
    // pixel lies on the canvas.
    EXPECT_EQ(GetPixel(dc(), 5, 5), CLR_INVALID);
    DeleteObject(red);
}

TEST_F(DrawingTest, TextCoversItsMeasuredExtentAndNothingElse) {
    qxwin::Image before = pixels();
    SetBkColor(dc(), RGB(200, 200, 0));
    SetTextColor(dc(), kRed);
    ASSERT_TRUE(TextOutA(dc(), 36, 30, "Hi", 2));
    SIZE extent{};
    GetTextExtentPoint32A(dc(), "Hi", 2, &extent);
    qxwin::Image after = pixels();
    int ink = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            bool inside = x >= 36 && x < 36 + extent.cx && y >= 30 && y < 30 + extent.cy;
            if (!inside) {
                EXPECT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
            } else {
                // Text is drawn with an opaque background by default, so the whole extent is
                // repainted. Allowing just two colours also rules out smoothed glyph edges.
                EXPECT_TRUE(after.At(x, y) == kRed || after.At(x, y) == RGB(200, 200, 0));
                ink += after.At(x, y) == kRed;
            }
        }
    // Guards against a text call that fills its background but draws no glyphs.
    EXPECT_GT(ink, 10);
}

TEST_F(DrawingTest, ABlitCopiesTheSourceAsItWasAtTheTimeOfTheCall) {
    qxtest::MemoryCanvas source(8, 8);
    RECT all{0, 0, 8, 8};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(source.dc(), &all, red);
    ASSERT_TRUE(BitBlt(dc(), 50, 30, 8, 8, source.dc(), 0, 0, SRCCOPY));
    // The source turns black after the blit and before the target is read; a blit that looked at
    // its source late would show black instead of red.
    FillRect(source.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    qxwin::Image p = pixels();
    EXPECT_EQ(p.At(50, 30), kRed);
    EXPECT_EQ(p.At(57, 37), kRed);
    EXPECT_EQ(p.At(58, 37), kWhite);
    EXPECT_TRUE(StretchBlt(dc(), 0, 40, 16, 8, source.dc(), 0, 0, 8, 8, SRCCOPY));
    // Needs a new image, because p was taken before the stretch. The 8 pixel wide source is
    // doubled to 16, so (15, 47) is its far corner, now black.
    EXPECT_EQ(pixels().At(15, 47), RGB(0, 0, 0));
    EXPECT_FALSE(BitBlt(dc(), 0, 0, 8, 8, nullptr, 0, 0, SRCCOPY));  // the source is needed
    EXPECT_TRUE(BitBlt(dc(), 0, 0, 8, 8, nullptr, 0, 0, BLACKNESS));
    DeleteObject(red);
}

// A blit under a hatched brush and a clip of two rectangles: inside the clip each pixel is the
// raster code's mix of the pattern, the source and the picture before (the replayer reads the
// pattern and the source only for the codes that use them), outside it the picture is left as
// it was.
TEST_F(DrawingTest, EachRasterCodeMixesWhatItUsesInsideTheClipAlone) {
    const DWORD kCodes[] = {SRCCOPY,  SRCPAINT,  SRCAND,  SRCINVERT, SRCERASE,  NOTSRCCOPY, NOTSRCERASE, MERGECOPY,
                            MERGEPAINT, PATCOPY, PATPAINT, PATINVERT, DSTINVERT, BLACKNESS,  WHITENESS,   0x00B8074A};
    qxtest::MemoryCanvas source(8, 8);
    const RECT leftHalf{0, 0, 4, 8};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(source.dc(), &leftHalf, red);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kBlue);
    // The pattern as the brush lays it, painted alone; the source as it lands: its red left
    // half, white past its right edge (the first blit is twice as wide as the source).
    qxtest::MemoryCanvas patternAlone(64, 48);
    SelectObject(patternAlone.dc(), hatch);
    PatBlt(patternAlone.dc(), 0, 0, 64, 48, PATCOPY);
    const qxwin::Image pattern = patternAlone.pixels();
    // Only x matters because the source is the same in all its rows. The first blit lands at x 10
    // to 25, red up to 13 and white after; the second lands at 26 to 33, red up to 29.
    auto copied = [](LONG x) { return (x >= 10 && x < 14) || (x >= 26 && x < 30) ? kRed : kWhite; };
    HRGN clip = CreateRectRgn(12, 0, 20, 48), other = CreateRectRgn(24, 22, 40, 26);
    CombineRgn(clip, clip, other, RGN_OR);
    auto clipped = [](LONG x, LONG y) { return (x >= 12 && x < 20) || (x >= 24 && x < 40 && y >= 22 && y < 26); };
    for (DWORD code : kCodes) {
        // Taken anew for each code, since the codes draw over one another and the target operand
        // is whatever the previous one left.
        const qxwin::Image before = pixels();
        SelectObject(dc(), hatch);
        // SelectClipRgn works from a copy of the region, so the same handle serves every round and
        // stays ours to delete.
        SelectClipRgn(dc(), clip);
        ASSERT_TRUE(BitBlt(dc(), 10, 20, 16, 8, source.dc(), 0, 0, code));
        ASSERT_TRUE(BitBlt(dc(), 26, 20, 8, 8, source.dc(), 0, 0, code));
        SelectClipRgn(dc(), nullptr);
        const qxwin::Image after = pixels();
        for (LONG y = 0; y < 48; ++y)
            for (LONG x = 0; x < 64; ++x) {
                const bool blitted = x >= 10 && x < 34 && y >= 20 && y < 28 && clipped(x, y);
                const COLORREF expected =
                    blitted ? qxwin::MixRaster(code, pattern.At(x, y), copied(x), before.At(x, y)) : before.At(x, y);
                ASSERT_EQ(after.At(x, y), expected) << std::hex << code << std::dec << " at " << x << "," << y;
            }
    }
    SelectObject(dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(clip);
    DeleteObject(other);
    DeleteObject(hatch);
    DeleteObject(red);
}

TEST_F(DrawingTest, SetPixelAndGetPixelMeet) {
    EXPECT_EQ(SetPixel(dc(), 60, 40, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc(), 60, 40), RGB(1, 2, 3));
    // Valid columns end at 63, so x 64 is the first one off the canvas.
    EXPECT_EQ(GetPixel(dc(), 64, 40), CLR_INVALID);
}

TEST_F(DrawingTest, ARaisedEdgeIsLightAtTheTopLeftAndDarkAtTheBottomRight) {
    RECT rect{40, 20, 60, 40};
    ASSERT_TRUE(DrawEdge(dc(), &rect, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
    // BF_ADJUST shrinks the rectangle by the two pixel edge on each side, hence 40 to 42 and 40 to
    // 38.
    EXPECT_EQ(rect.left, 42);
    EXPECT_EQ(rect.bottom, 38);
    qxwin::Image p = pixels();
    // Row 25 is clear of the corners, where the edge colours meet. Columns 40 and 59 are the outer
    // ring, 41 and 58 the inner one.
    EXPECT_EQ(p.At(40, 25), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(p.At(59, 25), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(p.At(41, 25), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(p.At(58, 25), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(p.At(50, 30), GetSysColor(COLOR_3DFACE));
}

}  // namespace
