#include "platform/qxvm/memory.h"

#include <cstdlib>

namespace {
size_t g_liveBlocks = 0;
}

namespace qxvm {
size_t LiveBlockCount() { return g_liveBlocks; }
}  // namespace qxvm

void* QXVM_New(size_t bytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block != nullptr) ++g_liveBlocks;
    return block;
}

void QXVM_Delete(void* block) {
    if (block == nullptr) return;
    --g_liveBlocks;
    std::free(block);
}
