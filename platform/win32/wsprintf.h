// wsprintfA and wvsprintfA: the Windows formatting subset (%d %i %u %x %X %c %s %%, the l and
// h sizes, flags, width and precision; no floating point). Output stops at 1024 characters.
#pragma once

#include <cstdarg>

#include "platform/win32/win32_types.h"

#define QX_WSPRINTF_MAX 1024

extern "C" {
int WINAPI wsprintfA(LPSTR buffer, LPCSTR format, ...);
int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);
}

#define wsprintf wsprintfA
#define wvsprintf wvsprintfA

namespace qxwin {
// The formatter behind both: writes at most capacity - 1 characters and a terminator, and
// returns the number of characters written.
int FormatV(char* buffer, size_t capacity, const char* format, va_list arguments);
}  // namespace qxwin
