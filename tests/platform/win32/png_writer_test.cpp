/*
 * Fills a small rectangle on a memory canvas, writes the canvas as a PNG and decodes the file
 * again with libpng, so size, channel order and pixel position are checked independently of the
 * writer; an empty image and a path in a missing folder must both report failure.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temporary_directory.h"

namespace {

TEST(PngWriter, APictureDecodesToItsSizeWithItsPixels) {
    qxtest::MemoryCanvas canvas(30, 20);
    RECT r{10, 5, 12, 7};
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 250));
    FillRect(canvas.dc(), &r, brush);
    DeleteObject(brush);
    const qxtest::TemporaryDirectory folder;
    const std::string path = (folder / "written.png").string();
    ASSERT_TRUE(qxwin::WritePng(canvas.pixels(), path.c_str()));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << png.message;
    EXPECT_EQ(png.width, 30u);
    EXPECT_EQ(png.height, 20u);
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << png.message;
    // The rows are packed RGB, so row 6, column 11 starts at byte (6 * 30 + 11) * 3 = 573, the
    // last pixel filled, since FillRect leaves out the right and bottom edges.
    const png_byte* at = &pixels[(6 * 30 + 11) * 3];
    EXPECT_EQ(at[0], 10);
    EXPECT_EQ(at[1], 20);
    EXPECT_EQ(at[2], 250);
    EXPECT_EQ(pixels[0], 255);
    std::remove(path.c_str());

    EXPECT_FALSE(qxwin::WritePng(qxwin::Image(), path.c_str()));
    EXPECT_FALSE(qxwin::WritePng(canvas.pixels(), "/nonexistent-folder/x.png"));
}

}  // namespace
