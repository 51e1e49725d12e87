// qxvm::PointerSet: a set of non-null pointers, for the allocators' registries of live blocks.
// Blocks come from malloc, 16-byte aligned, so a pointer is one bit of a bitmap over the 64 KiB
// page of address space it lies in: an entry costs a bit, a page in use about half a KiB,
// where a table of pointers costs a slot (and twice that while it grows) and a node-based set
// a node per entry. The page of the last call is kept at hand, as blocks made one after
// another lie near each other. The rare pointer that is not aligned goes to a plain set.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace qxvm {

class PointerSet {
public:
    // False when the pointer was there already.
    bool Insert(const void* pointer) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!Aligned(address)) {
            if (!unaligned_.insert(pointer).second) return false;
            ++count_;
            return true;
        }
        Page& page = PageAt(address);
        uint64_t& word = page.bits[WordOf(address)];
        const uint64_t bit = BitOf(address);
        if (word & bit) return false;
        word |= bit;
        ++page.count;
        ++count_;
        return true;
    }

    // False when the pointer was not there.
    bool Erase(const void* pointer) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!Aligned(address)) {
            if (unaligned_.erase(pointer) == 0) return false;
            --count_;
            return true;
        }
        Page* page = FindPage(address);
        if (page == nullptr) return false;
        uint64_t& word = page->bits[WordOf(address)];
        const uint64_t bit = BitOf(address);
        if (!(word & bit)) return false;
        word &= ~bit;
        --count_;
        if (--page->count == 0) {
            pages_.erase(address >> kPageShift);
            last_ = nullptr;
        }
        return true;
    }

    bool Contains(const void* pointer) const {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!Aligned(address)) return unaligned_.count(pointer) == 1;
        const Page* page = FindPage(address);
        return page != nullptr && (page->bits[WordOf(address)] & BitOf(address)) != 0;
    }
    size_t Size() const { return count_; }
    // Visits every pointer of the set, in no particular order; the visit must not change the set.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [number, page] : pages_)
            for (size_t word = 0; word < kWords; ++word)
                for (uint64_t bits = page->bits[word]; bits != 0; bits &= bits - 1) {
                    const uintptr_t granule = word * 64 + size_t(std::countr_zero(bits));
                    visit(reinterpret_cast<const void*>((number << kPageShift) | (granule << kGranuleShift)));
                }
        for (const void* pointer : unaligned_) visit(pointer);
    }

private:
    static constexpr int kGranuleShift = 4;  // 16-byte blocks
    static constexpr int kPageShift = 16;    // 64 KiB of address space a page
    static constexpr size_t kWords = (size_t(1) << (kPageShift - kGranuleShift)) / 64;

    struct Page {
        uintptr_t number = 0;  // address >> kPageShift
        uint64_t bits[kWords] = {};
        size_t count = 0;      // bits set
    };

    static bool Aligned(uintptr_t address) { return (address & ((uintptr_t(1) << kGranuleShift) - 1)) == 0; }
    static size_t Granule(uintptr_t address) {
        return (address & ((uintptr_t(1) << kPageShift) - 1)) >> kGranuleShift;
    }
    static size_t WordOf(uintptr_t address) { return Granule(address) / 64; }
    static uint64_t BitOf(uintptr_t address) { return uint64_t(1) << (Granule(address) % 64); }

    Page* FindPage(uintptr_t address) const {
        const uintptr_t number = address >> kPageShift;
        if (last_ != nullptr && last_->number == number) return last_;
        auto found = pages_.find(number);
        if (found == pages_.end()) return nullptr;
        return last_ = found->second.get();
    }
    Page& PageAt(uintptr_t address) {
        if (Page* page = FindPage(address)) return *page;
        auto& made = pages_[address >> kPageShift];
        made = std::make_unique<Page>();
        made->number = address >> kPageShift;
        return *(last_ = made.get());
    }

    std::unordered_map<uintptr_t, std::unique_ptr<Page>> pages_;  // by page number; none without a bit set
    mutable Page* last_ = nullptr;
    std::unordered_set<const void*> unaligned_;
    size_t count_ = 0;
};

}  // namespace qxvm
