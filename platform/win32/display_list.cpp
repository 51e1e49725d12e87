#include "platform/win32/display_list.h"

#include <algorithm>
<<<<<<< HEAD
#include <optional>
=======
#include <cstring>
>>>>>>> main

#include "platform/win32/raster_renderer.h"
#include "platform/win32/rectangles.h"
#include "platform/win32/text_drawing.h"
#include "platform/win32/text_layout.h"

namespace qxwin {

RECT PixelRect(const DrawOp& op) {
    RECT r = RectOffset(op.rect, op.state.origin.x, op.state.origin.y);
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

namespace {

RECT Inflated(RECT rect, LONG by) { return RECT{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by}; }

// From the top left point to past the bottom right one.
RECT PointBounds(const DrawOp& op) {
    if (op.points.empty()) return RECT{0, 0, 0, 0};
    RECT box{op.points[0].x, op.points[0].y, op.points[0].x + 1, op.points[0].y + 1};
    for (const POINT& p : op.points)
        box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1), std::max(box.bottom, p.y + 1)};
    return RectOffset(box, op.state.origin.x, op.state.origin.y);
}

// A rectangle of the target that holds every pixel the operation can paint: its own rectangle
// or points, widened by the pen for lines and outlines; none for text that is not clipped.
std::optional<RECT> ExtentOf(const DrawOp& op) {
    const LONG pen = std::max<LONG>(1, op.state.pen.lopnWidth.x);
    switch (op.kind) {
    case DrawKind::Line:
    case DrawKind::Polyline:
    case DrawKind::Polygon:
    case DrawKind::SetPixel: return Inflated(PointBounds(op), pen);
    case DrawKind::Rectangle:
    case DrawKind::RoundRect:
    case DrawKind::Ellipse:
    case DrawKind::Arc:
    case DrawKind::Pie: return Inflated(PixelRect(op), pen);
    case DrawKind::FormattedText:
        if (op.flags & DT_NOCLIP) return std::nullopt;
        return PixelRect(op);
    case DrawKind::Text:
        if (!(op.flags & ETO_CLIPPED)) return std::nullopt;
        return PixelRect(op);
    default: return PixelRect(op);  // fills, frames, inversions, blits, focus rectangles, edges
    }
}

Region ReachOf(const DrawOp& op) {
    std::optional<RECT> extent = ExtentOf(op);
    return extent ? op.state.clip.Intersect(Region(*extent)) : op.state.clip;
}

// A solid fill paints every pixel it reaches over whatever was there.
bool PaintsOver(const DrawOp& op) { return op.kind == DrawKind::FillRect && op.state.brush.log.lbStyle == BS_SOLID; }

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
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
    return SamePen(a.pen, b.pen) && SameBrush(a.brush, b.brush) && std::memcmp(&a.font, &b.font, sizeof a.font) == 0 &&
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
<<<<<<< HEAD
    Region reach = ReachOf(op);
    if (PaintsOver(op)) DropHiddenBy(reach);
=======
    if (!ops_.empty() && op.state.clip == ops_.back().state.clip) op.state.clip = ops_.back().state.clip;
    if (PaintsRegardless(op)) DropHiddenBy(op);
>>>>>>> main
    ops_.push_back(std::move(op));
    positions_.push_back(appended_++);
    reaches_.push_back(std::move(reach));
}

<<<<<<< HEAD
// The bounds are compared first: most operations lie outside a fill.
void DisplayList::DropHiddenBy(const Region& covered) {
    const RECT bounds = covered.Bounds();
    size_t kept = 0;
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Region& reach = reaches_[i];
        if (reach.Empty() || (Inside(reach.Bounds(), bounds) && covered.Includes(reach))) continue;
=======
// An operation reaches only pixels inside its extent and its clip (one whose clip is empty
// reaches none).
void DisplayList::DropHiddenBy(const DrawOp& cover) {
    Region covered;
    const bool fills = PaintsOver(cover, &covered);
    size_t kept = 0;
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (SameDrawing(ops_[i], cover)) continue;
        if (fills && (covered.Includes(ops_[i].state.clip) || Covers(covered, Reach(ops_[i])))) continue;
>>>>>>> main
        if (kept != i) {
            ops_[kept] = std::move(ops_[i]);
            positions_[kept] = positions_[i];
            reaches_[kept] = std::move(reaches_[i]);
        }
        ++kept;
    }
    ops_.resize(kept);
    positions_.resize(kept);
    reaches_.resize(kept);
}

std::vector<const DrawOp*> DisplayList::Since(size_t mark, const std::function<bool(const DrawOp&)>& wanted) const {
    std::vector<const DrawOp*> found;
    size_t first = static_cast<size_t>(std::lower_bound(positions_.begin(), positions_.end(), mark) - positions_.begin());
    for (size_t i = first; i < ops_.size(); ++i)
        if (!wanted || wanted(ops_[i])) found.push_back(&ops_[i]);
    return found;
}

}  // namespace qxwin
