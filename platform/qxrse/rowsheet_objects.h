// The rowsheet engine's object handles: objects made from syntax, the object a rowsheet window
// shows, and the references callers hold on them.
#pragma once

#include "platform/win32/windows.h"

namespace qxrse {
class RowsheetObject;
}
using QXRSE_OBJECT = qxrse::RowsheetObject*;

// The size of the error buffer the callers of QXRSE_CreateFromSyntax pass.
inline constexpr DWORD QXRSE_ERROR_BUFFER_SIZE = 256;

extern "C" {
// A new object read from the syntax, one reference for the caller; null when the text is not
// rowsheet syntax, with "line L, column C: FAULT" in the error buffer (cut to bufferSize bytes,
// 0 meaning QXRSE_ERROR_BUFFER_SIZE; no buffer: no message).
QXRSE_OBJECT QXRSE_CreateFromSyntax(const char* syntax, char* errorBuffer, DWORD bufferSize, DWORD reserved);
// The object a rowsheet window shows, with a new reference for the caller; null for a window
// the engine does not know and for one made without an object (it shows an empty one).
QXRSE_OBJECT QXRSE_GetControlObject(HWND window);
// Releases one reference (null is taken).
void QXRSE_FreeObject(QXRSE_OBJECT object);
}
