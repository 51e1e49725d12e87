#include "platform/qxvm/heap.h"

#include "platform/qxvm/memory.h"

#include <cstring>
#include <new>
#include <unordered_set>

struct QXVM_HeapData {
    std::unordered_set<void*> blocks;
};

QXVM_HEAP QXVM_HeapCreate(void) { return new (std::nothrow) QXVM_HeapData; }

void QXVM_HeapDestroy(QXVM_HEAP heap) {
    if (heap == nullptr) return;
    for (void* block : heap->blocks) QXVM_Delete(block);
    delete heap;
}

void* QXVM_HeapAlloc(QXVM_HEAP heap, size_t size, DWORD) {
    if (heap == nullptr) return nullptr;
    void* block = QXVM_New(size);
    if (block != nullptr) heap->blocks.insert(block);
    return block;
}

void QXVM_HeapFree(QXVM_HEAP heap, void* block) {
    if (heap == nullptr || heap->blocks.erase(block) == 0) return;
    QXVM_Delete(block);
}

char* QXVM_HeapStrDup(QXVM_HEAP heap, const char* text, DWORD group) {
    if (text == nullptr) return nullptr;
    size_t bytes = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(heap, bytes, group));
    if (copy != nullptr) std::memcpy(copy, text, bytes);
    return copy;
}

namespace qxvm {
size_t HeapBlockCount(QXVM_HEAP heap) { return heap == nullptr ? 0 : heap->blocks.size(); }
}  // namespace qxvm
