// What a window keeps about its children so that finding them costs what is found: the
// children by id (for GetDlgItem) and by place, on a grid of square cells over the parent's
// client coordinates (for the invalidation and clipping work of a change in one part of the
// parent). A child is filed under every cell its rectangle touches, as (cell, child) pairs in one
// flat open-addressing table, so that filing makes no allocation and a parent's index is freed in
// one go however many children it holds; one that touches very many cells is kept in a short list
// of wide children instead. Children with an empty rectangle are not filed by place: nothing
// intersects them. The parent's Window owns its index; the index holds handles only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32/win32_types.h"

namespace qxwin {

class ChildIndex {
public:
    ChildIndex();
    ChildIndex(ChildIndex&&) noexcept;
    ChildIndex& operator=(ChildIndex&&) noexcept;
    ~ChildIndex();

    void Add(HWND child, int id, const RECT& rect);
    void Remove(HWND child, int id, const RECT& rect);
    // Takes out a child of a parent being destroyed: what the index files for it may stay as a
    // dead handle, which no query answers, and goes with the parent's index.
    void Leave(HWND child, int id);
    void Move(HWND child, const RECT& from, const RECT& to);
    void Renumber(HWND child, int from, int to);

    // The highest child filed with the id (the first in z-order), or null.
    HWND TopWithId(int id) const;
    // The lowest id from `from` up that no live child is filed with.
    int LowestFreeId(int from) const;
    // Every live child filed under a cell the part touches (and every wide child), each once,
    // in no particular order: a superset of the children whose rectangles intersect the part.
    std::vector<HWND> Near(const RECT& part) const {
        std::vector<HWND> found;
        Near(part, found);
        return found;
    }
    // The same appended to `found` (each once for this part: one an earlier part met may come
    // again), so that a caller asking often keeps the room between its queries.
    void Near(const RECT& part, std::vector<HWND>& found) const;

private:
    struct CellRange {
        int left, top, right, bottom;  // inclusive
        long long Count() const { return (long long)(right - left + 1) * (bottom - top + 1); }
        bool operator==(const CellRange&) const = default;
    };
    static constexpr CellRange kNoCells{1, 1, 0, 0};  // holds no cell
    static CellRange CellsOf(const RECT& rect);
    static bool Wide(const CellRange& cells);
    template <typename Visit>
    static void ForEachCellOutside(const CellRange& cells, const CellRange& kept, Visit visit);
    void File(HWND child, const RECT& rect);
    void Unfile(HWND child, const RECT& rect);

    struct Filed;  // the ids, cells and wide children; made with the first child
    std::unique_ptr<Filed> filed_;
};

}  // namespace qxwin
