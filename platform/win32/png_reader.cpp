/*
 * Recognises PNG data by its signature and decodes it from memory with libpng's simplified API,
 * first the header, then the pixels as BGRA.
 */
#include "platform/win32/png_reader.h"

#include <png.h>

#include <cstring>

namespace qxwin {

namespace {

constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

bool IsPng(const BYTE* bytes, size_t size) {
    return bytes != nullptr && size >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

std::optional<DecodedPicture> ReadPng(const BYTE* bytes, size_t size, LONG maxSide) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return std::nullopt;
    // The header read has already filled in the size, so a refused picture costs no pixel buffer.
    // Leaving before the finishing read means freeing the image here.
    if (image.width == 0 || image.height == 0 || image.width > png_uint_32(maxSide) || image.height > png_uint_32(maxSide)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;
    DecodedPicture picture{LONG(image.width), LONG(image.height), {}};
    // A 3 by 2 picture takes 3 * 2 * 4 = 24 bytes.
    picture.pixels.resize(size_t(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

}  // namespace qxwin
