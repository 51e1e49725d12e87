// Resizing a column by dragging the boundary at its right edge in the header band: the grid
// windows and the rowsheet windows of a grid presentation both lay their columns out side by side
// and take the same drag.
#pragma once

#include <vector>

#include "platform/win32/windows.h"

namespace qxrse {

// A column's place across the window, in client pixels.
struct ColumnSpan {
    int left = 0;
    int right = 0;
};

class ColumnResize {
public:
    // How near to a boundary, in pixels either side, a press takes it.
    static constexpr int kGrip = 3;

    // Starts a resize when the press lies in the header band (above headerHeight) on the right
    // boundary of one of the columns (the nearest; on a tie the rightmost, so a column dragged
    // down to nothing can be widened again); false otherwise.
    bool Begin(const std::vector<ColumnSpan>& spans, int headerHeight, POINT press);
    bool Active() const { return column_ >= 0; }
    // The place in the spans of the column being resized.
    size_t Column() const { return size_t(column_); }
    // The column's width with the pointer at x: its width at the press changed by as much as
    // the pointer moved, at least one pixel.
    int WidthAt(LONG x) const;
    void End() { column_ = -1; }

private:
    int column_ = -1;
    int pressX_ = 0;
    int startWidth_ = 0;
};

}  // namespace qxrse
