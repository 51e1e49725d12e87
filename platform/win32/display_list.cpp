#include "platform/win32/display_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/win32/place_index.h"
#include "platform/win32/raster_renderer.h"
#include "platform/win32/rectangles.h"

namespace qxwin {

// Each kept font by its bytes (the key views the kept copy itself, so a look-up copies nothing).
const LOGFONTA* KeptFont(const LOGFONTA& font) {
    static std::unordered_map<std::string_view, std::unique_ptr<const LOGFONTA>> kept;
    auto bytes = [](const LOGFONTA& f) { return std::string_view(reinterpret_cast<const char*>(&f), sizeof f); };
    auto found = kept.find(bytes(font));
    if (found != kept.end()) return found->second.get();
    auto copy = std::make_unique<const LOGFONTA>(font);
    const LOGFONTA* made = copy.get();
    kept.emplace(bytes(*made), std::move(copy));
    return made;
}

namespace {

const DrawFigures kNoFigures{};
const DrawFigures::Rare kNoRareFigures{};

const DrawFigures::Rare& RareOf(const DrawFigures* figures) {
    return figures != nullptr && figures->rare ? *figures->rare : kNoRareFigures;
}

}  // namespace

const std::vector<POINT>& DrawOp::Points() const { return (Figures() ? *Figures() : kNoFigures).points; }
SIZE DrawOp::Corner() const { return RareOf(Figures()).corner; }
std::string_view DrawOp::Text() const { return (Figures() ? *Figures() : kNoFigures).text; }
const std::vector<INT>& DrawOp::Dx() const { return RareOf(Figures()).dx; }
const std::shared_ptr<const Image>& DrawOp::Source() const { return RareOf(Figures()).source; }

DrawFigures& SharedFigures::Own() {
    if (block_ == nullptr) {
        block_ = new Block;
    } else if (block_->holders > 1) {
        --block_->holders;
        block_ = new Block{block_->figures};
    }
    return block_->figures;
}

namespace {

// From this many entries on, a list finds what a new operation may hide through an index of places.
constexpr size_t kIndexedFrom = 64;

// What an operation paints over whatever was there: nothing (it is no solid fill), the pixels
// of one rectangle (or none: its clip meets it nowhere), or those of a region.
enum class Painted { Nothing, Rect, Region };

// The pixels a solid fill paints over: in `rect` when they make one rectangle or none, else in
// `region`.
Painted PaintsOver(const DrawOp& op, RECT* rect, Region* region) {
    const DrawState& state = op.State();
    if (op.kind != DrawKind::FillRect || state.brush.log.lbStyle != BS_SOLID) return Painted::Nothing;
    RECT r = RectOffset(op.rect, state.origin.x, state.origin.y);
    RECT fill{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
    // A clip of one rectangle meets the fill in one rectangle, found without combining regions.
    if (state.clip.Complexity() != COMPLEXREGION) {
        *rect = RectIntersection(state.clip.Bounds(), fill);
        return Painted::Rect;
    }
    *region = state.clip.Intersect(Region(fill));
    if (region->Complexity() != SIMPLEREGION) return Painted::Region;
    *rect = region->Bounds();
    return Painted::Rect;
}

// The pixels an operation can reach: inside its own extent and its clip.
inline RECT Reach(const DrawOp& op) {
    return RectIntersection(ReachOf(op), op.State().clip.Bounds());
}

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
bool SamePen(const LOGPEN& a, const LOGPEN& b) {
    return a.lopnStyle == b.lopnStyle && SamePoint(a.lopnWidth, b.lopnWidth) && a.lopnColor == b.lopnColor;
}
bool SameBrush(const Brush& a, const Brush& b) {
    return a.log.lbStyle == b.log.lbStyle && a.log.lbColor == b.log.lbColor && a.log.lbHatch == b.log.lbHatch &&
           (a.pattern == b.pattern || (a.pattern && b.pattern && *a.pattern == *b.pattern));
}
bool SameStateApartFromClip(const DrawState& a, const DrawState& b) {
    return SamePen(a.pen, b.pen) && SameBrush(a.brush, b.brush) && (a.font == b.font || std::memcmp(a.font, b.font, sizeof *a.font) == 0) &&
           a.rop2 == b.rop2 && a.bkMode == b.bkMode && a.bkColor == b.bkColor && a.textColor == b.textColor &&
           a.textAlign == b.textAlign && SamePoint(a.origin, b.origin);
}
bool SameState(const DrawState& a, const DrawState& b) { return SameStateApartFromClip(a, b) && a.clip == b.clip; }

// Whether two states are the same in every field, the pattern and the font the same objects:
// the test for sharing one kept state.
template <typename State>
bool IdenticalState(const DrawState& a, const State& b) {
    return SamePen(a.pen, b.pen) && a.brush.log.lbStyle == b.brush.log.lbStyle && a.brush.log.lbColor == b.brush.log.lbColor &&
           a.brush.log.lbHatch == b.brush.log.lbHatch && a.brush.pattern == b.brush.pattern && a.font == b.font &&
           a.rop2 == b.rop2 && a.bkMode == b.bkMode && a.bkColor == b.bkColor && a.textColor == b.textColor &&
           a.textAlign == b.textAlign && SamePoint(a.origin, b.origin) && a.clip == b.clip;
}

// Two 32-bit fields to a word: half the steps of hashing each field alone.
template <typename State>
size_t HashOf(const State& state) {
    auto pair = [](uint64_t low, uint64_t high) { return size_t((low & 0xFFFFFFFFu) | high << 32); };
    const RECT bounds = state.clip.Bounds();
    const size_t fields[] = {pair(state.pen.lopnStyle, state.pen.lopnColor),
                             pair(uint64_t(state.pen.lopnWidth.x), state.brush.log.lbStyle),
                             pair(state.brush.log.lbColor, uint64_t(state.brush.log.lbHatch)),
                             reinterpret_cast<size_t>(state.brush.pattern.get()),
                             reinterpret_cast<size_t>(state.font),
                             pair(uint64_t(state.rop2), uint64_t(state.bkMode)),
                             pair(state.bkColor, state.textColor),
                             pair(state.textAlign, uint64_t(state.origin.x)),
                             pair(uint64_t(state.origin.y), uint64_t(bounds.left)),
                             pair(uint64_t(bounds.top), uint64_t(bounds.right)),
                             size_t(bounds.bottom)};
    size_t hash = 14695981039346656037ull;  // FNV-1a over the words
    for (size_t field : fields) hash = (hash ^ field) * 1099511628211ull;
    return hash;
}

// The kept states by hash. Never destroyed, so that states released at exit still find it.
template <typename Kept>
std::unordered_multimap<size_t, Kept*>& KeptStates() {
    static auto* table = new std::unordered_multimap<size_t, Kept*>;
    return *table;
}

// Whether the region holds every pixel of the rectangle (an empty one it always holds).
bool Covers(const Region& region, const RECT& rect) {
    if (RectIsEmpty(rect)) return true;
    const RECT bounds = region.Bounds();
    if (rect.left < bounds.left || rect.top < bounds.top || rect.right > bounds.right || rect.bottom > bounds.bottom) return false;
    return region.Complexity() == SIMPLEREGION || region.Includes(Region(rect));
}

bool SameFigures(const DrawOp& a, const DrawOp& b) {
    if (a.Figures() == b.Figures()) return true;
    const DrawFigures &x = a.Figures() ? *a.Figures() : kNoFigures, &y = b.Figures() ? *b.Figures() : kNoFigures;
    const DrawFigures::Rare &r = RareOf(a.Figures()), &s = RareOf(b.Figures());
    // The points first: texts drawn at other places (the lines of a text) differ there at once.
    return std::equal(x.points.begin(), x.points.end(), y.points.begin(), y.points.end(), SamePoint) &&
           r.corner.cx == s.corner.cx && r.corner.cy == s.corner.cy && x.text.View() == y.text.View() && r.dx == s.dx &&
           (r.source == s.source || (r.source && s.source && *r.source == *s.source));
}

// Whether two operations of one kind and rectangle draw the same figures with the same fields.
bool SameFieldsOfOnePlace(const DrawOp& a, const DrawOp& b) {
    return a.rop == b.rop && a.flags == b.flags && SameFigures(a, b);
}

// Whether two operations draw the same figures with the same fields. Most operations a list
// holds differ from a new one in kind or place, told apart in line.
inline bool SameFields(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && SameRect(a.rect, b.rect) && SameFieldsOfOnePlace(a, b);
}

// Whether two operations draw the same pixels in the same colours.
inline bool SameDrawing(const DrawOp& a, const DrawOp& b) {
    return SameFields(a, b) && (a.SharedState() == b.SharedState() || SameState(a.State(), b.State()));
}

// A fill or a frame with a solid brush draws by its brush's colour, its rectangle where the origin
// puts it and its clip alone (a hatch or a pattern reads the text and background colours too).
bool DrawnBySolidBrush(const DrawOp& op) {
    return (op.kind == DrawKind::FillRect || op.kind == DrawKind::FrameRect) && op.State().brush.log.lbStyle == BS_SOLID;
}

// Whether an operation that ignores what is under it, drawn after `op`, paints every pixel `op`
// could reach as `op` did: the same drawing within a clip that holds op's (a clip only masks).
bool RedrawnBy(const DrawOp& op, const DrawOp& cover) {
    if (!SameFields(op, cover)) return false;
    if (op.SharedState() == cover.SharedState()) return true;
    const DrawState &drawn = op.State(), &again = cover.State();
    const bool sameInk = DrawnBySolidBrush(op) ? DrawnBySolidBrush(cover) && drawn.brush.log.lbColor == again.brush.log.lbColor &&
                                                     SamePoint(drawn.origin, again.origin)
                                               : SameStateApartFromClip(drawn, again);
    return sameInk && (drawn.clip == again.clip || again.clip.Includes(drawn.clip));
}

}  // namespace

namespace {

DrawState Copied(const DrawState& state) { return state; }
DrawState Copied(const DrawStateView& state) {
    return DrawState{state.pen,      state.brush,     state.font,      state.rop2,   state.bkMode,
                     state.bkColor,  state.textColor, state.textAlign, state.origin, state.clip};
}

}  // namespace

template <typename State>
StateHold KeptStateOf(const State& state) {
    auto& kept = KeptStates<StateHold::Kept>();
    const size_t hash = HashOf(state);
    StateHold hold;
    auto [at, end] = kept.equal_range(hash);
    while (at != end && !IdenticalState(at->second->state, state)) ++at;
    hold.kept_ = at != end ? at->second : kept.emplace(hash, new StateHold::Kept{Copied(state), hash, 0})->second;
    ++hold.kept_->holders;
    return hold;
}

StateHold KeptState(const DrawState& state) { return KeptStateOf(state); }
StateHold KeptState(const DrawStateView& state) { return KeptStateOf(state); }

void StateHold::Forget(Kept* gone) {
    auto& kept = KeptStates<Kept>();
    auto [at, end] = kept.equal_range(gone->hash);
    while (at->second != gone) ++at;
    kept.erase(at);
    delete gone;
}

size_t KeptStateCount() { return KeptStates<StateHold::Kept>().size(); }

namespace {

// A hash of what SameFields compares (of a text its size and first characters, of the points
// their count and the first), with the kept state and the toggle flag.
uint32_t HashOfFields(const DrawOp& op) {
    const DrawFigures* figures = op.Figures();
    uint64_t text = 0, points = 0;
    if (figures != nullptr) {
        text = figures->text.FirstEight() ^ figures->text.size();
        if (!figures->points.empty()) points = uint64_t(uint32_t(figures->points[0].x)) << 32 | uint32_t(figures->points[0].y);
        points ^= figures->points.size();
    }
    const uint64_t fields[] = {(uint64_t(op.kind) << 1 | uint64_t(op.toggles)) ^ uint64_t(op.flags) << 8 ^ uint64_t(op.rop) << 32,
                               uint64_t(uint32_t(op.rect.left)) << 32 | uint32_t(op.rect.top),
                               uint64_t(uint32_t(op.rect.right)) << 32 | uint32_t(op.rect.bottom),
                               reinterpret_cast<uintptr_t>(op.SharedState().get()), text, points};
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over the words
    for (uint64_t field : fields) hash = (hash ^ field) * 1099511628211ull;
    return uint32_t(hash >> 32);
}

// The operation last kept of each hash slot: a new one equal to it shares it. Slots are
// replaced, never searched further, so finding costs one comparison; an operation clears its
// slot as it goes.
DrawOp*& RecentKeptOp(uint32_t slot) {
    static DrawOp* recent[ListedOp::kRecentSlots] = {};
    return recent[slot];
}

// Kept operations live in blocks that are never freed (kept operations may go at exit, after
// any static); a freed place is taken again first. No allocation an operation, no heap header.
class KeptOpPlaces {
public:
    void* Take() {
        if (free_ != nullptr) return std::exchange(free_, free_->next);
        if (used_ == kPerBlock) {
            block_ = static_cast<Place*>(::operator new(sizeof(Place) * kPerBlock));
            used_ = 0;
        }
        return &block_[used_++];
    }
    void Give(void* place) { free_ = new (place) Place{free_}; }

private:
    union Place {
        Place* next;  // while free
        alignas(DrawOp) std::byte op[sizeof(DrawOp)];
    };
    static constexpr size_t kPerBlock = 64;
    Place* block_ = nullptr;
    size_t used_ = kPerBlock;
    Place* free_ = nullptr;
};

KeptOpPlaces& Places() {
    static auto* places = new KeptOpPlaces;
    return *places;
}

}  // namespace

DrawOp* ListedOp::Keep(DrawOp&& op) {
    const uint32_t slot = HashOfFields(op) % kRecentSlots;
    DrawOp*& recent = RecentKeptOp(slot);
    DrawOp* kept = recent;
    if (kept == nullptr || kept->holders_ == kMostHolders || kept->toggles != op.toggles ||
        kept->SharedState() != op.SharedState() || !SameFields(*kept, op)) {
        kept = new (Places().Take()) DrawOp(std::move(op));
        kept->holders_ = 0;
        kept->slot_ = slot;
        recent = kept;
    }
    ++kept->holders_;
    return kept;
}

ListedOp::ListedOp(unsigned long long sequence, DrawOp&& op, ListedOp&& redrawn)
    : sequence_(sequence), op_(redrawn.op_ != nullptr ? std::exchange(redrawn.op_, nullptr) : Keep(std::move(op))) {}

void ListedOp::Release(DrawOp* op) {
    if (--op->holders_ != 0) return;
    DrawOp*& recent = RecentKeptOp(op->slot_);
    if (recent == op) recent = nullptr;
    std::destroy_at(op);
    Places().Give(op);
}

DisplayList::DisplayList() = default;
DisplayList::~DisplayList() = default;

StateHold DisplayList::Append(DrawOp&& op, const DrawStateView& state) {
    const bool asBefore = !ops_.empty() && ops_.back()->SharedState() && IdenticalState(ops_.back()->State(), state);
    StateHold kept = asBefore ? ops_.back()->SharedState() : KeptState(state);
    op.SetState(kept);
    // What reaches no pixel inside its clip changes nothing: it is not recorded.
    const RECT reach = Reach(op);
    if (RectIsEmpty(reach)) return kept;
    static unsigned long long drawn = 0;
    if (drawn != lastAppended_) pairableFrom_ = std::max(pairableFrom_, drawn + 1);
    const unsigned long long sequence = ++drawn;
    lastAppended_ = drawn;
    const TargetUse use = TargetUseOf(op);
    op.toggles = use == TargetUse::Toggled;
    ListedOp redrawn;
    if (op.toggles) {
        if (DropUndone(op)) return kept;
    } else {
        Settle();
        if (use == TargetUse::Ignored) redrawn = DropHiddenBy(op);
    }
    // Most windows keep a few operations: the list grows by one up to kFewOps, then doubles.
    constexpr size_t kFewOps = 4;
    if (ops_.size() == ops_.capacity()) ops_.reserve(ops_.size() < kFewOps ? ops_.size() + 1 : 2 * ops_.size());
    const bool toggles = op.toggles;
    ops_.push_back(ListedOp(sequence, std::move(op), std::move(redrawn)));
    if (places_) places_->Add(sequence, reach);
    if (!toggles) toggleRunStart_ = uint32_t(ops_.size());
    return kept;
}

const std::vector<ListedOp>& DisplayList::Ops() const {
    Settle();
    return ops_;
}

void DisplayList::NoteShown() { pairableFrom_ = lastAppended_ + 1; }

// Every operation of the run toggles, so any equal one drawn since the list was last shown or
// shared the screen will do: the first not undone yet (outlines are wiped in the order they
// were drawn in) or the last (one drawn and wiped at once). The first ones undone stay in
// place, counted, until the list is read or takes another kind of operation, so that wiping
// a hundred outlines moves the rest once, not once each.
bool DisplayList::DropUndone(const DrawOp& toggle) {
    constexpr size_t kMostUndoneKept = 256;
    const size_t first = toggleRunStart_ + undoneInRun_;
    if (first >= ops_.size()) return false;
    if (ops_[first].Sequence() >= pairableFrom_ && SameDrawing(ops_[first].Op(), toggle)) {
        if (++undoneInRun_ >= kMostUndoneKept) Settle();
        return true;
    }
    if (first + 1 < ops_.size() && ops_.back().Sequence() >= pairableFrom_ && SameDrawing(ops_.back().Op(), toggle)) {
        ops_.pop_back();
        return true;
    }
    return false;
}

void DisplayList::RemoveUndone() const {
    const auto start = ops_.begin() + std::ptrdiff_t(toggleRunStart_);
    ops_.erase(start, start + std::ptrdiff_t(undoneInRun_));
    undoneInRun_ = 0;
}

// An operation reaches only pixels inside its extent and its clip (one whose clip is empty
// reaches none).
// A fill over one rectangle (the common case) decides by rectangles alone what the general
// test decides by regions: the same answer (over none, it hides what reaches no pixel).
ListedOp DisplayList::DropHiddenBy(const DrawOp& cover) {
    RECT coveredRect{};
    Region covered;
    const Painted painted = PaintsOver(cover, &coveredRect, &covered);
    const bool fills = painted != Painted::Nothing;
    const bool oneRect = painted == Painted::Rect;
    auto hidden = [&](const DrawOp& op) {
        const Region& clip = op.State().clip;
        if (!oneRect) return covered.Includes(clip) || Covers(covered, Reach(op));
        const RECT clipBounds = clip.Bounds();
        if (RectIsEmpty(clipBounds) || Inside(clipBounds, coveredRect)) return true;
        // What it reaches, its extent within its clip, is empty or inside the fill.
        const RECT extent = ReachOf(op);
        const RECT reach{std::max(extent.left, clipBounds.left), std::max(extent.top, clipBounds.top),
                         std::min(extent.right, clipBounds.right), std::min(extent.bottom, clipBounds.bottom)};
        return RectIsEmpty(reach) || Inside(reach, coveredRect);
    };
    ListedOp redrawn;
    auto goes = [&](ListedOp& listed) {
        const DrawOp& op = listed.Op();
        if (RedrawnBy(op, cover)) {
            // Same fields (RedrawnBy compared them first) and the same kept state: the same drawing.
            if (redrawn.op_ == nullptr && op.SharedState() == cover.SharedState()) redrawn = std::move(listed);
            return true;
        }
        return fills && hidden(op);
    };
    // Only what may reach the pixels the cover reaches can be hidden or drawn again by it: the
    // entries that go are found first, then the rest move down past them once.
    std::vector<size_t> going;
    // What is no fill drops only what it draws again, of its own kind, rectangle and points (a
    // text's place among them): the other entries are passed over in line.
    const std::vector<POINT>& coverPoints = cover.Points();
    auto mayGo = [&](const ListedOp& listed) {
        if (fills) return true;
        const DrawOp& op = listed.Op();
        if (op.kind != cover.kind || !SameRect(op.rect, cover.rect)) return false;
        const std::vector<POINT>& points = op.Points();
        return points.size() == coverPoints.size() && (points.empty() || SamePoint(points.front(), coverPoints.front()));
    };
    // A short list is walked whole, without the cover's reach.
    if (const std::optional<std::vector<size_t>> near = OpsNear(ops_.size() < kIndexedFrom ? RECT{} : Reach(cover))) {
        for (size_t at : *near)
            if (mayGo(ops_[at]) && goes(ops_[at])) going.push_back(at);
    } else {
        for (size_t at = 0; at < ops_.size(); ++at)
            if (mayGo(ops_[at]) && goes(ops_[at])) going.push_back(at);
    }
    if (going.empty()) return redrawn;
    ListedOp* const ops = ops_.data();
    const size_t count = ops_.size();
    size_t kept = going.front(), next = 0;
    for (size_t i = going.front(); i < count; ++i) {
        if (next < going.size() && going[next] == i) {
            ++next;
            continue;
        }
        ops[kept++] = std::move(ops[i]);
    }
    ops_.erase(ops_.begin() + std::ptrdiff_t(kept), ops_.end());
    return redrawn;
}

std::optional<std::vector<size_t>> DisplayList::OpsNear(const RECT& reach) {
    // A short list is walked whole; a longer one files its entries by place when first asked.
    const size_t count = ops_.size();
    if (count < kIndexedFrom) places_.reset();
    if (count < kIndexedFrom || PlaceIndex::CellsOf(reach) > (long long)count) return std::nullopt;
    std::vector<size_t> near;
    // Made again once it has filed more than a few times what the list holds, so that what
    // left the list in cells never looked at again does not pile up.
    if (!places_ || places_->Added() > 4 * count) {
        places_ = std::make_unique<PlaceIndex>();
        for (const ListedOp& listed : ops_) places_->Add(listed.Sequence(), Reach(listed.Op()));
    }
    auto placeOf = [&](unsigned long long sequence) {
        return std::lower_bound(ops_.begin(), ops_.end(), sequence,
                                [](const ListedOp& op, unsigned long long s) { return op.Sequence() < s; });
    };
    auto listed = [&](unsigned long long sequence) {
        auto at = placeOf(sequence);
        return at != ops_.end() && at->Sequence() == sequence;
    };
    for (unsigned long long sequence : places_->Near(reach, listed)) near.push_back(size_t(placeOf(sequence) - ops_.begin()));
    return near;
}

std::vector<const DrawOp*> DisplayList::Since(size_t mark, const std::function<bool(const DrawOp&)>& wanted) const {
    Settle();
    std::vector<const DrawOp*> found;
    auto drawnByMark = [](const ListedOp& op, size_t at) { return op.Sequence() <= at; };
    size_t first = static_cast<size_t>(std::lower_bound(ops_.begin(), ops_.end(), mark, drawnByMark) - ops_.begin());
    for (size_t i = first; i < ops_.size(); ++i)
        if (!wanted || wanted(ops_[i])) found.push_back(&ops_[i].Op());
    return found;
}

}  // namespace qxwin
