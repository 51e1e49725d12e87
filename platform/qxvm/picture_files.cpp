/*
 * Turns the bytes of a picture file into top-down, four-byte pixels. ReadPictureFile checks the
 * size and kind of the file, loads it whole and passes the bytes to DecodePicture, which goes by
 * the leading bytes and not by the file's extension: PNG goes to qxwin's reader, "BM" to DecodeBmp
 * here. Bytes of neither kind, like a file that cannot be read, give an empty optional.
 */
#include "platform/qxvm/picture_files.h"

#include <cstring>
#include <fstream>

namespace qxvm {
namespace {

constexpr size_t kBmpFileHeader = 14, kBmpInfoHeader = 40;
// The largest file a picture of the largest size can be, with room for headers and chunks.
constexpr size_t kMaxPictureFile = size_t(kMaxPictureSide) * kMaxPictureSide * 4 + (1 << 20);

bool SideAllowed(long long side) { return side > 0 && side <= kMaxPictureSide; }

template <class T>
T ReadLittle(const BYTE* at) {
    T value{};
    for (size_t i = 0; i < sizeof(T); ++i) value = T(value | (T(at[i]) << (8 * i)));
    return value;
}

// BITMAPFILEHEADER then BITMAPINFOHEADER (or a later, longer info header); rows bottom-up unless
// the height is negative, each padded to four bytes.
std::optional<DecodedPicture> DecodeBmp(const BYTE* bytes, size_t size) {
    if (size < kBmpFileHeader + kBmpInfoHeader) return std::nullopt;
    DWORD pixelOffset = ReadLittle<DWORD>(bytes + 10);
    DWORD infoSize = ReadLittle<DWORD>(bytes + 14);
    LONG width = LONG(ReadLittle<DWORD>(bytes + 18));
    LONG height = LONG(ReadLittle<DWORD>(bytes + 22));
    WORD planes = ReadLittle<WORD>(bytes + 26);
    WORD bitCount = ReadLittle<WORD>(bytes + 28);
    DWORD compression = ReadLittle<DWORD>(bytes + 30);
    // Widened before the sign is turned, as the lowest LONG has no positive counterpart in a LONG.
    long long rows = height < 0 ? -static_cast<long long>(height) : height;
    if (infoSize < kBmpInfoHeader || planes != 1 || compression != 0 || (bitCount != 24 && bitCount != 32) ||
        !SideAllowed(width) || !SideAllowed(rows))
        return std::nullopt;
    // Rounds the row up to four bytes: 5 pixels of 24 bits are 15 bytes, and (15 + 3) & ~3 gives a
    // stride of 16.
    size_t stride = ((size_t(width) * bitCount / 8) + 3) & ~size_t(3);
    // Compares by dividing the bytes left by the stride; the offset is checked first, since size -
    // pixelOffset would wrap if it were past the end.
    if (pixelOffset < kBmpFileHeader + infoSize || pixelOffset > size || (size - pixelOffset) / stride < size_t(rows))
        return std::nullopt;
    DecodedPicture picture{width, LONG(rows), std::vector<BYTE>(size_t(width) * rows * 4)};
    for (long long y = 0; y < rows; ++y) {
        long long sourceRow = height < 0 ? y : rows - 1 - y;
        const BYTE* source = bytes + pixelOffset + size_t(sourceRow) * stride;
        BYTE* target = picture.pixels.data() + size_t(y) * width * 4;
        // Copies blue, green and red; the fourth byte stays the zero the vector was filled with,
        // even for 32-bit sources.
        for (LONG x = 0; x < width; ++x, source += bitCount / 8, target += 4) std::memcpy(target, source, 3);
    }
    return picture;
}

}  // namespace

std::optional<DecodedPicture> DecodePicture(const BYTE* bytes, size_t size) {
    if (bytes == nullptr) return std::nullopt;
    if (qxwin::IsPng(bytes, size)) return qxwin::ReadPng(bytes, size, kMaxPictureSide);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, size);
    return std::nullopt;
}

std::optional<DecodedPicture> ReadPictureFile(const std::filesystem::path& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxPictureFile || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::vector<BYTE> bytes(size);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return std::nullopt;
    return DecodePicture(bytes.data(), bytes.size());
}

}  // namespace qxvm
