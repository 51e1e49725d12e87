/*
 * Keeps a process-wide table of zeroed memory blocks, where a handle is the address of the block's
 * record. Calls that take a handle look it up in the table before touching the record, so a null
 * or freed one gets a plain answer instead of being followed.
 */
#include "platform/qxvm/shared_blocks.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct QXVM_SharedBlock {
    std::vector<unsigned char> data;
    // Only counted and reported: a free does not wait for it to reach 0.
    LONG locks = 0;
};

namespace {

// The live blocks by handle: a handle that is not here was never made or is freed.
std::unordered_map<QXVM_SharedBlock*, std::unique_ptr<QXVM_SharedBlock>>& LiveBlocks() {
    static std::unordered_map<QXVM_SharedBlock*, std::unique_ptr<QXVM_SharedBlock>> blocks;
    return blocks;
}

QXVM_SharedBlock* Live(QXVM_SHAREDBLOCK block) {
    return block != nullptr && LiveBlocks().count(block) != 0 ? block : nullptr;
}

}  // namespace

QXVM_SHAREDBLOCK QXVM_SharedBlockAlloc(SIZE_T size) {
    auto made = std::make_unique<QXVM_SharedBlock>();
    // A size of 0 still gets one byte, so the data has an address and a null from the lock means a
    // dead handle.
    made->data.assign(size > 0 ? size : 1, 0);
    QXVM_SharedBlock* handle = made.get();
    LiveBlocks().emplace(handle, std::move(made));
    return handle;
}

// Walks all blocks and compares start addresses; a pointer into the middle of a block finds
// nothing.
QXVM_SHAREDBLOCK QXVM_SharedBlockHandle(const void* data) {
    for (const auto& [handle, block] : LiveBlocks())
        if (block->data.data() == data) return handle;
    return nullptr;
}

void* QXVM_SharedBlockLock(QXVM_SHAREDBLOCK block) {
    QXVM_SharedBlock* live = Live(block);
    if (live == nullptr) return nullptr;
    ++live->locks;
    return live->data.data();
}

void QXVM_SharedBlockUnlock(QXVM_SHAREDBLOCK block) {
    QXVM_SharedBlock* live = Live(block);
    // A surplus unlock leaves the count at 0.
    if (live != nullptr && live->locks > 0) --live->locks;
}

void QXVM_SharedBlockFree(QXVM_SHAREDBLOCK block) {
    // Erasing destroys the record and its bytes, so pointers from earlier locks dangle.
    if (Live(block) != nullptr) LiveBlocks().erase(block);
}

namespace qxvm {
size_t LiveSharedBlockCount() { return LiveBlocks().size(); }
LONG SharedBlockLockCount(QXVM_SHAREDBLOCK block) {
    QXVM_SharedBlock* live = Live(block);
    return live != nullptr ? live->locks : -1;
}
}  // namespace qxvm
