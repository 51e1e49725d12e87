#include "platform/win32/region.h"

#include <algorithm>

namespace qxwin {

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
    bool simpleB = b.Count() == 1;
    if (!Overlap(boundsA, boundsB) && (mode == RGN_AND || mode == RGN_DIFF)) {
        *result = mode == RGN_AND ? Region() : a;
        return true;
    }
    if (simpleB && Inside(boundsA, boundsB) && (mode == RGN_AND || mode == RGN_DIFF || mode == RGN_OR)) {
        *result = mode == RGN_AND ? a : mode == RGN_DIFF ? Region() : b;
        return true;
    }
    if (a.Count() == 1 && Inside(boundsB, boundsA) && (mode == RGN_AND || mode == RGN_OR)) {
        *result = mode == RGN_AND ? b : a;
        return true;
    }
    if (simpleB && a.Count() == 1 && mode == RGN_AND) {
        *result = Region(RectIntersection(boundsA, boundsB));
        return true;
    }
    return false;
}

// Bands run from top to bottom, so the first rectangle has the top and the last the bottom.
Region::Region(std::vector<RECT> rects) {
    if (rects.empty()) return;
    bounds_ = RECT{rects.front().left, rects.front().top, rects.front().right, rects.back().bottom};
    for (const RECT& r : rects) bounds_.left = std::min(bounds_.left, r.left), bounds_.right = std::max(bounds_.right, r.right);
    if (rects.size() > 1) rects_ = std::make_shared<const std::vector<RECT>>(std::move(rects));
}

namespace {

// The rectangles of a canonical region that share one top (and so one bottom): [first, last).
struct Band {
    LONG top, bottom;
    size_t first, last;
};

std::vector<Band> BandsOf(std::span<const RECT> rects) {
    std::vector<Band> bands;
    bands.reserve(rects.size());  // at most one band a rectangle: one block, not a growth of them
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

// Collects the bands of a region from top to bottom; a band whose spans equal those of the
// band just above, with no gap between them, joins it, so the list stays canonical.
class BandWriter {
public:
    BandWriter() = default;
    // Starts with the bands of a canonical list.
    explicit BandWriter(std::vector<RECT> bands) : rects_(std::move(bands)) {
        size_t first = rects_.size();
        while (first > 0 && rects_[first - 1].top == rects_.back().top) --first;
        previous_.assign(rects_.begin() + std::ptrdiff_t(first), rects_.end());
    }
    // Appends the bands of a canonical list that come after the last band added, where only
    // the first can join it.
    void AddRest(std::span<const RECT> rects, size_t from) {
        size_t firstEnd = from;
        while (firstEnd < rects.size() && rects[firstEnd].top == rects[from].top) ++firstEnd;
        if (from < rects.size()) Add(std::vector<RECT>(rects.begin() + std::ptrdiff_t(from), rects.begin() + std::ptrdiff_t(firstEnd)));
        rects_.insert(rects_.end(), rects.begin() + std::ptrdiff_t(firstEnd), rects.end());
    }
    void Add(const std::vector<RECT>& band) {
        if (!band.empty() && SameSpans(band, previous_) && previous_.front().bottom == band.front().top) {
            for (size_t k = rects_.size() - band.size(); k < rects_.size(); ++k) rects_[k].bottom = band.front().bottom;
            for (RECT& r : previous_) r.bottom = band.front().bottom;
            return;
        }
        rects_.insert(rects_.end(), band.begin(), band.end());
        previous_ = band;
    }
    std::vector<RECT> Take() { return std::move(rects_); }

private:
    std::vector<RECT> rects_, previous_;
};

}  // namespace

// Cuts the plane into rows along every top and bottom of both regions; in each row the spans
// of both are walked from left to right, the pixels the mode selects kept as spans, and a row
// whose spans equal those of the row just above joins it.
Region Region::Combine(const Region& a, const Region& b, int mode) {
    Region shortcut;
    if (CombineByBounds(a, b, mode, &shortcut)) return shortcut;
    if (mode == RGN_AND && (a.Count() == 1 || b.Count() == 1))
        return a.Count() == 1 ? b.WithinRect(a.bounds_) : a.WithinRect(b.bounds_);
    if (mode == RGN_OR && (a.Count() == 1 || b.Count() == 1))
        return a.Count() == 1 ? b.WithRect(a.bounds_) : a.WithRect(b.bounds_);
    if (mode == RGN_DIFF && a.Count() == 1 && b.Count() == 1) return Frame(a.bounds_, b.bounds_);
    const std::span<const RECT> rectsA = a.Rects();
    const std::span<const RECT> rectsB = b.Rects();
    const std::vector<Band> bandsA = BandsOf(rectsA), bandsB = BandsOf(rectsB);
    std::vector<LONG> ys;
    ys.reserve(2 * (bandsA.size() + bandsB.size()));
    for (const std::vector<Band>* bands : {&bandsA, &bandsB})
        for (const Band& band : *bands) ys.push_back(band.top), ys.push_back(band.bottom);
    SortUnique(ys);
    size_t atA = 0, atB = 0;
    BandWriter writer;
    std::vector<RECT> band;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        auto [firstA, lastA] = SpansAt(bandsA, atA, ys[j]);
        auto [firstB, lastB] = SpansAt(bandsB, atB, ys[j]);
        band.clear();
        CombineSpans(rectsA.data() + firstA, lastA - firstA, rectsB.data() + firstB, lastB - firstB, mode, ys[j], ys[j + 1], band);
        writer.Add(band);
    }
    return Region(writer.Take());
}

