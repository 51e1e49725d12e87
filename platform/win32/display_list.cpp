#include "platform/win32/display_list.h"

#include <algorithm>

#include "platform/win32/rectangles.h"

namespace qxwin {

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

}  // namespace

void DisplayList::Append(DrawOp op) {
    static unsigned long long drawn = 0;
    op.sequence = ++drawn;
    Region covered;
    if (PaintsOver(op, &covered)) DropHiddenBy(covered);
    ops_.push_back(std::move(op));
    positions_.push_back(appended_++);
}

// An operation reaches only pixels inside its clip, so one whose clip is empty shows nothing
// and goes with the next fill.
void DisplayList::DropHiddenBy(const Region& covered) {
    size_t kept = 0;
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (covered.Includes(ops_[i].state.clip)) continue;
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
