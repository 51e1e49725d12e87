#include "platform/win32/display_list.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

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

// The pixels a solid fill paints over whatever was there (none when its clip is empty); false
// for any other operation.
bool PaintsOver(const DrawOp& op, Region* covered) {
    if (op.kind != DrawKind::FillRect || op.state.brush.log.lbStyle != BS_SOLID) return false;
    RECT r = RectOffset(op.rect, op.state.origin.x, op.state.origin.y);
    RECT fill{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
    *covered = op.state.clip.Intersect(Region(fill));
    return true;
}

// The pixels an operation can reach: inside its own extent and its clip.
RECT Reach(const DrawOp& op) {
    RECT extent = ReachOf(op), bounds = op.state.clip.Bounds(), reach{};
    IntersectRect(&reach, &extent, &bounds);
    return reach;
}

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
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
bool SameState(const DrawState& a, const DrawState& b) {
    return SamePen(a.pen, b.pen) && SameBrush(a.brush, b.brush) && (a.font == b.font || std::memcmp(a.font, b.font, sizeof *a.font) == 0) &&
           a.rop2 == b.rop2 && a.bkMode == b.bkMode && a.bkColor == b.bkColor && a.textColor == b.textColor &&
           a.textAlign == b.textAlign && SamePoint(a.origin, b.origin) && a.clip == b.clip;
}

// Whether the region holds every pixel of the rectangle (an empty one it always holds).
bool Covers(const Region& region, const RECT& rect) {
    if (RectIsEmpty(rect)) return true;
    const RECT bounds = region.Bounds();
    if (rect.left < bounds.left || rect.top < bounds.top || rect.right > bounds.right || rect.bottom > bounds.bottom) return false;
    return region.Complexity() == SIMPLEREGION || region.Includes(Region(rect));
}

// Whether two operations draw the same pixels in the same colours.
bool SameDrawing(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && SameRect(a.rect, b.rect) && a.rop == b.rop && a.flags == b.flags && a.edge == b.edge &&
           a.colour == b.colour && a.corner.cx == b.corner.cx && a.corner.cy == b.corner.cy && a.text == b.text &&
           a.dx == b.dx && std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(), SamePoint) &&
           (a.source == b.source || (a.source && b.source && *a.source == *b.source)) && SameState(a.state, b.state);
}

}  // namespace

void DisplayList::Append(DrawOp op) {
    static unsigned long long drawn = 0;
    op.sequence = ++drawn;
    if (!ops_.empty() && op.state.clip == ops_.back().state.clip) op.state.clip = ops_.back().state.clip;
    if (PaintsRegardless(op)) DropHiddenBy(op);
    ops_.push_back(std::move(op));
    positions_.push_back(appended_++);
}

// An operation reaches only pixels inside its extent and its clip (one whose clip is empty
// reaches none).
void DisplayList::DropHiddenBy(const DrawOp& cover) {
    Region covered;
    const bool fills = PaintsOver(cover, &covered);
    size_t kept = 0;
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (SameDrawing(ops_[i], cover)) continue;
        if (fills && (covered.Includes(ops_[i].state.clip) || Covers(covered, Reach(ops_[i])))) continue;
        if (kept != i) {
            ops_[kept] = std::move(ops_[i]);
            positions_[kept] = positions_[i];
        }
        ++kept;
    }
    ops_.resize(kept);
    positions_.resize(kept);
}

std::vector<const DrawOp*> DisplayList::Since(size_t mark, const std::function<bool(const DrawOp&)>& wanted) const {
    std::vector<const DrawOp*> found;
    size_t first = static_cast<size_t>(std::lower_bound(positions_.begin(), positions_.end(), mark) - positions_.begin());
    for (size_t i = first; i < ops_.size(); ++i)
        if (!wanted || wanted(ops_[i])) found.push_back(&ops_[i]);
    return found;
}

}  // namespace qxwin
