// qxvm::PointerSet: a set of non-null pointers, for the allocators' registries of live blocks.
// Blocks come from malloc, 16-byte aligned, so a pointer is one bit of a bitmap over the 64 KiB
// page of address space it lies in: an entry costs a bit, a page in use about half a KiB,
// where a table of pointers costs a slot (and twice that while it grows) and a node-based set
// a node per entry. A page starts as a short list of the 16-bit places of its pointers and
// becomes a bitmap when the list is full: many pages of a process hold only a few of the
// blocks (the allocator's other blocks fill them), and a list of those costs a sixteenth of a
// bitmap. The page of the last call is kept at hand, as blocks made one after another lie near
// each other. The rare pointer that is not aligned goes to a plain set.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace qxvm {

class PointerSet {
public:
    PointerSet() = default;
    PointerSet(const PointerSet&) = delete;
    PointerSet& operator=(const PointerSet&) = delete;
    ~PointerSet() {
        for (auto& [number, page] : pages_) Free(page);
    }

    // False when the pointer was there already.
    bool Insert(const void* pointer) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!Aligned(address)) {
            if (!unaligned_.insert(pointer).second) return false;
            ++count_;
            return true;
        }
        Page* page = PageAt(address);
        const uint16_t place = Place(address);
        if (page->dense) {
            uint64_t& word = Bits(page)[place / 64];
            const uint64_t bit = uint64_t(1) << (place % 64);
            if (word & bit) return false;
            word |= bit;
        } else if (!InsertListed(page, place)) {
            return false;
        }
        ++page->count;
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
        const uint16_t place = Place(address);
        if (page->dense) {
            uint64_t& word = Bits(page)[place / 64];
            const uint64_t bit = uint64_t(1) << (place % 64);
            if (!(word & bit)) return false;
            word &= ~bit;
        } else if (!EraseListed(page, place)) {
            return false;
        }
        --count_;
        if (--page->count == 0) {
            pages_.erase(page->number);
            Free(page);
            last_ = nullptr;
        }
        return true;
    }

    bool Contains(const void* pointer) const {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!Aligned(address)) return unaligned_.count(pointer) == 1;
        const Page* page = FindPage(address);
        if (page == nullptr) return false;
        const uint16_t place = Place(address);
        if (page->dense) return (Bits(page)[place / 64] & (uint64_t(1) << (place % 64))) != 0;
        return LaneOf(page, place) != kListed;
    }
    size_t Size() const { return count_; }
    // Visits every pointer of the set, in no particular order; the visit must not change the set.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [pageNumber, page] : pages_) {
            const uintptr_t number = pageNumber;  // a copy: clang before 16 captures no structured binding
            auto visitPlace = [&visit, number](uintptr_t place) {
                visit(reinterpret_cast<const void*>((number << kPageShift) | (place << kGranuleShift)));
            };
            if (!page->dense) {
                for (uint32_t lane = 0; lane < page->count; ++lane) visitPlace(Lane(page, lane));
                continue;
            }
            for (size_t word = 0; word < kWords; ++word)
                for (uint64_t bits = Bits(page)[word]; bits != 0; bits &= bits - 1)
                    visitPlace(word * 64 + size_t(std::countr_zero(bits)));
        }
        for (const void* pointer : unaligned_) visit(pointer);
    }

