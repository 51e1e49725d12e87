// Copying a text into a caller's buffer of a given capacity, as the A functions that fill
// buffers do it.
#pragma once

#include <string_view>

#include "platform/win32/win32_types.h"

namespace qxwin {

// Copies as much of the text as fits with its terminator, never cutting a double-byte
// character in two, and returns the length copied. A capacity below 1 copies nothing.
int CopyToBuffer(std::string_view text, LPSTR buffer, int capacity);

}  // namespace qxwin
