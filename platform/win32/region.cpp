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

void SortUnique(std::vector<LONG>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

bool SameSpans(std::span<const RECT> a, std::span<const RECT> b) {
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
    bool simpleB = b.count_ == 1;
    if (!Overlap(boundsA, boundsB) && (mode == RGN_AND || mode == RGN_DIFF)) {
        *result = mode == RGN_AND ? Region() : a;
        return true;
    }
    if (simpleB && Inside(boundsA, boundsB) && (mode == RGN_AND || mode == RGN_DIFF || mode == RGN_OR)) {
        *result = mode == RGN_AND ? a : mode == RGN_DIFF ? Region() : b;
        return true;
    }
    if (a.count_ == 1 && Inside(boundsB, boundsA) && (mode == RGN_AND || mode == RGN_OR)) {
        *result = mode == RGN_AND ? b : a;
        return true;
    }
    if (simpleB && a.count_ == 1 && mode == RGN_AND) {
        *result = Region(RectIntersection(boundsA, boundsB));
        return true;
    }
    return false;
}

Region::Region(const RECT& rect) {
    if (RectIsEmpty(rect)) return;
    single_ = rect;
    count_ = 1;
}

Region::Region(const std::vector<RECT>& rects) {
    if (rects.size() == 1) single_ = rects.front();
    if (rects.size() > 1) {
        std::shared_ptr<RECT[]> many = std::make_shared_for_overwrite<RECT[]>(rects.size() + 1);
        RECT& bounds = many[0] = rects.front();
        for (const RECT& r : rects) {
            bounds.left = std::min(bounds.left, r.left), bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right), bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
        std::copy(rects.begin(), rects.end(), many.get() + 1);
        many_ = std::move(many);
    }
    count_ = static_cast<uint32_t>(rects.size());
}

namespace {

// The rectangles of a canonical region that share one top (and so one bottom): [first, last).
struct Band {
    LONG top, bottom;
    size_t first, last;
};

std::vector<Band> BandsOf(std::span<const RECT> rects) {
    std::vector<Band> bands;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (bands.empty() || bands.back().top != rects[i].top) bands.push_back(Band{rects[i].top, rects[i].bottom, i, i});
        bands.back().last = i + 1;
    }
    return bands;
}

// The spans of the band of a region that covers the rows from y on: [first, last) of its
// rectangles, empty when no band does. The band index only moves down, as y does.
std::pair<size_t, size_t> SpansAt(const std::vector<Band>& bands, size_t& at, LONG y) {
    while (at < bands.size() && bands[at].bottom <= y) ++at;
    if (at == bands.size() || bands[at].top > y) return {0, 0};
    return {bands[at].first, bands[at].last};
}

// Walks the left and right edges of two span lists from left to right and appends the spans
// where the mode keeps a pixel, each as wide as it reaches.
void CombineSpans(const RECT* a, size_t countA, const RECT* b, size_t countB, int mode, LONG top, LONG bottom,
                  std::vector<RECT>& band) {
    auto edge = [](const RECT* spans, size_t k) { return k % 2 == 0 ? spans[k / 2].left : spans[k / 2].right; };
    const size_t edgesA = 2 * countA, edgesB = 2 * countB;
    size_t atA = 0, atB = 0;
    bool inA = false, inB = false, open = false;
    LONG start = 0;
    while (atA < edgesA || atB < edgesB) {
        LONG x = atA < edgesA ? edge(a, atA) : edge(b, atB);
        if (atB < edgesB) x = std::min(x, edge(b, atB));
        for (; atA < edgesA && edge(a, atA) == x; ++atA) inA = !inA;
        for (; atB < edgesB && edge(b, atB) == x; ++atB) inB = !inB;
        const bool in = Member(inA, inB, mode);
        if (in && !open) start = x;
        else if (!in && open) band.push_back(RECT{start, top, x, bottom});
        open = in;
    }
}

}  // namespace

// Cuts the plane into rows along every top and bottom of both regions; in each row the spans
// of both are walked from left to right, the pixels the mode selects kept as spans, and a row
// whose spans equal those of the row just above joins it.
Region Region::Combine(const Region& a, const Region& b, int mode) {
    Region result;
    if (CombineByBounds(a, b, mode, &result)) return result;
    const std::span<const RECT> rectsA = a.Rects(), rectsB = b.Rects();
    const std::vector<Band> bandsA = BandsOf(rectsA), bandsB = BandsOf(rectsB);
    std::vector<LONG> ys;
    for (const std::vector<Band>* bands : {&bandsA, &bandsB})
        for (const Band& band : *bands) ys.push_back(band.top), ys.push_back(band.bottom);
    SortUnique(ys);
    size_t atA = 0, atB = 0;
    std::vector<RECT> combined, previous, band;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        auto [firstA, lastA] = SpansAt(bandsA, atA, ys[j]);
        auto [firstB, lastB] = SpansAt(bandsB, atB, ys[j]);
        band.clear();
        CombineSpans(rectsA.data() + firstA, lastA - firstA, rectsB.data() + firstB, lastB - firstB, mode, ys[j], ys[j + 1], band);
        if (!band.empty() && SameSpans(band, previous) && previous.front().bottom == ys[j]) {
            for (size_t k = combined.size() - band.size(); k < combined.size(); ++k) combined[k].bottom = ys[j + 1];
            for (RECT& r : previous) r.bottom = ys[j + 1];
            continue;
        }
        combined.insert(combined.end(), band.begin(), band.end());
        previous = band;
    }
    return Region(combined);
}

// Pairs of regions joined level by level, so each rectangle takes part in few joins.
Region Region::Union(const std::vector<RECT>& rects) {
    std::vector<Region> level;
    for (const RECT& rect : rects)
        if (!RectIsEmpty(rect)) level.emplace_back(rect);
    if (level.empty()) return Region();
    while (level.size() > 1) {
        std::vector<Region> joined;
        for (size_t i = 0; i + 1 < level.size(); i += 2) joined.push_back(Combine(level[i], level[i + 1], RGN_OR));
        if (level.size() % 2 == 1) joined.push_back(std::move(level.back()));
        level = std::move(joined);
    }
    return std::move(level.front());
}

bool Region::Contains(LONG x, LONG y) const {
    const std::span<const RECT> rects = Rects();
    return std::any_of(rects.begin(), rects.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

RECT Region::Bounds() const {
    return count_ == 0 ? RECT{0, 0, 0, 0} : many_ ? many_[0] : single_;
}

int Region::Complexity() const {
    return count_ == 0 ? NULLREGION : count_ == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region Region::Offset(LONG dx, LONG dy) const {
    if (count_ == 0 || (dx == 0 && dy == 0)) return *this;
    if (count_ == 1) return Region(RectOffset(single_, dx, dy));
    std::vector<RECT> moved;
    moved.reserve(count_);
    for (const RECT& r : Rects()) moved.push_back(RectOffset(r, dx, dy));
    return Region(moved);
}

bool Region::operator==(const Region& other) const {
    const std::span<const RECT> mine = Rects(), theirs = other.Rects();
    if (mine.data() == theirs.data()) return mine.size() == theirs.size();
    return mine.size() == theirs.size() &&
           std::equal(mine.begin(), mine.end(), theirs.begin(), [](const RECT& p, const RECT& q) {
               return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
           });
}

}  // namespace qxwin
