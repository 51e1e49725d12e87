#include "platform/win32/child_id_table.h"

#include <algorithm>

#include "platform/win32/linear_probing.h"
#include "platform/win32/window_table.h"

namespace qxwin {

namespace {

constexpr unsigned kFirstSizeBits = 3;
// Ids are placed in runs of 2^kRunBits: the low bits of an id pick its entry within the run, and a
// Fibonacci hash of the rest picks the run, so ids in sequence share cache lines while ids that
// differ in their high bits only still spread over the table.
constexpr unsigned kRunBits = 5;
constexpr uint32_t kFibonacci = 0x9E3779B9u;


}  // namespace

size_t ChildIdTable::HomeOf(int id) const {
    unsigned runBits = std::min(kRunBits, sizeBits_ / 2);
    uint32_t value = static_cast<uint32_t>(id);
    uint32_t run = (value >> runBits) * kFibonacci >> (32 - (sizeBits_ - runBits));
    return (size_t(run) << runBits) | (value & ((1u << runBits) - 1));
}

size_t ChildIdTable::Probe(int id) const {
    size_t mask = entries_.size() - 1;
    size_t at = HomeOf(id);
    while (entries_[at].child != 0 && entries_[at].id != id) at = (at + 1) & mask;
    return at;
}

void ChildIdTable::Grow() {
    auto old = std::move(entries_);
    sizeBits_ = old.empty() ? kFirstSizeBits : sizeBits_ + 1;
    entries_.assign(size_t(1) << sizeBits_, Entry{});
    for (const Entry& entry : old)
        if (entry.child != 0) entries_[Probe(entry.id)] = entry;
}

void ChildIdTable::Add(int id, HWND child) {
    if (search_.made && id == search_.reached) ++search_.reached;
    if ((used_ + 1) * 2 > entries_.size()) Grow();
    Entry& entry = entries_[Probe(id)];
    if (entry.child != 0 && mayHoldDead_ && LookUp(HandleFromNumber(entry.child)) == nullptr) {
        entry.child = HandleNumber(child);  // a left child's entry goes to the new one
        return;
    }
    if (entry.child != 0) {
        sharing_.emplace(id, HandleNumber(child));
        return;
    }
    entry = Entry{id, HandleNumber(child)};
    ++used_;
}

void ChildIdTable::Erase(size_t at) {
    EraseLinearProbed(entries_, at, [](const Entry& entry) { return entry.child == 0; },
                      [this](const Entry& entry) { return HomeOf(entry.id); });
    --used_;
}

void ChildIdTable::Remove(int id, HWND child) {
    Freed(id);
    if (entries_.empty()) return;
    uint32_t number = HandleNumber(child);
    auto [first, last] = sharing_.equal_range(id);
    size_t at = Probe(id);
    if (entries_[at].child == number) {
        if (first == last) return Erase(at);
        entries_[at].child = first->second;  // a child of the same id takes the entry
        sharing_.erase(first);
        return;
    }
    for (auto it = first; it != last; ++it)
        if (it->second == number) return void(sharing_.erase(it));
}

void ChildIdTable::Leave(int id, HWND child) {
    Freed(id);
    mayHoldDead_ = true;
    if (!sharing_.empty()) Remove(id, child);  // the entry may have to go to a child that shares its id
}

void ChildIdTable::Freed(int id) {
    if (search_.made && id >= search_.from && id < search_.reached) search_.reached = id;
}

// A search from within the ids the last one passed goes on from where that one ended and keeps
// its start; one from below them jumps over them when it reaches them. So the ids taken one
// after another as windows are made in a run (each search starting after the id just given, or
// from the first) stay passed.
int ChildIdTable::LowestFreeId(int from) const {
    const bool within = search_.made && from >= search_.from && from <= search_.reached;
    int id = within ? search_.reached : from;
    while (TopWithId(id) != nullptr)
        if (++id == search_.from && search_.made) id = std::max(id, search_.reached);
    search_ = Search{true, within ? search_.from : from, id};
    return id;
}

HWND ChildIdTable::TopWithId(int id) const {
    if (entries_.empty()) return nullptr;
    const Entry& entry = entries_[Probe(id)];
    if (entry.child == 0) return nullptr;
    HWND top = HandleFromNumber(entry.child);
    if (mayHoldDead_ && LookUp(top) == nullptr) return nullptr;  // a left child shares its id with none
    if (sharing_.empty()) return top;
    auto [first, last] = sharing_.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (IsAbove(*LookUp(HandleFromNumber(it->second)), *LookUp(top))) top = HandleFromNumber(it->second);
    return top;
}

}  // namespace qxwin
