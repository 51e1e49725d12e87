#include "platform/win32/child_index.h"

#include <algorithm>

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

ChildIndex::CellRange ChildIndex::CellsOf(const RECT& rect) {
    return CellRange{CellOf(rect.left), CellOf(rect.top), CellOf(rect.right - 1), CellOf(rect.bottom - 1)};
}

bool ChildIndex::Wide(const CellRange& cells) { return cells.Count() > kMostCells; }

void ChildIndex::File(HWND child, const RECT& rect) {
    if (IsRectEmpty(&rect)) return;
    CellRange cells = CellsOf(rect);
    if (Wide(cells)) {
        wide_.push_back(child);
        return;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x) cells_[Key(x, y)].push_back(child);
}

void ChildIndex::Unfile(HWND child, const RECT& rect) {
    if (IsRectEmpty(&rect)) return;
    CellRange cells = CellsOf(rect);
    if (Wide(cells)) {
        Drop(wide_, child);
        return;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x) {
            auto found = cells_.find(Key(x, y));
            if (found == cells_.end()) continue;
            Drop(found->second, child);
            if (found->second.empty()) cells_.erase(found);
        }
}

void ChildIndex::Add(HWND child, int id, const RECT& rect) {
    ids_.emplace(id, child);
    File(child, rect);
}

void ChildIndex::Remove(HWND child, int id, const RECT& rect) {
    auto [first, last] = ids_.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second == child) {
            ids_.erase(it);
            break;
        }
    Unfile(child, rect);
}

void ChildIndex::Move(HWND child, const RECT& from, const RECT& to) {
    bool same = IsRectEmpty(&from) == IsRectEmpty(&to) && (IsRectEmpty(&from) || CellsOf(from) == CellsOf(to));
    if (same) return;
    Unfile(child, from);
    File(child, to);
}

void ChildIndex::Renumber(HWND child, int from, int to) {
    if (from == to) return;
    Remove(child, from, RECT{});
    ids_.emplace(to, child);
}

HWND ChildIndex::TopWithId(int id) const {
    auto [first, last] = ids_.equal_range(id);
    if (first == last) return nullptr;
    HWND top = first->second;
    for (auto it = std::next(first); it != last; ++it)
        if (IsAbove(*LookUp(it->second), *LookUp(top))) top = it->second;
    return top;
}

std::vector<HWND> ChildIndex::Near(const RECT& part) const {
    std::vector<HWND> found(wide_);
    if (IsRectEmpty(&part)) return found;
    uint32_t query = ++g_lastQuery;
    auto meet = [&](HWND child) {
        Window* window = LookUp(child);
        if (window == nullptr || window->visitMark == query) return;
        window->visitMark = query;
        found.push_back(child);
    };
    CellRange cells = CellsOf(part);
    if (cells.Count() > static_cast<long long>(cells_.size())) {
        for (const auto& [key, filed] : cells_) {
            int x = static_cast<int>(key >> 32), y = static_cast<int>(static_cast<uint32_t>(key));
            if (x >= cells.left && x <= cells.right && y >= cells.top && y <= cells.bottom)
                for (HWND child : filed) meet(child);
        }
        return found;
    }
    for (int y = cells.top; y <= cells.bottom; ++y)
        for (int x = cells.left; x <= cells.right; ++x) {
            auto filed = cells_.find(Key(x, y));
            if (filed != cells_.end())
                for (HWND child : filed->second) meet(child);
        }
    return found;
}

}  // namespace qxwin
