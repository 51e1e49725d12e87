/*
 * Sizes and allocates the single block behind a ResultBlock; each text counts its terminator, so
 * "ab" and "" need 4 bytes.
 */
#include "platform/qxvm/result_block.h"

#include "platform/qxvm/memory.h"

#include <cstring>

namespace qxvm {

size_t TextBytes(const std::vector<std::string>& texts) {
    size_t bytes = 0;
    for (const auto& text : texts) bytes += text.size() + 1;
    return bytes;
}

void* AllocateResult(size_t bytes, size_t clearedBytes) {
    void* block = QXVM_New(bytes);
    if (block != nullptr) std::memset(block, 0, clearedBytes);
    return block;
}

}  // namespace qxvm
