#include "platform/qxvm/heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/qxvm/memory.h"
#include "platform/qxvm/pointer_set.h"

namespace {

constexpr unsigned char kUnclearedByte = 0xCD;

// The live blocks of every heap, so that a pointer of no heap is told apart before its header
// is read (the header names the block's heap, size and group). Never destroyed, so blocks freed
// during process exit still find it.
qxvm::PointerSet& LiveBlocks() {
    static auto* live = new qxvm::PointerSet;
    return *live;
}

}  // namespace

// One heap: its blocks, each with its heap, size and group in a header just before it, and its
// live groups. The heap keeps no list of its blocks: freeing a group or everything walks the
// live blocks for those it owns, which saves two links in every block.
struct QXVM_Heap {
    struct alignas(16) Header {
        QXVM_Heap* heap;
        uint32_t size;
        QXVM_GROUP group;
    };
    static_assert(sizeof(Header) == 16);
    static constexpr SIZE_T kLargestBlock = UINT32_MAX;  // larger ones are refused

    ~QXVM_Heap() {
        ForEachBlock([this](Header* header) { Release(header); });
    }

    void* Allocate(SIZE_T size, QXVM_GROUP group) {
        if (size > kLargestBlock || (group != 0 && groups.count(group) == 0)) return nullptr;
        auto* header = qxvm::AllocationRefused() ? nullptr : static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (header == nullptr) return nullptr;
        header->heap = this;
        header->size = uint32_t(size);
        header->group = group;
        std::memset(BlockOf(header), kUnclearedByte, size);
        Adopt(header);
        return BlockOf(header);
    }

    bool Free(void* block) {
        Header* header = Owned(block);
        if (header == nullptr) return false;
        Release(header);
        return true;
    }

    void* Resize(void* block, SIZE_T size) {
        Header* header = Owned(block);
        if (header == nullptr || size > kLargestBlock) return nullptr;
        const SIZE_T oldSize = header->size;
        LiveBlocks().Erase(block);
        --blockCount;
        auto* grown = static_cast<Header*>(std::realloc(header, sizeof(Header) + size));
        if (grown == nullptr) {
            Adopt(header);
            return nullptr;
        }
        grown->size = uint32_t(size);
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
        ForEachBlock([this, group](Header* header) {
            if (header->group == group) Release(header);
        });
        return true;
    }

    size_t Count(QXVM_GROUP group) const {
        if (group == 0) return blockCount;
        size_t count = 0;
        ForEachBlock([&count, group](const Header* header) { count += header->group == group; });
        return count;
    }

    // The header of a block of this heap; null for any other pointer.
    Header* Owned(const void* block) const { return HeapOf(block) == this ? HeaderOf(block) : nullptr; }
    // The heap of a live block of any heap; null for any other pointer.
    static QXVM_Heap* HeapOf(const void* block) {
        return LiveBlocks().Contains(block) ? HeaderOf(block)->heap : nullptr;
    }
    static Header* HeaderOf(const void* block) {
        return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(Header));
    }

    std::unordered_set<QXVM_GROUP> groups;
    QXVM_GROUP lastGroup = 0;

private:
    static void* BlockOf(Header* header) { return reinterpret_cast<char*>(header) + sizeof(Header); }
    // Visits the heap's live blocks; the visit may free the block it is given.
    template <typename Visit>
    void ForEachBlock(Visit visit) const {
        std::vector<Header*> own;
        own.reserve(blockCount);
        LiveBlocks().ForEach([this, &own](const void* block) {
            if (HeaderOf(block)->heap == this) own.push_back(HeaderOf(block));
        });
        for (Header* header : own) visit(header);
    }
    void Adopt(Header* header) {
        ++blockCount;
        LiveBlocks().Insert(BlockOf(header));
    }
    void Release(Header* header) {
        --blockCount;
        LiveBlocks().Erase(BlockOf(header));
        std::free(header);
    }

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
    return QXVM_Heap::HeapOf(block) != nullptr ? QXVM_Heap::HeaderOf(block)->size : 0;
}

namespace qxvm {
QXVM_HEAP HeapOf(const void* block) { return QXVM_Heap::HeapOf(block); }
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
