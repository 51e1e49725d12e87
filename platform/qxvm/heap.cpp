#include "platform/qxvm/heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/qxvm/memory.h"

namespace {

constexpr unsigned char kUnclearedByte = 0xCD;

// Which heap owns each live heap block, so that a block's heap and size are found from the
// block alone and a pointer of no heap is told apart: an open-addressed table of (block, heap)
// with linear probing, kept at most half full, so that filing a block allocates nothing.
class BlockOwnerTable {
public:
    QXVM_HEAP Find(const void* block) const {
        if (slots_.empty() || block == nullptr || block == Gone()) return nullptr;
        for (size_t at = Start(block);; at = (at + 1) & Mask()) {
            if (slots_[at].block == block) return slots_[at].heap;
            if (slots_[at].block == nullptr) return nullptr;
        }
    }
    void Set(const void* block, QXVM_HEAP heap) {
        if ((used_ + 1) * 2 > slots_.size()) Rehash();
        size_t gone = kNone;
        size_t at = Start(block);
        for (;; at = (at + 1) & Mask()) {
            if (slots_[at].block == block) {
                slots_[at].heap = heap;
                return;
            }
            if (slots_[at].block == Gone() && gone == kNone) gone = at;
            if (slots_[at].block == nullptr) break;
        }
        if (gone != kNone) {
            at = gone;
        } else {
            ++used_;
        }
        slots_[at] = {block, heap};
        ++live_;
    }
    void Erase(const void* block) {
        if (slots_.empty() || block == nullptr || block == Gone()) return;
        for (size_t at = Start(block);; at = (at + 1) & Mask()) {
            if (slots_[at].block == block) {
                slots_[at] = {Gone(), nullptr};
                --live_;
                return;
            }
            if (slots_[at].block == nullptr) return;
        }
    }

private:
    struct Slot {
        const void* block;
        QXVM_HEAP heap;
    };
    static const void* Gone() { return reinterpret_cast<const void*>(uintptr_t(1)); }  // an erased slot's mark
    static constexpr size_t kNone = ~size_t(0);