private:
    static constexpr int kGranuleShift = 4;  // 16-byte blocks
    static constexpr int kPageShift = 16;    // 64 KiB of address space a page
    static constexpr size_t kWords = (size_t(1) << (kPageShift - kGranuleShift)) / 64;
    // A list page's places are 16-bit lanes of two words (a free lane holds kNoPlace), so that a
    // place is sought in both words at once.
    static constexpr uint32_t kListed = 8;  // places a page lists before it becomes a bitmap
    static constexpr uint16_t kNoPlace = 0xFFFF;
    static constexpr uint64_t kEveryLane = 0x0001000100010001;

    // A page's head; its places (a list page) or its bitmap (a dense page) follow it.
    struct Page {
        uintptr_t number;  // address >> kPageShift
        uint32_t count;    // pointers in the page
        bool dense;
    };
    static constexpr size_t kListBytes = sizeof(Page) + 2 * sizeof(uint64_t);
    static constexpr size_t kDenseBytes = sizeof(Page) + kWords * sizeof(uint64_t);

    static uint64_t* Lanes(Page* page) { return reinterpret_cast<uint64_t*>(page + 1); }
    static const uint64_t* Lanes(const Page* page) { return reinterpret_cast<const uint64_t*>(page + 1); }
    static uint16_t Lane(const Page* page, uint32_t lane) { return uint16_t(Lanes(page)[lane / 4] >> (lane % 4 * 16)); }
    static void SetLane(Page* page, uint32_t lane, uint16_t place) {
        uint64_t& word = Lanes(page)[lane / 4];
        const int shift = int(lane % 4 * 16);
        word = (word & ~(uint64_t(kNoPlace) << shift)) | (uint64_t(place) << shift);
    }
    // The lane that holds the place, or kListed: a lane equal to the place is a zero lane of the
    // word xor the place in every lane (the lowest lane flagged is always a true one, and a
    // place is in one lane at most).
    static uint32_t LaneOf(const Page* page, uint16_t place) {
        for (uint32_t word = 0; word < 2; ++word) {
            const uint64_t differences = Lanes(page)[word] ^ (place * kEveryLane);
            const uint64_t zeroLanes = (differences - kEveryLane) & ~differences & (kEveryLane << 15);
            if (zeroLanes != 0) return word * 4 + uint32_t(std::countr_zero(zeroLanes)) / 16;
        }
        return kListed;
    }
    static uint64_t* Bits(Page* page) { return reinterpret_cast<uint64_t*>(page + 1); }
    static const uint64_t* Bits(const Page* page) { return reinterpret_cast<const uint64_t*>(page + 1); }
    static void Free(Page* page) { ::operator delete(page); }

    static bool Aligned(uintptr_t address) { return (address & ((uintptr_t(1) << kGranuleShift) - 1)) == 0; }
    static uint16_t Place(uintptr_t address) {
        return uint16_t((address & ((uintptr_t(1) << kPageShift) - 1)) >> kGranuleShift);
    }

    Page* FindPage(uintptr_t address) const {
        const uintptr_t number = address >> kPageShift;
        if (last_ != nullptr && last_->number == number) return last_;
        auto found = pages_.find(number);
        if (found == pages_.end()) return nullptr;
        return last_ = found->second;
    }
    Page* PageAt(uintptr_t address) {
        if (Page* page = FindPage(address)) return page;
        auto* made = static_cast<Page*>(::operator new(kListBytes));
        *made = Page{address >> kPageShift, 0, false};
        Lanes(made)[0] = Lanes(made)[1] = ~uint64_t(0);
        pages_.emplace(made->number, made);
        return last_ = made;
    }
    // A list page's insert and erase (the page's count is the caller's); false when the place
    // was there already, or was not there. Kept out of line: most calls meet a bitmap page.
    [[gnu::noinline]] bool InsertListed(Page*& page, uint16_t place) {
        if (LaneOf(page, place) != kListed) return false;
        if (page->count < kListed) {
            SetLane(page, page->count, place);
            return true;
        }
        page = MakeDense(page);
        Bits(page)[place / 64] |= uint64_t(1) << (place % 64);
        return true;
    }
    [[gnu::noinline]] static bool EraseListed(Page* page, uint16_t place) {
        const uint32_t lane = LaneOf(page, place);
        if (lane == kListed) return false;
        SetLane(page, lane, Lane(page, page->count - 1));
        SetLane(page, page->count - 1, kNoPlace);
        return true;
    }
    // The list page as a bitmap page holding the same places; the list page is gone.
    Page* MakeDense(Page* list) {
        auto* dense = static_cast<Page*>(::operator new(kDenseBytes));
        *dense = Page{list->number, list->count, true};
        std::fill(Bits(dense), Bits(dense) + kWords, uint64_t(0));
        for (uint32_t lane = 0; lane < list->count; ++lane) {
            const uint16_t place = Lane(list, lane);
            Bits(dense)[place / 64] |= uint64_t(1) << (place % 64);
        }
        pages_[dense->number] = dense;
        Free(list);
        return last_ = dense;
    }

    std::unordered_map<uintptr_t, Page*> pages_;  // by page number; none without a pointer; owned
    mutable Page* last_ = nullptr;
    std::unordered_set<const void*> unaligned_;
    size_t count_ = 0;
};

}  // namespace qxvm
