// The prototype pane's two argument blocks (the rows as last read, and as last applied): blocks
// of the ArgumentBlock layout on the context heap whose first word is their capacity, with room
// for capacity + 1 records; the capacity starts at 6 and grows by 6.
#pragma once

#include "framework/language/argument_block.h"
#include "platform/qxvm/heap.h"

inline constexpr DWORD kArgumentBlockStep = 6;

// The capacity a block keeps in its first word.
inline DWORD ArgumentBlockCapacity(const ArgumentBlock* block) { return block != nullptr ? block->Reserved1 : 0; }
inline SIZE_T ArgumentBlockSize(DWORD capacity) {
    return sizeof(ArgumentBlock) + (SIZE_T(capacity) + 1) * sizeof(ArgumentDisplayEntry);
}
