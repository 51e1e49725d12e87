/*
 * Makes a new GDI bitmap from a module's bitmap resource, preferring a registered picture to the
 * resource's own bits.
 */
#include "platform/win32/bitmap_resources.h"

#include "platform/win32/gdi_object_table.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/resource_registry.h"

namespace qxwin {

HBITMAP LoadModuleBitmap(HINSTANCE instance, LPCSTR name) {
    const BitmapResource* bitmap = FindResourceEntry(instance, &ResourceTables::bitmaps, name);
    if (bitmap == nullptr) return nullptr;
    // The picture supplies only the pixels; the bit depth still comes from the resource.
    if (const ResourcePicture* picture = FindResourcePicture(bitmap->picture))
        return gdi::NewBitmap(picture->pixels, static_cast<WORD>(bitmap->bitsPerPixel));
    return CreateBitmap(bitmap->width, bitmap->height, 1, bitmap->bitsPerPixel, bitmap->bits);
}

}  // namespace qxwin
