#include "painters/script/argument_blocks.h"

#include <cstring>

#include "painters/script/prototype_view.h"

namespace {

// A block for capacity records, cleared, with record 0 an empty integer argument by value.
ArgumentBlock* NewArgumentBlock(QXVM_HEAP heap, DWORD capacity) {
    auto* block = static_cast<ArgumentBlock*>(QXVM_HeapAlloc(heap, ArgumentBlockSize(capacity), 0));
    if (block == nullptr) return nullptr;
    std::memset(block, 0, ArgumentBlockSize(capacity));
    block->Reserved1 = capacity;
    std::strcpy(block->Entries()[0].TypeName, "integer");
    return block;
}

// A larger copy of the block: its head and records, with room for capacity records.
ArgumentBlock* GrownCopy(QXVM_HEAP heap, const ArgumentBlock* from, DWORD capacity) {
    ArgumentBlock* block = NewArgumentBlock(heap, capacity);
    if (block == nullptr) return nullptr;
    std::memcpy(block, from, ArgumentBlockSize(from->Reserved1));
    block->Reserved1 = capacity;
    return block;
}

}  // namespace

// Growing replaces both blocks by copies of the argument block with 6 more records: the
// committed block's former rows give way to the argument block's. A failed allocation keeps
// both blocks as they were.
BOOL CQXWS_PrototypeView::AllocArgumentBlocks(BOOL grow) {
    QXVM_HEAP heap = context->Heap;
    if (!grow) {
        FreeArgumentBlocks();
        argumentBlock = NewArgumentBlock(heap, kArgumentBlockStep);
        committedArgumentBlock = NewArgumentBlock(heap, kArgumentBlockStep);
        if (argumentBlock != nullptr && committedArgumentBlock != nullptr) return TRUE;
        FreeArgumentBlocks();
        return FALSE;
    }
    const DWORD capacity = argumentBlock->Reserved1 + kArgumentBlockStep;
    ArgumentBlock* rows = GrownCopy(heap, argumentBlock, capacity);
    ArgumentBlock* committed = rows != nullptr ? GrownCopy(heap, argumentBlock, capacity) : nullptr;
    if (committed == nullptr) {
        if (rows != nullptr) QXVM_HeapFree(heap, rows);
        return FALSE;
    }
    QXVM_HeapFree(heap, argumentBlock);
    QXVM_HeapFree(heap, committedArgumentBlock);
    argumentBlock = rows;
    committedArgumentBlock = committed;
    return TRUE;
}

void CQXWS_PrototypeView::FreeArgumentBlocks() {
    for (ArgumentBlock** block : {&argumentBlock, &committedArgumentBlock}) {
        if (*block != nullptr) QXVM_HeapFree(context->Heap, *block);
        *block = nullptr;
    }
}
