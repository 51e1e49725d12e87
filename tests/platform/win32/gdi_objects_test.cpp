#include <gtest/gtest.h>

#include "platform/win32/headless.h"
#include "tests/support/memory_canvas.h"

namespace {

TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
    const int kStock[] = {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, ANSI_FIXED_FONT, SYSTEM_FONT,
                          DEFAULT_GUI_FONT, DEFAULT_PALETTE};
    for (int index : kStock) {
        HGDIOBJ stock = GetStockObject(index);
        DWORD type = GetObjectType(stock);
        ASSERT_NE(type, 0u) << index;
        EXPECT_TRUE(DeleteObject(stock)) << index;
        EXPECT_EQ(GetObjectType(stock), type) << index;
        EXPECT_EQ(GetStockObject(index), stock) << index;
    }
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
}

TEST(GdiObjects, ADeletedObjectIsGoneAndItsHandleNeverComesBack) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_FALSE(DeleteObject(pen));
    HPEN next = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_NE(next, pen);
    DeleteObject(next);
}

TEST(GdiObjects, GetObjectAnswersTheLogicalRecords) {
    HPEN pen = CreatePen(PS_INSIDEFRAME, 3, RGB(192, 192, 192));
    LOGPEN logPen{};
    EXPECT_EQ(GetObjectA(pen, sizeof logPen, &logPen), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_INSIDEFRAME));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, RGB(192, 192, 192));

    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    LOGBRUSH logBrush{};
    EXPECT_EQ(GetObjectA(hatch, sizeof logBrush, &logBrush), static_cast<int>(sizeof(LOGBRUSH)));
    EXPECT_EQ(logBrush.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(logBrush.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

    HFONT font = CreateFontA(-13, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
    LOGFONTA logFont{};
    EXPECT_EQ(GetObjectA(font, 0, nullptr), 60);
    EXPECT_EQ(GetObjectA(font, sizeof logFont, &logFont), 60);
    EXPECT_EQ(logFont.lfHeight, -13);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_STREQ(logFont.lfFaceName, "Arial");

    HBITMAP bitmap = CreateBitmap(10, 4, 1, 1, nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmWidthBytes, 2);
    EXPECT_EQ(info.bmBitsPixel, 1);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(pen), hatch, font, bitmap}) DeleteObject(object);
}

TEST(GdiObjects, BadArgumentsMakeNoObject) {
    EXPECT_EQ(CreateHatchBrush(HS_DIAGCROSS + 1, 0), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
    unsigned char bits[4] = {};
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, bits), nullptr);  // indexed bits need a colour table
    HBITMAP cleared = CreateBitmap(2, 2, 1, 4, nullptr);
    BITMAP info{};
    GetObjectA(cleared, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 4);
    DeleteObject(cleared);
}

// A monochrome pattern paints its black bits in the text colour and its white bits in the
// background colour, and keeps its pattern when the bitmap is deleted.
TEST(GdiObjects, APatternBrushKeepsItsPatternAfterTheBitmapIsDeleted) {
    const BYTE checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    qxtest::MemoryCanvas canvas(8, 8);
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    RECT all{0, 0, 8, 8};
    ASSERT_TRUE(FillRect(canvas.dc(), &all, brush));
    qxwin::Image pixels = canvas.pixels();
    EXPECT_EQ(pixels.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pixels.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixels.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(pixels.At(7, 7), RGB(255, 0, 0));
    DeleteObject(brush);
}

TEST(GdiObjects, FillRectTakesASystemColourIndexPlusOneAsBrush) {
    qxtest::MemoryCanvas canvas(4, 4);
    RECT all{0, 0, 4, 4};
    ASSERT_TRUE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))));
    EXPECT_EQ(canvas.pixels().At(2, 2), GetSysColor(COLOR_BTNFACE));
    ASSERT_TRUE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(7))));  // window frame
    EXPECT_EQ(canvas.pixels().At(2, 2), GetSysColor(COLOR_WINDOWFRAME));
}

}  // namespace
