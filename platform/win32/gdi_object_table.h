// The table behind every graphics object handle, for the graphics code of the platform.
// Handles are numbers that are never reused; stock objects stay for the whole run.
#pragma once

#include <memory>
#include <vector>

#include "platform/win32/display_list.h"
#include "platform/win32/draw_surface.h"
#include "platform/win32/region.h"

namespace qxwin::gdi {

struct GdiObject {
    DWORD type = 0;
    bool stock = false;
    LOGPEN pen{};
    Brush brush;
    int sysColor = -1;  // a system-colour brush follows its colour
    LOGFONTA font{};
    BITMAP bitmap{};
    std::shared_ptr<DrawSurface> surface;  // a bitmap's pixels and what was drawn into it
    Region region;
    std::vector<PALETTEENTRY> palette;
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
