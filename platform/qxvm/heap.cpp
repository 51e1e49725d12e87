#include "platform/qxvm/heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/qxvm/memory.h"

namespace {

constexpr unsigned char kUnclearedByte = 0xCD;

// The live blocks of one heap, so that a pointer the heap never gave (or already took back) is
// told apart without reading memory before it: an open-addressed table of the blocks' addresses,
// probed linearly, kept between a quarter and three quarters full. A block costs a slot or two of
// eight bytes instead of a node of its own.
class BlockSet {
public:
    bool Contains(const void* block) const {
        if (block == nullptr || slots_.empty()) return false;
        for (size_t i = Home(block);; i = Next(i)) {
            if (slots_[i] == block) return true;
            if (slots_[i] == nullptr) return false;
        }
    }
    // The block must not be in the set yet.
    void Insert(const void* block) {
        if ((count_ + 1) * 4 > slots_.size() * 3) Rehash(std::max<size_t>(kFewestSlots, slots_.size() * 2));
        Place(block);
        ++count_;
    }
    void Erase(const void* block) {
        if (!Contains(block)) return;
        size_t hole = Home(block);
        while (slots_[hole] != block) hole = Next(hole);
        // Each later block of the run moves into the hole when the hole lies between its home
        // slot and where it is, so that every block stays reachable from its home.
        for (size_t i = Next(hole); slots_[i] != nullptr; i = Next(i)) {
            if (((i - Home(slots_[i])) & Mask()) >= ((i - hole) & Mask())) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = nullptr;
        --count_;
        if (slots_.size() > kFewestSlots && count_ * 4 < slots_.size()) Rehash(slots_.size() / 2);
    }

private:
    static constexpr size_t kFewestSlots = 16;

    size_t Mask() const { return slots_.size() - 1; }
    size_t Next(size_t i) const { return (i + 1) & Mask(); }
    // Blocks are 16-byte aligned: the low bits say nothing, the multiplication spreads the rest.
    size_t Home(const void* block) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15ull) & Mask();
    }
    void Place(const void* block) {
        size_t i = Home(block);
        while (slots_[i] != nullptr) i = Next(i);
        slots_[i] = block;
    }
    void Rehash(size_t size) {
        std::vector<const void*> old(size, nullptr);
        old.swap(slots_);
        for (const void* block : old)
            if (block != nullptr) Place(block);
    }

    std::vector<const void*> slots_;  // a power of two of them, or none; null: free
    size_t count_ = 0;
};

// The live heaps, so that the heap of a block is found from the block alone.
std::vector<QXVM_HEAP>& LiveHeaps() {
    static auto* heaps = new std::vector<QXVM_HEAP>;
    return *heaps;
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

    QXVM_Heap() { LiveHeaps().push_back(this); }
    ~QXVM_Heap() {
        std::erase(LiveHeaps(), this);
        for (Header* header = first; header != nullptr;) {
            Header* next = header->next;
            std::free(header);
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
        blocks.Erase(block);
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
    Header* Owned(const void* block) const { return blocks.Contains(block) ? HeaderOf(block) : nullptr; }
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
        blocks.Insert(BlockOf(header));
    }
    void Unlink(Header* header) {
        (header->previous != nullptr ? header->previous->next : first) = header->next;
        if (header->next != nullptr) header->next->previous = header->previous;
        --blockCount;
    }
    void Release(Header* header) {
        blocks.Erase(BlockOf(header));
        std::free(header);
    }

    Header* first = nullptr;
    size_t blockCount = 0;
    BlockSet blocks;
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
    QXVM_HEAP heap = qxvm::HeapOf(block);
    return heap == nullptr ? 0 : heap->HeaderOf(block)->size;
}

namespace qxvm {
QXVM_HEAP HeapOf(const void* block) {
    for (QXVM_HEAP heap : LiveHeaps())
        if (heap->Owned(block) != nullptr) return heap;
    return nullptr;
}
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
