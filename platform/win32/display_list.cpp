#include "platform/win32/display_list.h"

#include <algorithm>

#include "platform/win32/rectangles.h"

namespace qxwin {

namespace {

// The pixels a solid fill paints over whatever was there; false for any other operation, or
// for a clip of more than one rectangle (left alone to keep the test cheap).
bool PaintsOver(const DrawOp& op, RECT* covered) {
    if (op.kind != DrawKind::FillRect || op.state.brush.log.lbStyle != BS_SOLID) return false;
    const std::vector<RECT>& clip = op.state.clip.Rects();
    if (clip.size() != 1) return false;
    RECT r = RectOffset(op.rect, op.state.origin.x, op.state.origin.y);
    RECT fill{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
    return IntersectRect(covered, &fill, &clip.front()) != FALSE;
}

bool Within(const RECT& inner, const RECT& outer) {
    return IsRectEmpty(&inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                                   inner.bottom <= outer.bottom);
}

}  // namespace

void DisplayList::Append(DrawOp op) {
    static unsigned long long drawn = 0;
    op.sequence = ++drawn;
    RECT covered{};
    if (PaintsOver(op, &covered)) DropHiddenBy(covered);
    ops_.push_back(std::move(op));
    positions_.push_back(appended_++);
}

// An operation reaches only pixels inside its clip.
void DisplayList::DropHiddenBy(const RECT& covered) {
    size_t kept = 0;
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (Within(ops_[i].state.clip.Bounds(), covered)) continue;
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
