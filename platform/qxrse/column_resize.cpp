/*
 * A press near a column's right edge picks that column and records its width and the pointer's x,
 * from which WidthAt derives each new width.
 */
#include "platform/qxrse/column_resize.h"

#include <algorithm>
#include <cstdlib>

namespace qxrse {

bool ColumnResize::Begin(const std::vector<ColumnSpan>& spans, int headerHeight, POINT press) {
    column_ = -1;
    pressX_ = int(press.x);
    if (press.y < 0 || press.y >= headerHeight) return false;
    int nearest = kGrip + 1;
    for (size_t i = 0; i < spans.size(); ++i) {
        const int distance = std::abs(int(press.x) - spans[i].right);
        if (distance <= nearest) {
            nearest = distance;
            column_ = int(i);
            startWidth_ = spans[i].right - spans[i].left;
        }
    }
    return Active();
}

// A width of 80 pressed at x 200 becomes 65 at x 185.
int ColumnResize::WidthAt(LONG x) const { return std::max(1, startWidth_ + int(x) - pressX_); }

}  // namespace qxrse
