#include <gtest/gtest.h>

#include <set>

#include "platform/win32/headless.h"
#include "resources/image_resources.h"
#include "resources/module_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/memory_canvas.h"

namespace {

HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7b00)); }

class ImageResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(QXWS_RegisterModuleResources(TestInstance()), ""); }
    void TearDown() override { QXWS_UnregisterModuleResources(TestInstance()); }
};

// Every bitmap of the module loads at its table's size and shows a drawing, not one flat colour.
TEST_F(ImageResourcesTest, EveryBitmapHasAPictureOfItsSize) {
    for (const qxwin::BitmapResource& entry : QXWS_BitmapTable()) {
        HBITMAP bitmap = LoadBitmapA(TestInstance(), MAKEINTRESOURCEA(entry.id));
        ASSERT_NE(bitmap, nullptr) << entry.id;
        qxwin::Image pixels = qxwin::BitmapPixels(bitmap);
        EXPECT_EQ(pixels.Width(), entry.width) << entry.id;
        EXPECT_EQ(pixels.Height(), entry.height) << entry.id;
        std::set<COLORREF> colours;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) colours.insert(pixels.At(x, y));
        EXPECT_GT(colours.size(), 1u) << entry.id;
        DeleteObject(bitmap);
    }
}

// The menu painter's icon is drawn where it has pixels and leaves the target alone where it is
// transparent (its drawing starts below the top rows at the left edge).
TEST_F(ImageResourcesTest, AnIconDrawsOverWhatIsThereLeavingItsTransparentPixels) {
    HICON icon = LoadIconA(TestInstance(), MAKEINTRESOURCEA(QXWS_ICON_MENU_PAINTER));
    ASSERT_NE(icon, nullptr);
    qxtest::MemoryCanvas canvas(40, 40);
    RECT all{0, 0, 40, 40};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(canvas.dc(), &all, green);
    DeleteObject(green);
    ASSERT_TRUE(DrawIcon(canvas.dc(), 4, 4, icon));
    qxwin::Image pixels = canvas.pixels();
    EXPECT_EQ(pixels.At(4, 4), RGB(0, 0, 0));      // the menu bar's frame
    EXPECT_EQ(pixels.At(4, 4 + 8), RGB(0, 255, 0));  // left of the drop-down: transparent
    EXPECT_EQ(pixels.At(38, 38), RGB(0, 255, 0));  // outside the icon
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, LoadIconA(nullptr, IDI_APPLICATION)));  // no picture
}

}  // namespace
