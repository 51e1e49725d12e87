// qxvm::PointerSet: a set of non-null pointers in one open-addressed table (linear probing,
// deletion by shifting the following entries back), for the allocators' registries of live
// blocks: a look-up touches one or two cache lines and an entry costs a pointer's room, where
// a node-based set allocates a node per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qxvm {

class PointerSet {
public:
    // False when the pointer was there already.
    bool Insert(const void* pointer) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t slot = Find(pointer);
        if (slots_[slot] != nullptr) return false;
        slots_[slot] = pointer;
        ++count_;
        return true;
    }

    // False when the pointer was not there.
    bool Erase(const void* pointer) {
        if (count_ == 0) return false;
        size_t hole = Find(pointer);
        if (slots_[hole] == nullptr) return false;
        const size_t mask = slots_.size() - 1;
        // Moves back every later entry of the run that the hole would cut off from its home slot.
        for (size_t next = (hole + 1) & mask; slots_[next] != nullptr; next = (next + 1) & mask) {
            const size_t home = Home(slots_[next]);
            const bool reachable = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (reachable) continue;
            slots_[hole] = slots_[next];
            hole = next;
        }
        slots_[hole] = nullptr;
        --count_;
        return true;
    }

    bool Contains(const void* pointer) const { return count_ != 0 && slots_[Find(pointer)] != nullptr; }
    size_t Size() const { return count_; }

private:
    size_t Home(const void* pointer) const {
        const uint64_t key = reinterpret_cast<uintptr_t>(pointer) >> 4;  // blocks are 16-byte aligned
        return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // The pointer's slot, or the empty slot where it would go.
    size_t Find(const void* pointer) const {
        const size_t mask = slots_.size() - 1;
        size_t slot = Home(pointer);
        while (slots_[slot] != nullptr && slots_[slot] != pointer) slot = (slot + 1) & mask;
        return slot;
    }
    void Grow() {
        std::vector<const void*> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
        shift_ = 64;
        for (size_t size = slots_.size(); size > 1; size >>= 1) --shift_;
        for (const void* pointer : old)
            if (pointer != nullptr) slots_[Find(pointer)] = pointer;
    }

    std::vector<const void*> slots_;
    size_t count_ = 0;
    int shift_ = 64;
};

}  // namespace qxvm
