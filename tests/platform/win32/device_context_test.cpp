/*
 * Checks the state a device context carries through the headless Win32 layer: its first values,
 * how SaveDC and RestoreDC stack them, what the setters answer, how clips follow the origins, and
 * how long handles and surfaces live. Each test gets a DC from CreateCompatibleDC, GetDC or a
 * MemoryCanvas, changes it through the ordinary GDI calls and reads it back through the matching
 * getters. Pens and fonts are deleted only once no open DC has them selected; one test deletes a
 * selected bitmap on purpose.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/win32/headless.h"
#include "tests/support/memory_canvas.h"

namespace {

TEST(DeviceContext, AMemoryDCStartsWithTheStockObjectsAndAOnePixelMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    BITMAP info{};
    GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Bitmaps compatible with it are monochrome too, as on Windows.
    HBITMAP compatible = CreateCompatibleBitmap(dc, 8, 8);
    GetObjectA(compatible, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(compatible);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // Raster modes run from 1 to 16, so 0 can only mean that the call failed, here because the
    // handle is gone.
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), 0);
}

// What a DC draws on lives while anything holds it: a bitmap deleted while selected (the DC,
// a saved state of it, or both hold its surface) is still drawn on and read until the last
// holder lets it go; a window destroyed while its DC is out leaves a DC that is only released.
TEST(DeviceContext, ASurfaceLivesWhileADCOrASavedStateHoldsIt) {
    const COLORREF red = RGB(255, 0, 0);
    // Right and bottom are exclusive, so this covers the single pixel 2,3 and a fill of it must
    // leave 4,4 alone.
    const RECT pixel{2, 3, 3, 4};
    HBRUSH redBrush = CreateSolidBrush(red);
    // With false the DC itself holds the bitmap when it is deleted; with true the DC has moved on
    // to the other bitmap and only the saved state still holds it.
    for (bool saved : {false, true}) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // Made from the screen DC, not from the memory DC: that one still has its monochrome
        // bitmap selected, and a bitmap compatible with it could not hold red.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
        HBITMAP other = CreateCompatibleBitmap(screen, 8, 8);
        ReleaseDC(nullptr, screen);
        HGDIOBJ first = SelectObject(dc, bitmap);
        FillRect(dc, &pixel, redBrush);
        if (saved) {
            SaveDC(dc);
            SelectObject(dc, other);
        }
        EXPECT_TRUE(DeleteObject(bitmap));
        if (saved) {
            // Selects the bitmap again although its handle was deleted while the saved state held
            // it.
            EXPECT_TRUE(RestoreDC(dc, -1));
        }
        EXPECT_EQ(GetPixel(dc, 2, 3), red) << saved;
        EXPECT_EQ(GetPixel(dc, 4, 4), RGB(0, 0, 0)) << saved;
        // Putting the first bitmap back drops the last hold on the deleted one before the DC goes.
        SelectObject(dc, first);
        EXPECT_TRUE(DeleteDC(dc));
        DeleteObject(other);
    }
    DeleteObject(redBrush);
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    HDC windowDc = GetDC(window);
    DestroyWindow(window);
    // Nothing is read back: the test passes if filling and releasing a DC whose window is gone
    // both return normally.
    FillRect(windowDc, &pixel, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, windowDc);
}

// A DC made after another was let go starts afresh, whatever the one before was left with,
// and the handle let go stays unknown.
TEST(DeviceContext, ADCMadeAfterOneLetGoStartsWithTheFirstState) {
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    // Pairs each way of getting a DC with the call that must end it: DeleteDC for a created one,
    // ReleaseDC for one borrowed from a window.
    struct Kind {
        const char* name;
        std::function<HDC()> open;
        std::function<void(HDC)> close;
    };
    const Kind kKinds[] = {
        {"memory", [] { return CreateCompatibleDC(nullptr); }, [](HDC dc) { DeleteDC(dc); }},
        {"window", [&] { return GetDC(window); }, [&](HDC dc) { ReleaseDC(window, dc); }},
    };
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    for (const Kind& kind : kKinds) {
        HDC used = kind.open();
        // Taken before any change, as the two kinds differ in size; the fresh DC is compared with
        // this and not with a fixed rectangle.
        RECT firstBox{};
        GetClipBox(used, &firstBox);
        SelectObject(used, red);
        SetTextColor(used, RGB(1, 2, 3));
        SetBkMode(used, TRANSPARENT);
        SetROP2(used, R2_XORPEN);
        SetViewportOrgEx(used, 5, 5, nullptr);
        IntersectClipRect(used, 0, 0, 0, 0);
        // Left without a RestoreDC, so that the fresh DC can be shown to have no saved level of
        // its own.
        SaveDC(used);
        kind.close(used);
        EXPECT_EQ(SetROP2(used, R2_NOT), 0) << kind.name << ": a DC let go is unknown at once";

        HDC fresh = kind.open();
        EXPECT_NE(fresh, used) << kind.name;
        // Asked again now that a new DC is open: the old handle must not reach the new DC's state.
        EXPECT_EQ(SetROP2(used, R2_NOT), 0) << kind.name;
        EXPECT_EQ(GetCurrentObject(fresh, OBJ_PEN), GetStockObject(BLACK_PEN)) << kind.name;
        EXPECT_EQ(GetTextColor(fresh), RGB(0, 0, 0)) << kind.name;
        EXPECT_EQ(GetBkMode(fresh), OPAQUE) << kind.name;
        EXPECT_EQ(GetROP2(fresh), R2_COPYPEN) << kind.name;
        // Starts at a value the DC should not have, so a getter that wrote nothing would fail the
        // check.
        POINT origin{-1, -1};
        GetViewportOrgEx(fresh, &origin);
        EXPECT_EQ(origin.x, 0) << kind.name;
        RECT box{};
        GetClipBox(fresh, &box);
        EXPECT_TRUE(EqualRect(&box, &firstBox)) << kind.name;
        EXPECT_FALSE(RestoreDC(fresh, -1)) << kind.name;  // no saved state came with it
        kind.close(fresh);
    }
    DeleteObject(red);
    DestroyWindow(window);
}

TEST(DeviceContext, RestoreDCBringsBackTheSavedStateByLevel) {
    qxtest::MemoryCanvas canvas(20, 20);
    HDC dc = canvas.dc();
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // SaveDC answers the level it saved. RestoreDC takes such a level, or a negative number
    // counted back from the latest one.
    int first = SaveDC(dc);
    SelectObject(dc, red);
    SetROP2(dc, R2_XORPEN);
    SetTextColor(dc, RGB(1, 2, 3));
    SetViewportOrgEx(dc, 5, 5, nullptr);
    // Logical 0..4 under the viewport origin 5,5 is 5..9 on the device.
    IntersectClipRect(dc, 0, 0, 4, 4);
    int second = SaveDC(dc);
    EXPECT_EQ(second, first + 1);
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(NULL_PEN));

    // Returns to the second save, undoing only the R2_NOT mode and the null pen set after it.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    // The red pen is out of the DC from here on, which is why it can be deleted at the end.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_FALSE(RestoreDC(dc, first));  // that level is gone
    DeleteObject(red);
}

TEST(DeviceContext, SettersAnswerThePreviousValueAndRejectUnknownModes) {
    qxtest::MemoryCanvas canvas(4, 4);
    HDC dc = canvas.dc();
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // The background mode is either TRANSPARENT (1) or OPAQUE (2). Any other value gets 0 and
    // leaves the mode as it was, which the next line checks.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetBkColor(dc, RGB(9, 9, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetROP2(dc, 0), 0);
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
    HFONT font = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    DeleteObject(font);
}

// Clip rectangles are given in logical coordinates and kept in device pixels.
TEST(DeviceContext, ClippingFollowsTheOriginsAndTheRegionsGiven) {
    qxtest::MemoryCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    SetWindowOrgEx(dc, 10, 10, nullptr);
    // The window origin is subtracted on the way to the device, so logical 20..60 is kept as
    // pixels 10..50.
    EXPECT_EQ(IntersectClipRect(dc, 20, 20, 60, 60), SIMPLEREGION);
    // Cuts a hole out of the middle: the region is no longer one rectangle, yet its bounding box
    // stays the same.
    EXPECT_EQ(ExcludeClipRect(dc, 30, 30, 40, 40), COMPLEXREGION);
    RECT box{};
    // The box is mapped back to logical coordinates: pixels 10 and 50 plus the origin 10 read as
    // 20 and 60.
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.right, 60);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 10);  // the clip stayed where it was on the device
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    DeleteObject(region);  // the DC keeps its own copy
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 5);
    // A null region takes the clip away, so the box is the whole 100-pixel surface again.
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 100);
}

TEST(DeviceContext, DeviceCapsDescribeA96DpiTrueColourScreen) {
    qxtest::MemoryCanvas canvas(4, 4);
    // These values belong to the screen, not to the selected bitmap: the canvas is only 4 by 4,
    // yet the resolution reads 1024 by 768.
    const std::pair<int, int> kCaps[] = {{LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZRES, 1024}, {VERTRES, 768},
                                         {BITSPIXEL, 32},  {PLANES, 1}};
    for (auto [index, value] : kCaps) EXPECT_EQ(GetDeviceCaps(canvas.dc(), index), value) << index;
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

}  // namespace
