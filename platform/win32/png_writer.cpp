/*
 * Flattens an image into packed RGB bytes, row 0 first, and lets libpng's simplified API write
 * them to a file.
 */
#include "platform/win32/png_writer.h"

#include <png.h>

#include <vector>

namespace qxwin {

bool WritePng(const Image& image, const char* path) {
    if (path == nullptr || image.Width() <= 0 || image.Height() <= 0) return false;
    std::vector<png_byte> rows;
    rows.reserve(static_cast<size_t>(image.Width()) * image.Height() * 3);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            COLORREF c = image.At(x, y);
            // Three bytes a pixel with no padding between rows is what PNG_FORMAT_RGB and the zero
            // row stride passed below stand for.
            rows.insert(rows.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_RGB;
    bool written = png_image_write_to_file(&png, path, 0, rows.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return written;
}

}  // namespace qxwin
