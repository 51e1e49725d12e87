// Picture files for the tests of the picture controls: the bytes of an uncompressed BMP (all
// red, with as many pixel rows as asked, so that a truncated one can be made) and of a PNG of
// one colour.
#pragma once

#include "platform/win32/windows.h"

#include <string>

namespace qxtest {

std::string BmpBytes(LONG width, LONG height, WORD bitCount, size_t bodyRows);
inline std::string BmpBytes(LONG width, LONG height) { return BmpBytes(width, height, 24, size_t(height)); }
std::string PngBytes(int width, int height, COLORREF colour = RGB(0, 128, 255));

}  // namespace qxtest
