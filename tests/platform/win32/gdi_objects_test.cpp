/*
 * Creates GDI objects, queries them with GetObjectType and GetObjectA, deletes them and queries
 * again. The common thread is the life of a handle: stock objects outlast DeleteObject, ordinary
 * ones become unknown at once, and objects of equal value stay separate. Brushes are also tried by
 * filling a memory canvas and reading its pixels back. The later tests compare objects by value,
 * through the raw bytes or single fields that GetObjectA returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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
        // DeleteObject reports success on a stock object but leaves it in place, so the type and
        // the handle asked for next must be unchanged.
        EXPECT_TRUE(DeleteObject(stock)) << index;
        EXPECT_EQ(GetObjectType(stock), type) << index;
        EXPECT_EQ(GetStockObject(index), stock) << index;
    }
    // A system colour brush is shared in the same way: the delete succeeds and the next request
    // still returns this handle.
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
    // The values are the same as the first pen's, so a recycled handle or a revived object would
    // show up as an equal handle.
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
    // With no buffer the call returns the size needed. A LOGFONTA is 60 bytes: five 4-byte
    // numbers, eight single-byte fields and a 32-byte face name.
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
    // Rows are padded to 16 bits: 10 pixels of 1 bit need 10 bits, which round up to 2 bytes.
    EXPECT_EQ(info.bmWidthBytes, 2);
    EXPECT_EQ(info.bmBitsPixel, 1);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(pen), hatch, font, bitmap}) DeleteObject(object);
}

TEST(GdiObjects, BadArgumentsMakeNoObject) {
    // HS_DIAGCROSS is the last hatch style, so one more is out of range.
    EXPECT_EQ(CreateHatchBrush(HS_DIAGCROSS + 1, 0), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
    unsigned char bits[4] = {};
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, bits), nullptr);  // indexed bits need a colour table
    // At 4 bits per pixel the call succeeds because no bits are passed, so there are no colour
    // indexes to look up.
    HBITMAP cleared = CreateBitmap(2, 2, 1, 4, nullptr);
    BITMAP info{};
    GetObjectA(cleared, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 4);
    DeleteObject(cleared);
}

// A monochrome pattern paints its black bits in the text colour and its white bits in the
// background colour, and keeps its pattern when the bitmap is deleted.
TEST(GdiObjects, APatternBrushKeepsItsPatternAfterTheBitmapIsDeleted) {
    // Bitmap rows are padded to 16 bits, so each 8-pixel row takes two bytes and the second is
    // padding.
    const BYTE checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The bitmap goes before the brush is first used, so the fill can succeed only if the brush no
    // longer depends on it.
    DeleteObject(bitmap);
    qxtest::MemoryCanvas canvas(8, 8);
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    RECT all{0, 0, 8, 8};
    ASSERT_TRUE(FillRect(canvas.dc(), &all, brush));
    qxwin::Image pixels = canvas.pixels();
    // Neighbouring pixels differ both across and down. Red falls where x + y is even, so (0, 0)
    // and (7, 7) are red while (1, 0) and (0, 1) are blue.
    EXPECT_EQ(pixels.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pixels.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixels.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(pixels.At(7, 7), RGB(255, 0, 0));
    DeleteObject(brush);
}

TEST(GdiObjects, FillRectTakesASystemColourIndexPlusOneAsBrush) {
    qxtest::MemoryCanvas canvas(4, 4);
    RECT all{0, 0, 4, 4};
    // The added 1 keeps colour index 0 apart from a null brush, so a small number in the brush
    // argument can stand for a system colour.
    ASSERT_TRUE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))));
    EXPECT_EQ(canvas.pixels().At(2, 2), GetSysColor(COLOR_BTNFACE));
    // COLOR_WINDOWFRAME is 6, so the brush value is 6 + 1 = 7.
    ASSERT_TRUE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(7))));  // window frame
    EXPECT_EQ(canvas.pixels().At(2, 2), GetSysColor(COLOR_WINDOWFRAME));
}

// What GetObjectA answers for the object, as bytes; empty for an unknown handle.
std::string ObjectBytes(HGDIOBJ object) {
    // The first call asks only for the size. A negative answer is raised to 0, because cast to
    // size_t it would become a huge length.
    std::string bytes(static_cast<size_t>(std::max(0, GetObjectA(object, 0, nullptr))), '\0');
    if (!bytes.empty()) GetObjectA(object, static_cast<int>(bytes.size()), bytes.data());
    return bytes;
}

LOGFONTA FontOfHeight(LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    return font;
}

// Objects made with equal values (and a stock object of that value) are each an object of their
// own: deleting some, in any order, leaves the others with their values, and an equal object
// made after the others went has the value too.
TEST(GdiObjects, ObjectsOfEqualValuesAreDeletedEachAlone) {
    const LOGFONTA font = FontOfHeight(-11);
    const struct {
        const char* kind;
        // The font case captures its LOGFONTA by reference, so that variable must outlive this
        // table.
        std::function<HGDIOBJ()> make;
        // Null where no stock object of the same value is compared; the stock checks below are
        // then skipped.
        HGDIOBJ stock;
    } kCases[] = {
        {"pen", [] { return CreatePen(PS_SOLID, 1, RGB(0, 0, 0)); }, GetStockObject(BLACK_PEN)},
        {"brush", [] { return CreateSolidBrush(RGB(255, 255, 255)); }, GetStockObject(WHITE_BRUSH)},
        {"system colour brush", [] { return CreateSolidBrush(GetSysColor(COLOR_BTNFACE)); }, GetSysColorBrush(COLOR_BTNFACE)},
        {"font", [&] { return CreateFontIndirectA(&font); }, nullptr},
        {"hatch brush", [] { return CreateHatchBrush(HS_CROSS, RGB(9, 9, 9)); }, nullptr},
    };
    for (const auto& c : kCases) {
        std::vector<HGDIOBJ> made;
        for (int i = 0; i < 5; ++i) made.push_back(c.make());
        const std::string value = ObjectBytes(made[0]);
        ASSERT_FALSE(value.empty()) << c.kind;
        if (c.stock != nullptr) {
            EXPECT_EQ(ObjectBytes(c.stock), value) << c.kind;
        }
        // Takes one from the middle and then the first, and later the rest as 4, 1, 3, so the
        // deletions follow neither the order of creation nor its reverse.
        EXPECT_TRUE(DeleteObject(made[2]));
        EXPECT_TRUE(DeleteObject(made[0]));
        EXPECT_EQ(GetObjectType(made[2]), 0u) << c.kind;
        EXPECT_EQ(ObjectBytes(made[0]), "") << c.kind;
        for (int i : {1, 3, 4}) EXPECT_EQ(ObjectBytes(made[static_cast<size_t>(i)]), value) << c.kind << " " << i;
        for (int i : {4, 1, 3}) EXPECT_TRUE(DeleteObject(made[static_cast<size_t>(i)])) << c.kind;
        if (c.stock != nullptr) {
            // All five equal objects are gone by now, and the stock object must still answer with
            // its value.
            EXPECT_EQ(ObjectBytes(c.stock), value) << c.kind;
        }
        HGDIOBJ again = c.make();
        EXPECT_EQ(ObjectBytes(again), value) << c.kind;
        DeleteObject(again);
    }
}

// Equal regions are two regions: changing one leaves the other.
TEST(GdiObjects, ChangingARegionLeavesAnEqualOne) {
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(0, 0, 10, 10), c = CreateRectRgn(20, 20, 30, 30);
    // The region a is both source and destination, so it changes in place. The two squares do not
    // touch, which makes the union complex.
    ASSERT_EQ(CombineRgn(a, a, c, RGN_OR), COMPLEXREGION);
    RECT box{};
    EXPECT_EQ(GetRgnBox(b, &box), SIMPLEREGION);
    // Had b shared data with a, it would now be complex and its box would reach to 30.
    EXPECT_EQ(box.right, 10);
    for (HRGN region : {a, b, c}) DeleteObject(region);
}

// Thousands of objects live at once, a third of them deleted on the way, are each found with
// their own value; the deleted ones are unknown.
TEST(GdiObjects, ManyObjectsAreEachFoundUntilDeleted) {
    std::vector<HGDIOBJ> made;
    for (int i = 0; i < 6000; ++i) {
        const LOGFONTA font = FontOfHeight(i % 7);
        // The kind follows i % 3 and the value can be worked out from i alone, so the checking
        // loop needs no second table. For i = 300 the brush colour is RGB(44, 1, 0).
        made.push_back(i % 3 == 0 ? static_cast<HGDIOBJ>(CreateSolidBrush(RGB(i % 256, i / 256, 0)))
                       : i % 3 == 1 ? static_cast<HGDIOBJ>(CreateFontIndirectA(&font))
                                    : static_cast<HGDIOBJ>(CreateRectRgn(0, 0, i, 1)));
        // Deletes an object three places back: object 1 when i is 4, object 6 when i is 9.
        // Removals are thus mixed in with the creations.
        if (i % 5 == 4) DeleteObject(made[static_cast<size_t>(i - 3)]);
    }
    for (int i = 0; i < 6000; ++i) {
        HGDIOBJ object = made[static_cast<size_t>(i)];
        // Must match the deletion rule in the creation loop. With 6000 objects the bound excludes
        // none, since the last candidate is 5996 and 5996 + 3 = 5999, but another total could
        // leave a candidate undeleted.
        const bool deleted = i % 5 == 1 && i + 3 < 6000;
        ASSERT_EQ(GetObjectType(object), deleted ? 0u : i % 3 == 0 ? DWORD(OBJ_BRUSH) : i % 3 == 1 ? DWORD(OBJ_FONT) : DWORD(OBJ_REGION)) << i;
        if (deleted) continue;
        if (i % 3 == 0) {
            LOGBRUSH brush{};
            GetObjectA(object, sizeof brush, &brush);
            ASSERT_EQ(brush.lbColor, RGB(i % 256, i / 256, 0)) << i;
        } else if (i % 3 == 1) {
            LOGFONTA font{};
            GetObjectA(object, sizeof font, &font);
            ASSERT_EQ(font.lfHeight, i % 7) << i;
        } else {
            // Regions fall on i % 3 == 2, so the narrowest is 2 wide and none is empty; each box
            // therefore has a right edge equal to i.
            RECT box{};
            GetRgnBox(static_cast<HRGN>(object), &box);
            ASSERT_EQ(box.right, i) << i;
        }
    }
    for (int i = 0; i < 6000; ++i) {
        // Skips the objects already deleted, because a second DeleteObject on them would return
        // false.
        if (!(i % 5 == 1 && i + 3 < 6000)) {
            EXPECT_TRUE(DeleteObject(made[static_cast<size_t>(i)])) << i;
        }
    }
}

}  // namespace
