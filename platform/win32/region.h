// The value type behind region handles and clipping: a set of pixels kept as a canonical list
// of non-overlapping rectangles (bands from top to bottom, spans from left to right), so that
// two regions holding the same pixels compare equal.
#pragma once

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
    bool Empty() const { return rects_.empty(); }
    RECT Bounds() const;
    int Complexity() const;
    Region Offset(LONG dx, LONG dy) const;
    Region Intersect(const Region& other) const { return Combine(*this, other, RGN_AND); }
    const std::vector<RECT>& Rects() const { return rects_; }
    bool operator==(const Region& other) const;

private:
    static bool CombineByBounds(const Region& a, const Region& b, int mode, Region* result);

    std::vector<RECT> rects_;
};

}  // namespace qxwin
