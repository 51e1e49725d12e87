/*
 * Finds the operations that may overlap an area by the grid cells they share. Near returns
 * candidates only: two operations in one cell need not touch. entries_ counts filings, not
 * operations, so each one forgotten is subtracted.
 */
#include "platform/win32/place_index.h"

#include <algorithm>

namespace qxwin {

namespace {

struct CellSpan {
    long left, top, right, bottom;  // inclusive
};

CellSpan SpanOf(const RECT& area) {
    constexpr int shift = PlaceIndex::kCellShift;
    // Right and bottom are exclusive, hence the 1 taken off: x from 60 to 128 covers cells 0 and
    // 1, not 2. The area must not be empty.
    return CellSpan{area.left >> shift, area.top >> shift, (area.right - 1) >> shift, (area.bottom - 1) >> shift};
}

// Drops the sequences the list no longer holds from a cell's entries; answers how many went.
size_t Forget(std::vector<unsigned long long>& entries, const std::function<bool(unsigned long long)>& listed) {
    const auto gone = std::remove_if(entries.begin(), entries.end(), [&](unsigned long long sequence) { return !listed(sequence); });
    const size_t count = size_t(entries.end() - gone);
    entries.erase(gone, entries.end());
    return count;
}

}  // namespace

long long PlaceIndex::CellsOf(const RECT& area) {
    if (area.right <= area.left || area.bottom <= area.top) return 0;
    const CellSpan span = SpanOf(area);
    return (long long)(span.right - span.left + 1) * (span.bottom - span.top + 1);
}

void PlaceIndex::Add(unsigned long long sequence, const RECT& reach) {
    const long long cells = CellsOf(reach);
    if (cells == 0) return;
    ++added_;
    // An aligned 512 by 512 reach meets 64 cells and is still filed in each; one pixel wider it
    // meets 72 and becomes a single wide entry.
    if (cells > kMostCells) {
        wide_.push_back(sequence);
        ++entries_;
        return;
    }
    const CellSpan span = SpanOf(reach);
    for (long y = span.top; y <= span.bottom; ++y)
        for (long x = span.left; x <= span.right; ++x) cells_[Key(x, y)].push_back(sequence);
    entries_ += size_t(cells);
}

std::vector<unsigned long long> PlaceIndex::Near(const RECT& area, const std::function<bool(unsigned long long)>& listed) {
    entries_ -= Forget(wide_, listed);
    std::vector<unsigned long long> found = wide_;
    if (CellsOf(area) != 0) {
        const CellSpan span = SpanOf(area);
        for (long y = span.top; y <= span.bottom; ++y)
            for (long x = span.left; x <= span.right; ++x) {
                auto cell = cells_.find(Key(x, y));
                // find, unlike operator[], creates no empty cell for places never filed.
                if (cell == cells_.end()) continue;
                entries_ -= Forget(cell->second, listed);
                if (cell->second.empty()) {
                    cells_.erase(cell);
                    continue;
                }
                found.insert(found.end(), cell->second.begin(), cell->second.end());
            }
    }
    std::sort(found.begin(), found.end());
    // An operation filed in several of the cells read was collected once for each; sorting has put
    // the copies side by side.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace qxwin
