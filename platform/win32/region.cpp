#include "platform/win32/region.h"

#include <algorithm>

namespace qxwin {

bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT RectIntersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return RectIsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT RectOffset(const RECT& rect, int dx, int dy) {
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

namespace {

bool Member(bool inA, bool inB, int mode) {
    switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    default: return inA;
    }
}

void AddEdges(const std::vector<RECT>& rects, std::vector<LONG>& xs, std::vector<LONG>& ys) {
    for (const RECT& r : rects) {
        xs.push_back(r.left), xs.push_back(r.right);
        ys.push_back(r.top), ys.push_back(r.bottom);
    }
}

void SortUnique(std::vector<LONG>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

bool SameSpans(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RECT& p, const RECT& q) {
               return p.left == q.left && p.right == q.right;
           });
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) { return !RectIsEmpty(RectIntersection(a, b)); }

}  // namespace

// The answers that follow from the regions' bounds alone, without cutting the plane: the
// window manager combines a rectangle with a region far more often than two complex regions.
// False when the general combination must run.
bool Region::CombineByBounds(const Region& a, const Region& b, int mode, Region* result) {
    if (a.Empty() || b.Empty()) {
        bool keepA = mode != RGN_AND;
        bool keepB = (mode == RGN_OR || mode == RGN_XOR) && a.Empty();
        *result = a.Empty() ? (keepB ? b : Region()) : (keepA ? a : Region());
        return true;
    }
    if (mode == RGN_COPY) {
        *result = a;
        return true;
    }
    RECT boundsA = a.Bounds(), boundsB = b.Bounds();
    bool simpleB = b.rects_.size() == 1;
    if (!Overlap(boundsA, boundsB) && (mode == RGN_AND || mode == RGN_DIFF)) {
        *result = mode == RGN_AND ? Region() : a;
        return true;
    }
    if (simpleB && Inside(boundsA, boundsB) && (mode == RGN_AND || mode == RGN_DIFF || mode == RGN_OR)) {
        *result = mode == RGN_AND ? a : mode == RGN_DIFF ? Region() : b;
        return true;
    }
    if (a.rects_.size() == 1 && Inside(boundsB, boundsA) && (mode == RGN_AND || mode == RGN_OR)) {
        *result = mode == RGN_AND ? b : a;
        return true;
    }
    if (simpleB && a.rects_.size() == 1 && mode == RGN_AND) {
        *result = Region(RectIntersection(boundsA, boundsB));
        return true;
    }
    return false;
}

Region::Region(const RECT& rect) {
    if (!RectIsEmpty(rect)) rects_.push_back(rect);
}

// Cuts the plane along every edge of both regions, keeps the cells the mode selects, joins
// neighbouring cells of a band into spans and equal neighbouring bands into one.
Region Region::Combine(const Region& a, const Region& b, int mode) {
    Region result;
    if (CombineByBounds(a, b, mode, &result)) return result;
    std::vector<LONG> xs, ys;
    AddEdges(a.rects_, xs, ys);
    AddEdges(b.rects_, xs, ys);
    SortUnique(xs);
    SortUnique(ys);
    std::vector<RECT> previous;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<RECT> band;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            if (!Member(a.Contains(xs[i], ys[j]), b.Contains(xs[i], ys[j]), mode)) continue;
            if (!band.empty() && band.back().right == xs[i])
                band.back().right = xs[i + 1];
            else
                band.push_back(RECT{xs[i], ys[j], xs[i + 1], ys[j + 1]});
        }
        if (!band.empty() && SameSpans(band, previous) && previous.front().bottom == ys[j]) {
            for (size_t k = result.rects_.size() - band.size(); k < result.rects_.size(); ++k)
                result.rects_[k].bottom = ys[j + 1];
            for (RECT& r : previous) r.bottom = ys[j + 1];
            continue;
        }
        result.rects_.insert(result.rects_.end(), band.begin(), band.end());
        previous = band;
    }
    return result;
}

bool Region::Contains(LONG x, LONG y) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

RECT Region::Bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT bounds = rects_.front();
    for (const RECT& r : rects_) {
        bounds.left = std::min(bounds.left, r.left), bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right), bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return bounds;
}

int Region::Complexity() const {
    return rects_.empty() ? NULLREGION : rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region Region::Offset(LONG dx, LONG dy) const {
    Region moved = *this;
    for (RECT& r : moved.rects_) r = RectOffset(r, dx, dy);
    return moved;
}

bool Region::operator==(const Region& other) const {
    return rects_.size() == other.rects_.size() &&
           std::equal(rects_.begin(), rects_.end(), other.rects_.begin(), [](const RECT& p, const RECT& q) {
               return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
           });
}

}  // namespace qxwin
