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

// One heap: its blocks with their sizes and groups, and its live groups.
struct QXVM_Heap {
    struct Block {
        SIZE_T size;
        QXVM_GROUP group;
    };

    ~QXVM_Heap() {
        for (auto& [block, info] : blocks) Release(block);
    }

    void* Allocate(SIZE_T size, QXVM_GROUP group) {
        if (group != 0 && groups.count(group) == 0) return nullptr;
        void* block = qxvm::AllocationRefused() ? nullptr : std::malloc(size == 0 ? 1 : size);
        if (block == nullptr) return nullptr;
        std::memset(block, kUnclearedByte, size);
        Adopt(block, size, group);
        return block;
    }

    bool Free(void* block) {
        auto found = blocks.find(block);
        if (found == blocks.end()) return false;
        blocks.erase(found);
        Release(block);
        return true;
    }

    void* Resize(void* block, SIZE_T size) {
        auto found = blocks.find(block);
        if (found == blocks.end()) return nullptr;
        Block info = found->second;
        void* grown = std::realloc(block, size == 0 ? 1 : size);
        if (grown == nullptr) return nullptr;
        BlockOwners().erase(block);
        blocks.erase(block);
        if (size > info.size) std::memset(static_cast<char*>(grown) + info.size, kUnclearedByte, size - info.size);
        Adopt(grown, size, info.group);
        return grown;
    }

    QXVM_GROUP NewGroup() {
        groups.insert(++lastGroup);
        return lastGroup;
    }

    bool FreeGroup(QXVM_GROUP group) {
        if (groups.erase(group) == 0) return false;
        for (auto it = blocks.begin(); it != blocks.end();) {
            if (it->second.group != group) {
                ++it;
                continue;
            }
            Release(it->first);
            it = blocks.erase(it);
        }
        return true;
    }

    size_t Count(QXVM_GROUP group) const {
        if (group == 0) return blocks.size();
        size_t count = 0;
        for (const auto& [block, info] : blocks) count += info.group == group;
        return count;
    }

    std::unordered_map<void*, Block> blocks;
    std::unordered_set<QXVM_GROUP> groups;
    QXVM_GROUP lastGroup = 0;

private:
    void Adopt(void* block, SIZE_T size, QXVM_GROUP group) {
        blocks[block] = {size, group};
        BlockOwners()[block] = this;
    }
    static void Release(void* block) {
        BlockOwners().erase(block);
        std::free(block);
    }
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
    return owner->second->blocks.at(const_cast<void*>(block)).size;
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
    if (grown == nullptr && (heap == nullptr || heap->blocks.count(block) == 0))
        qxvm::ReportBadFree("QXVM_HeapRealloc", block);
    return grown;
}

namespace qxvm {
size_t HeapBlockCount(QXVM_HEAP heap, QXVM_GROUP group) { return heap == nullptr ? 0 : heap->Count(group); }
}  // namespace qxvm
