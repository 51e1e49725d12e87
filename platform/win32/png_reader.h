// Reading PNG pictures through libpng, bounded: a side above the caller's limit is refused
// before any pixel is read.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/win32/win32_types.h"

namespace qxwin {

// Pixels top-down, four bytes each: blue, green, red and alpha (255 where the picture has none).
struct DecodedPicture {
    LONG width = 0;
    LONG height = 0;
    std::vector<BYTE> pixels;
};

bool IsPng(const BYTE* bytes, size_t size);
std::optional<DecodedPicture> ReadPng(const BYTE* bytes, size_t size, LONG maxSide);

}  // namespace qxwin
