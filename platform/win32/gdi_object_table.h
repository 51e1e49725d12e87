// The table behind every graphics object handle, for the graphics code of the platform.
// Handles are numbers that are never reused; stock objects stay for the whole run.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "platform/win32/display_list.h"
#include "platform/win32/draw_surface.h"
#include "platform/win32/region.h"

namespace qxwin::gdi {

// A bitmap: its description and its pixels with what was drawn into them.
struct BitmapData {
    BITMAP bitmap{};
    std::shared_ptr<DrawSurface> surface;
};

using Palette = std::vector<PALETTEENTRY>;

// One graphics object: what its kind describes and nothing of the other kinds, so that the
// brush and the font every control of a large window has each take little room. Its type
// follows from what it holds; As<Kind>() reads it (the caller has checked the type).
struct GdiObject {
    using Data = std::variant<LOGPEN, Brush, LOGFONTA, BitmapData, Region, Palette>;

    explicit GdiObject(Data held);

    template <typename Kind>
    Kind& As() {
        return std::get<Kind>(data);
    }

    DWORD type;
    bool stock = false;
    int sysColor = -1;  // a system-colour brush follows its colour
    Data data;
};

HGDIOBJ AddObject(GdiObject object);
void RemoveObject(HGDIOBJ handle);
GdiObject* FindObject(HGDIOBJ handle, DWORD type);  // null when unknown or of another type

// A brush handle as drawing uses it: a brush object, or (HBRUSH)(COLOR_x + 1).
bool ResolveBrush(HBRUSH handle, Brush& brush);

// A bitmap of the picture's size; 1 bit per pixel for a monochrome picture, else the given depth.
HRGN NewRegion(Region region);
const Region* FindRegion(HRGN handle);

HBITMAP NewBitmap(Image pixels, WORD bitsPerPixel = 32);

}  // namespace qxwin::gdi
