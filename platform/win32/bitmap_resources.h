// The bitmaps of a module's resources, for LoadBitmapA.
#pragma once

#include "platform/win32/win32_types.h"

namespace qxwin {

// A new bitmap made from the module's bitmap resource, or null (last error
// ERROR_RESOURCE_NAME_NOT_FOUND) when the instance has none of that name.
HBITMAP LoadModuleBitmap(HINSTANCE instance, LPCSTR name);

}  // namespace qxwin