// Only the bands the rectangle crosses are visited, each cut to its rows and columns.
Region Region::WithinRect(const RECT& rect) const {
    const std::span<const RECT> rects = Rects();
    auto at = std::upper_bound(rects.begin(), rects.end(), rect.top, [](LONG row, const RECT& r) { return row < r.bottom; });
    BandWriter writer;
    std::vector<RECT> band;
    while (at != rects.end() && at->top < rect.bottom) {
        const LONG top = std::max(at->top, rect.top), bottom = std::min(at->bottom, rect.bottom), bandTop = at->top;
        band.clear();
        for (; at != rects.end() && at->top == bandTop; ++at) {
            const LONG left = std::max(at->left, rect.left), right = std::min(at->right, rect.right);
            if (left < right) band.push_back(RECT{left, top, right, bottom});
        }
        writer.Add(band);
    }
    return Region(writer.Take());
}

// The bands above and below the rectangle's rows are copied as they are; only the bands it
// crosses are combined with it, row by row.
Region Region::WithRect(const RECT& rect) const {
    const std::span<const RECT> rects = Rects();
    const size_t first = size_t(std::upper_bound(rects.begin(), rects.end(), rect.top, [](LONG row, const RECT& r) { return row < r.bottom; }) -
                                rects.begin());
    const size_t last = size_t(std::partition_point(rects.begin() + std::ptrdiff_t(first), rects.end(),
                                                    [&](const RECT& r) { return r.top < rect.bottom; }) - rects.begin());
    std::vector<LONG> ys{rect.top, rect.bottom};
    for (size_t i = first; i < last; ++i) ys.push_back(rects[i].top), ys.push_back(rects[i].bottom);
    SortUnique(ys);
    BandWriter writer(std::vector<RECT>(rects.begin(), rects.begin() + std::ptrdiff_t(first)));
    std::vector<RECT> band;
    size_t at = first;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        while (at < last && rects[at].bottom <= ys[j]) ++at;
        size_t end = at;
        if (at < last && rects[at].top <= ys[j])
            while (end < last && rects[end].top == rects[at].top) ++end;
        const bool crossed = ys[j] >= rect.top && ys[j] < rect.bottom;
        band.clear();
        CombineSpans(rects.data() + at, end - at, &rect, crossed ? 1 : 0, RGN_OR, ys[j], ys[j + 1], band);
        writer.Add(band);
    }
    writer.AddRest(rects, last);
    return Region(writer.Take());
}

// Where the rectangles meet in a part that is not all of the outer one, the outer one's full
// width above and below the part and its sides between, each band there is. No two bands join
// (the sides leave less than the full width, and the part parts the bands above and below it),
// so the list is canonical as made.
Region Region::Frame(const RECT& outer, const RECT& inner) {
    const RECT part = RectIntersection(outer, inner);
    if (RectIsEmpty(part)) return Region(outer);
    RECT bands[4];
    size_t count = 0;
    if (part.top > outer.top) bands[count++] = RECT{outer.left, outer.top, outer.right, part.top};
    if (part.left > outer.left) bands[count++] = RECT{outer.left, part.top, part.left, part.bottom};
    if (part.right < outer.right) bands[count++] = RECT{part.right, part.top, outer.right, part.bottom};
    if (part.bottom < outer.bottom) bands[count++] = RECT{outer.left, part.bottom, outer.right, outer.bottom};
    if (count <= 1) return count == 0 ? Region() : Region(bands[0]);
    return Region(std::vector<RECT>(bands, bands + count));
}

