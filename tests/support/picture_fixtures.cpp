/*
 * Makes picture files as byte strings: the BMP is laid out by hand, field by field, while the PNG
 * goes through a writer and a temporary file.
 */
#include "tests/support/picture_fixtures.h"

#include "platform/win32/png_writer.h"
#include "tests/support/temporary_directory.h"

namespace qxtest {
namespace {

void PutLittle(std::string& bytes, size_t at, DWORD value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Expects 24 or 32 bits, as red is each pixel's third byte. The header states height even when
// bodyRows is smaller, which gives a truncated picture.
std::string BmpBytes(LONG width, LONG height, WORD bitCount, size_t bodyRows) {
    // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes, so stride is 12.
    size_t stride = ((size_t(width) * bitCount / 8) + 3) & ~size_t(3);
    std::string bytes(54, '\0');
    bytes[0] = 'B', bytes[1] = 'M';
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, DWORD(width), 4);
    PutLittle(bytes, 22, DWORD(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, bitCount, 2);
    std::string row(stride, '\0');
    for (size_t x = 0; x + bitCount / 8 <= size_t(width) * bitCount / 8; x += bitCount / 8) row[x + 2] = char(0xFF);
    for (size_t y = 0; y < bodyRows; ++y) bytes += row;
    PutLittle(bytes, 2, DWORD(bytes.size()), 4);
    return bytes;
}

std::string PngBytes(int width, int height, COLORREF colour) {
    TemporaryDirectory folder;
    auto path = folder / "made.png";
    qxwin::Image image(width, height, colour);
    if (!qxwin::WritePng(image, path.c_str())) return {};
    return ReadFile(path);
}

}  // namespace qxtest
