/*
 * Wraps malloc and free with a set of live block addresses: QXVM_New enters what it hands out, and
 * QXVM_Delete frees only what it could take out of that set.
 */
#include "platform/qxvm/memory.h"

#include <cstdio>
#include <cstdlib>

#include "platform/qxvm/pointer_set.h"

namespace {

// The live blocks of QXVM_New. Never destroyed, so blocks freed during process exit still
// find it.
struct BlockRegistry {
    qxvm::PointerSet live;
    size_t badFrees = 0;
};

BlockRegistry& Registry() {
    static BlockRegistry* registry = new BlockRegistry;
    return *registry;
}

}  // namespace

namespace qxvm {

size_t LiveBlockCount() { return Registry().live.Size(); }
size_t BadFreeCount() { return Registry().badFrees; }

void FailAllocationAt(size_t nth) { allocationsUntilFailure = nth; }
size_t AllocationsBeforeFailure() { return allocationsUntilFailure; }

void ReportBadFree(const char* operation, const void* block) {
    ++Registry().badFrees;
    std::fprintf(stderr, "qxvm: %s(%p): not a live block (freed twice or never allocated); ignored\n",
                 operation, block);
}

}  // namespace qxvm

void* QXVM_New(size_t bytes) {
    if (qxvm::AllocationRefused()) return nullptr;
    // malloc may answer null for 0 bytes, which a caller would take for a failure, so one byte is
    // asked for instead.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block != nullptr) Registry().live.Insert(block);
    return block;
}

void QXVM_Delete(void* block) {
    if (block == nullptr) return;
    // The address leaves the set before malloc gets the block back and may hand the same address
    // out again.
    if (!Registry().live.Erase(block)) {
        qxvm::ReportBadFree("QXVM_Delete", block);
        return;
    }
    std::free(block);
}
