#include "platform/win32/display_list.h"

namespace qxwin {

void DisplayList::Append(DrawOp op) {
    static unsigned long long drawn = 0;
    op.sequence = ++drawn;
    ops_.push_back(std::move(op));
}

std::vector<const DrawOp*> DisplayList::Since(size_t mark, const std::function<bool(const DrawOp&)>& wanted) const {
    std::vector<const DrawOp*> found;
    for (size_t i = mark; i < ops_.size(); ++i)
        if (!wanted || wanted(ops_[i])) found.push_back(&ops_[i]);
    return found;
}

}  // namespace qxwin
