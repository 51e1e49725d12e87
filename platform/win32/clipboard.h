// The clipboard functions over the one clipboard of the session.
#pragma once

#include "platform/win32/clipboard_formats.h"

extern "C" {
// Both work without the clipboard being open.
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
}
