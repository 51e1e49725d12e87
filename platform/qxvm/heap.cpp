#include "platform/qxvm/heap.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/qxvm/memory.h"

namespace {

constexpr unsigned char kUnclearedByte = 0xCD;

// Which heap owns each live heap block, so that a block's size is found from the block alone.
std::unordered_map<const void*, QXVM_HEAP>& BlockOwners() {
    static auto* owners = new std::unordered_map<const void*, QXVM_HEAP>;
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
        BlockOwners().erase(block);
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
    Header* Owned(const void* block) const {
        auto owner = BlockOwners().find(block);
        return owner != BlockOwners().end() && owner->second == this ? HeaderOf(block) : nullptr;
    }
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
        BlockOwners()[BlockOf(header)] = this;
    }
    void Unlink(Header* header) {
        (header->previous != nullptr ? header->previous->next : first) = header->next;
        if (header->next != nullptr) header->next->previous = header->previous;
        --blockCount;
    }
    static void Release(Header* header) {
        BlockOwners().erase(BlockOf(header));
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
    auto owner = BlockOwners().find(block);
    if (owner == BlockOwners().end()) return 0;
    return QXVM_Heap::HeaderOf(block)->size;
}

namespace qxvm {
QXVM_HEAP HeapOf(const void* block) {
    auto owner = BlockOwners().find(block);
    return owner == BlockOwners().end() ? nullptr : owner->second;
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