// One sweep down the rows: between two successive tops or bottoms the same rectangles cross
// every row, and their columns, joined where they overlap or touch, are the spans there.
Region Region::Union(const std::vector<RECT>& rects) {
    if (rects.size() <= 1) return rects.empty() ? Region() : Region(rects.front());  // one is its own union
    std::vector<RECT> pending;
    pending.reserve(rects.size());
    for (const RECT& rect : rects)
        if (!RectIsEmpty(rect)) pending.push_back(rect);
    if (pending.size() <= 1) return pending.empty() ? Region() : Region(pending.front());
    std::sort(pending.begin(), pending.end(), [](const RECT& p, const RECT& q) { return p.top < q.top; });
    // The rows' edges: the tops come in order with the rectangles, the bottoms are sorted alone
    // and merged in (half the values to sort).
    std::vector<LONG> tops, bottoms, ys(2 * pending.size());
    tops.reserve(pending.size());
    bottoms.reserve(pending.size());
    for (const RECT& rect : pending) tops.push_back(rect.top), bottoms.push_back(rect.bottom);
    std::sort(bottoms.begin(), bottoms.end());
    std::merge(tops.begin(), tops.end(), bottoms.begin(), bottoms.end(), ys.begin());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    size_t next = 0;
    // The rectangles crossing the row, kept in order of their left edges: each comes in once,
    // at its place, where sorting them all again for every row cost most of the union.
    std::vector<RECT> crossing, band;
    BandWriter writer;
    auto byLeft = [](LONG left, const RECT& r) { return left < r.left; };
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        const LONG top = ys[j], bottom = ys[j + 1];
        crossing.erase(std::remove_if(crossing.begin(), crossing.end(), [&](const RECT& r) { return r.bottom <= top; }), crossing.end());
        for (; next < pending.size() && pending[next].top <= top; ++next)
            crossing.insert(std::upper_bound(crossing.begin(), crossing.end(), pending[next].left, byLeft), pending[next]);
        band.clear();
        for (const RECT& r : crossing) {
            if (!band.empty() && r.left <= band.back().right) band.back().right = std::max(band.back().right, r.right);
            else band.push_back(RECT{r.left, top, r.right, bottom});
        }
        writer.Add(band);
    }
    return Region(writer.Take());
}

// Bands run down the list, so the band holding row y is found by halving; its spans run left
// to right.
bool Region::Contains(LONG x, LONG y) const {
    const std::span<const RECT> rects = Rects();
    auto band = std::upper_bound(rects.begin(), rects.end(), y, [](LONG row, const RECT& r) { return row < r.bottom; });
    for (; band != rects.end() && band->top <= y; ++band)
        if (x >= band->left && x < band->right) return true;
    return false;
}

bool Region::IncludesInList(const Region& other) const {
    if (other.Empty() || rects_ == other.rects_) return true;
    if (!Inside(other.bounds_, bounds_)) return false;
    const std::span<const RECT> rects = other.Rects();
    return std::all_of(rects.begin(), rects.end(), [&](const RECT& r) { return IncludesRect(r); });
}

// Down the bands the rectangle crosses: each must follow the one above without a gap and hold
// the rectangle's columns within one span (spans that touch are one span).
bool Region::IncludesRect(const RECT& rect) const {
    const std::span<const RECT> rects = Rects();
    auto at = std::upper_bound(rects.begin(), rects.end(), rect.top, [](LONG row, const RECT& r) { return row < r.bottom; });
    for (LONG y = rect.top; y < rect.bottom;) {
        if (at == rects.end() || at->top > y) return false;
        const LONG bandTop = at->top, bandBottom = at->bottom;
        bool held = false;
        for (; at != rects.end() && at->top == bandTop; ++at) held = held || (at->left <= rect.left && at->right >= rect.right);
        if (!held) return false;
        y = bandBottom;
    }
    return true;
}

// The last list of rectangles moved is kept with its moved copy: the device contexts opened
// one after another on a window move its one kept visible region by one offset, and so share
// one copy (a window of a thousand children has a visible region of thousands of rectangles).
// The kept region holds its list, so no other list can come to lie at its address.
Region Region::OffsetList(LONG dx, LONG dy) const {
    if (dx == 0 && dy == 0) return *this;
    struct LastMoved {
        Region from;
        LONG dx = 0, dy = 0;
        Region to;
    };
    static LastMoved& last = *new LastMoved;  // never destroyed: a region may be moved while others are destroyed at exit
    if (last.from.rects_ == rects_ && last.dx == dx && last.dy == dy) return last.to;
    std::vector<RECT> rects;
    rects.reserve(rects_->size());
    for (const RECT& r : *rects_) rects.push_back(RectOffset(r, dx, dy));
    Region moved;
    moved.bounds_ = RectOffset(bounds_, dx, dy);
    moved.rects_ = std::make_shared<const std::vector<RECT>>(std::move(rects));
    last = LastMoved{*this, dx, dy, moved};
    return moved;
}

bool Region::SameRects(const Region& other) const {
    const std::span<const RECT> mine = Rects();
    const std::span<const RECT> theirs = other.Rects();
    return mine.size() == theirs.size() && std::equal(mine.begin(), mine.end(), theirs.begin(), [](const RECT& p, const RECT& q) {
               return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
           });
}

}  // namespace qxwin
