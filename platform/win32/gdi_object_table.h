// The table behind every graphics object handle, for the graphics code of the platform.
// Handles are numbers that are never reused; stock objects stay for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/win32/display_list.h"
#include "platform/win32/draw_surface.h"
#include "platform/win32/region.h"

namespace qxwin::gdi {

// A bitmap: its description and its pixels with what was drawn into them.
struct BitmapData {
    BITMAP bitmap{};
    SurfaceHold surface;
};

using Palette = std::vector<PALETTEENTRY>;

// What a graphics object describes, one kind of it, and how many handles hold it.
struct GdiBody {
    using Data = std::variant<LOGPEN, Brush, LOGFONTA, BitmapData, Region, Palette>;
    Data data;
    uint32_t holders = 0;
};

// Pens, brushes without a pattern and fonts never change once made, so handles made with equal
// values share one body (every control of a large window makes the same font and brush); the
// body goes with its last handle. A bitmap, a region or a palette (and a pattern brush) has a
// body of its own, which it may change.
template <typename Kind>
inline constexpr bool kSharedKind = std::is_same_v<Kind, LOGPEN> || std::is_same_v<Kind, Brush> || std::is_same_v<Kind, LOGFONTA>;

// One graphics object as its handle holds it, an entry of the table of handles: its type and
// flags, and its body, which As<Kind>() reads (the caller has checked the type); a shared
// kind's body reads only.
struct GdiObject {
    template <typename Kind>
    auto& As() const {
        if constexpr (kSharedKind<Kind>) return std::as_const(std::get<Kind>(body->data));
        else return std::get<Kind>(body->data);
    }

    GdiBody* body = nullptr;
    uint32_t number = 0;  // the handle's number, the table's key (0: a free entry)
    uint8_t type = 0;
    bool stock = false;
    int8_t sysColor = -1;  // a system-colour brush follows its colour
};
static_assert(sizeof(GdiObject) == 16, "a table entry of 16 bytes");

// Makes an object holding the data: a body shared with equal objects of a shared kind. Null
// once a run has made as many objects as handles can number.
HGDIOBJ AddObject(GdiBody::Data data);
void RemoveObject(HGDIOBJ handle);
// Null when unknown or of another type; valid until an object is made or deleted.
GdiObject* FindObject(HGDIOBJ handle, DWORD type);

// A brush handle as drawing uses it: a brush object, or (HBRUSH)(COLOR_x + 1).
bool ResolveBrush(HBRUSH handle, Brush& brush);

HRGN NewRegion(Region region);
const Region* FindRegion(HRGN handle);

// A bitmap of the picture's size; 1 bit per pixel for a monochrome picture, else the given depth.
HBITMAP NewBitmap(Image pixels, WORD bitsPerPixel = 32);

}  // namespace qxwin::gdi
