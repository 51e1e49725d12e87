// The operations of a long display list filed by where they reach: a grid of square cells of
// target pixels, each holding the sequences of the operations whose reach meets it. A new
// operation asks for those near its own reach instead of walking the whole list. Entries are
// never taken out one by one: an operation that leaves its list stays filed until a look-up of
// its cell finds it gone (or the index is made again), so leaving costs nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/win32/windows.h"

namespace qxwin {

class PlaceIndex {
public:
    // Cells of 64 by 64 pixels; an operation over more than kMostCells of them is filed as wide
    // (looked at by every look-up) rather than in each.
    static constexpr int kCellShift = 6;
    static constexpr long long kMostCells = 64;

    void Add(unsigned long long sequence, const RECT& reach);
    // The sequences filed in the cells the area meets and the wide ones, ascending, once each,
    // of those `listed` still knows; the others are forgotten on the way.
    std::vector<unsigned long long> Near(const RECT& area, const std::function<bool(unsigned long long)>& listed);
    // How many cells a look-up of the area reads.
    static long long CellsOf(const RECT& area);
    size_t Entries() const { return entries_; }
    size_t Added() const { return added_; }  // operations filed since the index was made

private:
    static uint64_t Key(long x, long y) { return uint64_t(uint32_t(y)) << 32 | uint32_t(x); }
    std::unordered_map<uint64_t, std::vector<unsigned long long>> cells_;
    std::vector<unsigned long long> wide_;
    size_t entries_ = 0;
    size_t added_ = 0;
};

}  // namespace qxwin