    size_t Mask() const { return slots_.size() - 1; }
    size_t Start(const void* block) const {
        return size_t((uintptr_t(block) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & Mask();
    }
    // Twice the live blocks' room (at least 1,024 slots), the erased slots dropped.
    void Rehash() {
        size_t capacity = 1024;
        while (capacity < live_ * 4) capacity *= 2;
        std::vector<Slot> old(capacity, Slot{nullptr, nullptr});
        old.swap(slots_);
        used_ = live_ = 0;
        for (const Slot& slot : old)
            if (slot.block != nullptr && slot.block != Gone()) Set(slot.block, slot.heap);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;  // slots live or erased
    size_t live_ = 0;
};

BlockOwnerTable& BlockOwners() {
    static auto* owners = new BlockOwnerTable;
    return *owners;
}

}  // namespace

// One heap: its blocks, each with its size and group in a header just before it, chained in a
// list the heap walks to free a group or everything; and its live groups.
struct QXVM_Heap {
    struct alignas(16) Header {
        SIZE_T size;
        QXVM_GROUP group;
        Header* previous;
        Header* next;
    };

    ~QXVM_Heap() {
        for (Header* header = first; header != nullptr;) {
            Header* next = header->next;
            Release(header);
            header = next;
        }
    }

    void* Allocate(SIZE_T size, QXVM_GROUP group) {
        if (group != 0 && groups.count(group) == 0) return nullptr;
        auto* header = qxvm::AllocationRefused() ? nullptr : static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (header == nullptr) return nullptr;
        header->size = size;
        header->group = group;
        std::memset(BlockOf(header), kUnclearedByte, size);
        Adopt(header);
        return BlockOf(header);
    }

    bool Free(void* block) {
        Header* header = Owned(block);
        if (header == nullptr) return false;
        Unlink(header);
        Release(header);
        return true;
    }

    void* Resize(void* block, SIZE_T size) {
        Header* header = Owned(block);
        if (header == nullptr) return nullptr;
        const SIZE_T oldSize = header->size;
        Unlink(header);
        BlockOwners().Erase(block);
        auto* grown = static_cast<Header*>(std::realloc(header, sizeof(Header) + size));
        if (grown == nullptr) {
            Adopt(header);
            return nullptr;
        }
        grown->size = size;
        if (size > oldSize) std::memset(static_cast<char*>(BlockOf(grown)) + oldSize, kUnclearedByte, size - oldSize);
        Adopt(grown);
        return BlockOf(grown);
    }

    QXVM_GROUP NewGroup() {
        groups.insert(++lastGroup);
        return lastGroup;
    }

    bool FreeGroup(QXVM_GROUP group) {
        if (groups.erase(group) == 0) return false;
        for (Header* header = first; header != nullptr;) {
            Header* next = header->next;
            if (header->group == group) {
                Unlink(header);
                Release(header);
            }
            header = next;
        }
        return true;
    }

    size_t Count(QXVM_GROUP group) const {
        if (group == 0) return blockCount;
        size_t count = 0;
        for (const Header* header = first; header != nullptr; header = header->next) count += header->group == group;
        return count;
    }

    // The header of a block of this heap; null for any other pointer.
    Header* Owned(const void* block) const { return BlockOwners().Find(block) == this ? HeaderOf(block) : nullptr; }
    static Header* HeaderOf(const void* block) {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(Header));
    }

    std::unordered_set<QXVM_GROUP> groups;
    QXVM_GROUP lastGroup = 0;

private:
    static void* BlockOf(Header* header) { return reinterpret_cast<char*>(header) + sizeof(Header); }
    void Adopt(Header* header) {
        header->previous = nullptr;
        header->next = first;
        if (first != nullptr) first->previous = header;
        first = header;
        ++blockCount;
        BlockOwners().Set(BlockOf(header), this);
    }
    void Unlink(Header* header) {
        (header->previous != nullptr ? header->previous->next : first) = header->next;
        if (header->next != nullptr) header->next->previous = header->previous;
        --blockCount;
    }
    static void Release(Header* header) {
        BlockOwners().Erase(BlockOf(header));
        std::free(header);
    }

    Header* first = nullptr;
    size_t blockCount = 0;
};

QXVM_HEAP QXVM_HeapCreate(void) { return new QXVM_Heap; }

void QXVM_HeapDestroy(QXVM_HEAP heap) { delete heap; }

void* QXVM_HeapAlloc(QXVM_HEAP heap, SIZE_T size, QXVM_GROUP group) {
    return heap == nullptr ? nullptr : heap->Allocate(size, group);
}

void QXVM_HeapFree(QXVM_HEAP heap, void* block) {
    if (block == nullptr) return;
    if (heap == nullptr || !heap->Free(block)) qxvm::ReportBadFree("QXVM_HeapFree", block);
}

char* QXVM_HeapStrDup(QXVM_HEAP heap, const char* text, QXVM_GROUP group) {
    if (text == nullptr) return nullptr;
    SIZE_T size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(heap, size, group));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

QXVM_GROUP QXVM_HeapNewGroup(QXVM_HEAP heap) { return heap == nullptr ? 0 : heap->NewGroup(); }

void QXVM_HeapFreeGroup(QXVM_HEAP heap, QXVM_GROUP group) {
    if (group == 0) return;
    if (heap == nullptr || !heap->FreeGroup(group))
        qxvm::ReportBadFree("QXVM_HeapFreeGroup", reinterpret_cast<const void*>(static_cast<UINT_PTR>(group)));
}

SIZE_T QXVM_HeapBlockSize(const void* block) {
    return BlockOwners().Find(block) != nullptr ? QXVM_Heap::HeaderOf(block)->size : 0;
}

namespace qxvm {
QXVM_HEAP HeapOf(const void* block) { return BlockOwners().Find(block); }
}  // namespace qxvm

void* QXVM_HeapRealloc(QXVM_HEAP heap, void* block, SIZE_T size) {
    if (block == nullptr) return QXVM_HeapAlloc(heap, size, 0);
    void* grown = heap == nullptr ? nullptr : heap->Resize(block, size);
    if (grown == nullptr && (heap == nullptr || heap->Owned(block) == nullptr))
        qxvm::ReportBadFree("QXVM_HeapRealloc", block);
    return grown;
}

namespace qxvm {
size_t HeapBlockCount(QXVM_HEAP heap, QXVM_GROUP group) { return heap == nullptr ? 0 : heap->Count(group); }
}  // namespace qxvm
