#include "platform/win32/child_index.h"

#include <algorithm>
#include <unordered_map>

#include "platform/win32/child_id_table.h"
#include "platform/win32/window_table.h"

namespace qxwin {

namespace {

constexpr int kCellShift = 6;            // cells of 64 by 64 pixels
constexpr long long kMostCells = 16;     // a child touching more cells is a wide one

int CellOf(LONG coordinate) { return static_cast<int>(coordinate >> kCellShift); }  // rounds down

void Drop(std::vector<HWND>& list, HWND child) {
    auto at = std::find(list.begin(), list.end(), child);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

// Each query marks what it met, so a child filed under several cells is answered once.
uint32_t g_lastQuery = 0;

}  // namespace

struct ChildIndex::Filed {
    ChildIdTable ids;
    std::unordered_map<int64_t, std::vector<HWND>> cells;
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

void ChildIndex::File(HWND child, const RECT& rect) {
    if (IsRectEmpty(&rect)) return;
    CellRange cells = CellsOf(rect);
    if (Wide(cells)) {
        filed_->wide.push_back(child);
        return;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x) filed_->cells[Key(x, y)].push_back(child);
}

void ChildIndex::Unfile(HWND child, const RECT& rect) {
    if (IsRectEmpty(&rect)) return;
    CellRange cells = CellsOf(rect);
    if (Wide(cells)) {
        Drop(filed_->wide, child);
        return;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x) {
            auto found = filed_->cells.find(Key(x, y));
            if (found == filed_->cells.end()) continue;
            Drop(found->second, child);
            if (found->second.empty()) filed_->cells.erase(found);
        }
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

void ChildIndex::Move(HWND child, const RECT& from, const RECT& to) {
    bool same = IsRectEmpty(&from) == IsRectEmpty(&to) && (IsRectEmpty(&from) || CellsOf(from) == CellsOf(to));
    if (same || !filed_) return;
    Unfile(child, from);
    File(child, to);
}

void ChildIndex::Renumber(HWND child, int from, int to) {
    if (from == to || !filed_) return;
    filed_->ids.Remove(from, child);
    filed_->ids.Add(to, child);
}

HWND ChildIndex::TopWithId(int id) const { return filed_ ? filed_->ids.TopWithId(id) : nullptr; }

std::vector<HWND> ChildIndex::Near(const RECT& part) const {
    if (!filed_) return {};
    std::vector<HWND> found;
    uint32_t query = ++g_lastQuery;
    auto meet = [&](HWND child) {
        Window* window = LookUp(child);
        if (window == nullptr || window->visitMark == query) return;
        window->visitMark = query;
        found.push_back(child);
    };
    for (HWND child : filed_->wide) meet(child);
    if (IsRectEmpty(&part)) return found;
    const auto& cellMap = filed_->cells;
    CellRange cells = CellsOf(part);
    if (cells.Count() > static_cast<long long>(cellMap.size())) {
        for (const auto& [key, filed] : cellMap) {
            int x = static_cast<int>(key >> 32), y = static_cast<int>(static_cast<uint32_t>(key));
            if (x >= cells.left && x <= cells.right && y >= cells.top && y <= cells.bottom)
                for (HWND child : filed) meet(child);
        }
        return found;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x) {
            auto filed = cellMap.find(Key(x, y));
            if (filed != cellMap.end())
                for (HWND child : filed->second) meet(child);
        }
    return found;
}

}  // namespace qxwin
