// The run-time library's heaps: blocks that a heap owns, optionally tagged with an allocation
// group so that a whole group can be freed at once (a painter's records, a report entry's
// texts). Blocks are not cleared: they start filled with 0xCD, so code that forgets to clear
// one shows it. A block of 4 GiB or more is refused (null). A block freed twice, freed on the
// wrong heap or never allocated is reported and ignored (qxvm::BadFreeCount).
#pragma once

#include "platform/win32/windows.h"

struct QXVM_Heap;  // owned by whoever created it (the host for the context heap)
typedef QXVM_Heap* QXVM_HEAP;
typedef DWORD QXVM_GROUP;  // 0: no group

extern "C" {
QXVM_HEAP QXVM_HeapCreate(void);
void QXVM_HeapDestroy(QXVM_HEAP heap);  // frees every block still in the heap

void* QXVM_HeapAlloc(QXVM_HEAP heap, SIZE_T size, QXVM_GROUP group);
void QXVM_HeapFree(QXVM_HEAP heap, void* block);
char* QXVM_HeapStrDup(QXVM_HEAP heap, const char* text, QXVM_GROUP group);  // null text: null

QXVM_GROUP QXVM_HeapNewGroup(QXVM_HEAP heap);
void QXVM_HeapFreeGroup(QXVM_HEAP heap, QXVM_GROUP group);  // every block of the group

SIZE_T QXVM_HeapBlockSize(const void* block);  // 0 for a block of no heap
// A block of the new size holding the old bytes, in the old block's group (a null block makes
// an ungrouped one); the old block is gone when a new one is answered. Null on failure, the old
// block then untouched.
void* QXVM_HeapRealloc(QXVM_HEAP heap, void* block, SIZE_T size);
}

namespace qxvm {
// Blocks in the heap, of one group or (group 0) of all groups (for leak checks).
size_t HeapBlockCount(QXVM_HEAP heap, QXVM_GROUP group = 0);
// The heap that holds the block, or null for a block of no heap (one of QXVM_New, or none).
QXVM_HEAP HeapOf(const void* block);
}  // namespace qxvm
