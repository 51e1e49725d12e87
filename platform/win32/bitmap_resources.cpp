#include "platform/win32/bitmap_resources.h"

#include "platform/win32/gdi_objects.h"
#include "platform/win32/resource_registry.h"

namespace qxwin {

HBITMAP LoadModuleBitmap(HINSTANCE instance, LPCSTR name) {
    const BitmapResource* bitmap = FindResourceEntry(instance, &ResourceTables::bitmaps, name);
    if (bitmap == nullptr) return nullptr;
    return CreateBitmap(bitmap->width, bitmap->height, 1, bitmap->bitsPerPixel, bitmap->bits);
}

}  // namespace qxwin
