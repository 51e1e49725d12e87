// Reading picture files for the picture controls: PNG (through libpng) and uncompressed 24- and
// 32-bit BMP (our own reader). Both readers take outside bytes, so each is bounded: a header
// that gives a side above kMaxPictureSide, a size the bytes cannot hold or a form the reader
// does not know is refused before any pixel is read.
#pragma once

#include "platform/win32/png_reader.h"
#include "platform/win32/windows.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace qxvm {

constexpr LONG kMaxPictureSide = 4096;

// Pixels top-down, four bytes each: blue, green, red and a fourth byte the controls do not use.
using DecodedPicture = qxwin::DecodedPicture;

std::optional<DecodedPicture> DecodePicture(const BYTE* bytes, size_t size);
// The file's bytes decoded; none for a missing file or one larger than any picture can be.
std::optional<DecodedPicture> ReadPictureFile(const std::filesystem::path& path);

}  // namespace qxvm
