#include "platform/win32/child_index.h"

#include <algorithm>

#include "platform/win32/child_id_table.h"
#include "platform/win32/linear_probing.h"
#include "platform/win32/mapped_allocator.h"
#include "platform/win32/window_table.h"

namespace qxwin {

namespace {

// Cells of 32 by 32 pixels: a control of a form (a line of text high, a few words wide) shares
// its cells with a few others, so a query about it meets a dozen children, not a few dozen.
constexpr int kCellShift = 5;
constexpr long long kMostCells = 64;     // a child touching more cells (256 by 256 pixels) is a wide one
// Cell numbers are kept in 16 bits each way; cells farther out are counted with the edge cell,
// which keeps every answer a superset (a rectangle and a part that meet still share a cell).
constexpr int kLowestCell = -0x8000;
constexpr int kHighestCell = 0x7FFF;
constexpr unsigned kFirstPlaceBits = 4;
constexpr uint32_t kFibonacci = 0x9E3779B9u;
constexpr size_t kFoundAtOnce = 32;      // room a query's answer starts with: one allocation for most

int CellOf(LONG coordinate) {  // rounds down
    return std::clamp(static_cast<int>(coordinate >> kCellShift), kLowestCell, kHighestCell);
}

uint32_t CellKey(int x, int y) { return uint32_t(uint16_t(x)) << 16 | uint16_t(y); }
int CellX(uint32_t key) { return int16_t(key >> 16); }
int CellY(uint32_t key) { return int16_t(key & 0xFFFF); }

// Each query marks what it met, by window slot, so a child filed under several cells is answered
// once. The marks take address space for every slot, but only the pages of those in use are
// touched; a slot made again keeps its last mark, which no later query has.
uint32_t g_lastQuery = 0;
uint32_t g_queryMarks[window_slots::kMostSlots];

void Drop(std::vector<HWND>& list, HWND child) {
    auto at = std::find(list.begin(), list.end(), child);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

// The (cell, child) pairs of the children filed by place: linear probing from a hash of the
// cell, at most half full, so the pairs of one cell lie in one run of entries.
class CellFilings {
public:
    void Add(uint32_t cell, uint32_t child) {
        if ((used_ + 1) * 2 > entries_.size()) Grow();
        size_t mask = entries_.size() - 1;
        size_t at = HomeOf(cell);
        while (entries_[at].child != 0) at = (at + 1) & mask;
        entries_[at] = Entry{cell, child};
        ++used_;
    }
    void Remove(uint32_t cell, uint32_t child) {
        if (entries_.empty()) return;
        size_t mask = entries_.size() - 1;
        for (size_t at = HomeOf(cell); entries_[at].child != 0; at = (at + 1) & mask)
            if (entries_[at].cell == cell && entries_[at].child == child) {
                EraseLinearProbed(entries_, at, [](const Entry& entry) { return entry.child == 0; },
                                  [this](const Entry& entry) { return HomeOf(entry.cell); });
                --used_;
                return;
            }
    }
    // Calls `meet` with each child filed under the cell.
    template <typename Meet>
    void InCell(uint32_t cell, Meet meet) const {
        if (entries_.empty()) return;
        size_t mask = entries_.size() - 1;
        for (size_t at = HomeOf(cell); entries_[at].child != 0; at = (at + 1) & mask)
            if (entries_[at].cell == cell) meet(entries_[at].child);
    }
    // Calls `meet` with each filed pair.
    template <typename Meet>
    void Each(Meet meet) const {
        for (const Entry& entry : entries_)
            if (entry.child != 0) meet(entry.cell, entry.child);
    }
    // True when reading every entry costs less than probing that many cells one by one.
    bool CheaperToScan(long long cells) const { return cells * 4 > static_cast<long long>(entries_.size()); }

private:
    struct Entry {
        uint32_t cell = 0;
        uint32_t child = 0;  // 0: free
    };
    size_t HomeOf(uint32_t cell) const { return (cell * kFibonacci) >> (32 - bits_); }
    void Grow() {
        auto old = std::move(entries_);
        bits_ = old.empty() ? kFirstPlaceBits : bits_ + 1;
        entries_.assign(size_t(1) << bits_, Entry{});
        used_ = 0;
        for (const Entry& entry : old)
            if (entry.child != 0) Add(entry.cell, entry.child);
    }

    std::vector<Entry, MappedAllocator<Entry>> entries_;  // a power of two in size
    unsigned bits_ = 0;
    size_t used_ = 0;
};

}  // namespace

struct ChildIndex::Filed {
    ChildIdTable ids;
    CellFilings cells;
    std::vector<HWND> wide;
};

ChildIndex::ChildIndex() = default;
ChildIndex::ChildIndex(ChildIndex&&) noexcept = default;
ChildIndex& ChildIndex::operator=(ChildIndex&&) noexcept = default;
ChildIndex::~ChildIndex() = default;

ChildIndex::CellRange ChildIndex::CellsOf(const RECT& rect) {
    return CellRange{CellOf(rect.left), CellOf(rect.top), CellOf(rect.right - 1), CellOf(rect.bottom - 1)};
}

bool ChildIndex::Wide(const CellRange& cells) { return cells.Count() > kMostCells; }

// Calls `visit` with the key of each cell of the range that `kept` does not hold.
template <typename Visit>
void ChildIndex::ForEachCellOutside(const CellRange& cells, const CellRange& kept, Visit visit) {
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x)
            if (x < kept.left || x > kept.right || y < kept.top || y > kept.bottom) visit(CellKey(x, y));
}

void ChildIndex::File(HWND child, const RECT& rect) {
    if (IsRectEmpty(&rect)) return;
    CellRange cells = CellsOf(rect);
    if (Wide(cells)) {
        filed_->wide.push_back(child);
        return;
    }
    ForEachCellOutside(cells, kNoCells, [&](uint32_t cell) { filed_->cells.Add(cell, HandleNumber(child)); });
}

void ChildIndex::Unfile(HWND child, const RECT& rect) {
    if (IsRectEmpty(&rect)) return;
    CellRange cells = CellsOf(rect);
    if (Wide(cells)) {
        Drop(filed_->wide, child);
        return;
    }
    ForEachCellOutside(cells, kNoCells, [&](uint32_t cell) { filed_->cells.Remove(cell, HandleNumber(child)); });
}

void ChildIndex::Add(HWND child, int id, const RECT& rect) {
    if (!filed_) filed_ = std::make_unique<Filed>();
    filed_->ids.Add(id, child);
    File(child, rect);
}

void ChildIndex::Remove(HWND child, int id, const RECT& rect) {
    if (!filed_) return;
    filed_->ids.Remove(id, child);
    Unfile(child, rect);
}

void ChildIndex::Leave(HWND child, int id) {
    if (filed_) filed_->ids.Leave(id, child);
}

// A child moved a little keeps most of its cells: only those it leaves and those it comes to
// change (a wide child's or an empty rectangle's filing is made again).
void ChildIndex::Move(HWND child, const RECT& from, const RECT& to) {
    const bool leaves = !IsRectEmpty(&from), comes = !IsRectEmpty(&to);
    if (!filed_ || (!leaves && !comes)) return;
    const CellRange was = CellsOf(from), now = CellsOf(to);
    if (leaves && comes && was == now) return;
    if (!leaves || !comes || Wide(was) || Wide(now)) {
        Unfile(child, from);
        File(child, to);
        return;
    }
    const uint32_t number = HandleNumber(child);
    ForEachCellOutside(was, now, [&](uint32_t cell) { filed_->cells.Remove(cell, number); });
    ForEachCellOutside(now, was, [&](uint32_t cell) { filed_->cells.Add(cell, number); });
}

void ChildIndex::Renumber(HWND child, int from, int to) {
    if (from == to || !filed_) return;
    filed_->ids.Remove(from, child);
    filed_->ids.Add(to, child);
}

HWND ChildIndex::TopWithId(int id) const { return filed_ ? filed_->ids.TopWithId(id) : nullptr; }
int ChildIndex::LowestFreeId(int from) const { return filed_ ? filed_->ids.LowestFreeId(from) : from; }

void ChildIndex::Near(const RECT& part, std::vector<HWND>& found) const {
    if (!filed_) return;
    if (found.capacity() == 0) found.reserve(kFoundAtOnce);
    uint32_t query = ++g_lastQuery;
    auto meet = [&](HWND child) {
        if (LookUp(child) == nullptr) return;
        uint32_t& mark = g_queryMarks[SlotOf(child)];
        if (mark == query) return;
        mark = query;
        found.push_back(child);
    };
    for (HWND child : filed_->wide) meet(child);
    if (IsRectEmpty(&part)) return;
    CellRange cells = CellsOf(part);
    if (filed_->cells.CheaperToScan(cells.Count())) {
        filed_->cells.Each([&](uint32_t cell, uint32_t child) {
            int x = CellX(cell), y = CellY(cell);
            if (x >= cells.left && x <= cells.right && y >= cells.top && y <= cells.bottom) meet(HandleFromNumber(child));
        });
        return;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x)
            filed_->cells.InCell(CellKey(x, y), [&](uint32_t child) { meet(HandleFromNumber(child)); });
}

}  // namespace qxwin
