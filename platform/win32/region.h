// The value type behind region handles and clipping: a set of pixels kept as a canonical list
// of non-overlapping rectangles (bands from top to bottom, spans from left to right), so that
// two regions holding the same pixels compare equal. A region never changes once made: a
// one-rectangle region holds its rectangle, a larger one shares its list between copies (each
// recorded drawing operation keeps the clip it was drawn with, most of them the same).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/win32/win32_types.h"

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#define RGN_ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

namespace qxwin {

bool RectIsEmpty(const RECT& rect);
RECT RectIntersection(const RECT& a, const RECT& b);
RECT RectOffset(const RECT& rect, int dx, int dy);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    static Region Combine(const Region& a, const Region& b, int mode);
    static Region Union(const std::vector<RECT>& rects);  // the pixels any of them covers

    bool Contains(LONG x, LONG y) const;
    bool Empty() const { return count_ == 0; }
    RECT Bounds() const;
    int Complexity() const;
    Region Offset(LONG dx, LONG dy) const;
    Region Intersect(const Region& other) const { return Combine(*this, other, RGN_AND); }
    std::span<const RECT> Rects() const { return {many_ ? many_.get() + 1 : &single_, count_}; }
    bool operator==(const Region& other) const;

private:
    explicit Region(const std::vector<RECT>& rects);
    static bool CombineByBounds(const Region& a, const Region& b, int mode, Region* result);

    RECT single_{};                        // the rectangle of a one-rectangle region
    std::shared_ptr<const RECT[]> many_;   // the bounds, then the rectangles, of a larger one
    uint32_t count_ = 0;
};

}  // namespace qxwin
