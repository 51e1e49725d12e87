// The value type behind region handles and clipping: a set of pixels kept as a canonical list
// of non-overlapping rectangles (bands from top to bottom, spans from left to right), so that
// two regions holding the same pixels compare equal. A region never changes once made: copies
// share one list of rectangles (a display list keeps one clip region for many operations
// without a copy each), and its bounds are kept with it. A region of one rectangle is its
// bounds alone, with no list: most regions a window manager makes are one rectangle.
#pragma once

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

inline bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
inline RECT RectIntersection(const RECT& a, const RECT& b) {
    const RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
                 a.bottom < b.bottom ? a.bottom : b.bottom};
    return RectIsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}
inline RECT RectOffset(const RECT& rect, int dx, int dy) {
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect) {
        if (!RectIsEmpty(rect)) bounds_ = rect;
    }

    static Region Combine(const Region& a, const Region& b, int mode);
    static Region Union(const std::vector<RECT>& rects);  // the pixels any of them covers
    static Region Frame(const RECT& outer, const RECT& inner);  // the pixels of outer outside inner

    bool Contains(LONG x, LONG y) const;
    // Whether every pixel of the other region is one of this one's.
    bool Includes(const Region& other) const {
        if (rects_ != nullptr) return IncludesInList(other);
        const RECT& a = bounds_;
        const RECT& b = other.bounds_;
        return other.Empty() || (!Empty() && b.left >= a.left && b.top >= a.top && b.right <= a.right && b.bottom <= a.bottom);
    }
    bool Empty() const { return bounds_.right <= bounds_.left || bounds_.bottom <= bounds_.top; }
    RECT Bounds() const { return bounds_; }
    int Complexity() const { return Count() == 0 ? NULLREGION : Count() == 1 ? SIMPLEREGION : COMPLEXREGION; }
    // A region of one rectangle (or none) moves in line; only lists go to OffsetList.
    Region Offset(LONG dx, LONG dy) const { return rects_ == nullptr ? Region(RectOffset(bounds_, dx, dy)) : OffsetList(dx, dy); }
    // Two rectangles (or empty regions) meet in one rectangle, found without combining them.
    Region Intersect(const Region& other) const {
        if (rects_ == nullptr && other.rects_ == nullptr) return Region(RectIntersection(bounds_, other.bounds_));
        return Combine(*this, other, RGN_AND);
    }
    std::span<const RECT> Rects() const {
        if (rects_ != nullptr) return *rects_;
        return Empty() ? std::span<const RECT>() : std::span<const RECT>(&bounds_, 1);
    }
    // Regions sharing one list of rectangles (or of one rectangle each) compare by their bounds.
    bool operator==(const Region& other) const {
        const RECT& a = bounds_;
        const RECT& b = other.bounds_;
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
        return rects_ == other.rects_ || SameRects(other);
    }

private:
    explicit Region(std::vector<RECT> rects);  // a canonical list
    static bool CombineByBounds(const Region& a, const Region& b, int mode, Region* result);
    bool IncludesRect(const RECT& rect) const;
    bool IncludesInList(const Region& other) const;  // Includes for a region of a list of rectangles
    bool SameRects(const Region& other) const;  // the lists hold equal rectangles
    Region OffsetList(LONG dx, LONG dy) const;   // Offset for a region of a list of rectangles
    Region WithinRect(const RECT& rect) const;  // the pixels of this region inside the rectangle
    Region WithRect(const RECT& rect) const;    // the pixels of this region and the rectangle
    size_t Count() const { return rects_ != nullptr ? rects_->size() : Empty() ? 0 : 1; }

    std::shared_ptr<const std::vector<RECT>> rects_;  // null for the empty region and for one rectangle
    RECT bounds_{0, 0, 0, 0};
};

}  // namespace qxwin
