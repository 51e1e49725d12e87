// The run-time library's heaps: the context heap that the host gives every painter, on which
// painters keep their data, copies and the blocks they hand to one another. A block is freed
// through the heap it came from; destroying a heap frees what is left on it.
#pragma once

#include "platform/win32/windows.h"

struct QXVM_HeapData;
typedef QXVM_HeapData* QXVM_HEAP;

extern "C" {
QXVM_HEAP QXVM_HeapCreate(void);
void QXVM_HeapDestroy(QXVM_HEAP heap);
// A block of size bytes, not cleared, or null. Allocation groups come with the full heap
// (freeing a whole group); until then the group is accepted and not recorded.
void* QXVM_HeapAlloc(QXVM_HEAP heap, size_t size, DWORD group);
// Frees a block of this heap; a null block, or one that the heap did not give, is left alone.
void QXVM_HeapFree(QXVM_HEAP heap, void* block);
char* QXVM_HeapStrDup(QXVM_HEAP heap, const char* text, DWORD group);
}

namespace qxvm {
size_t HeapBlockCount(QXVM_HEAP heap);  // blocks allocated and not yet freed (for leak checks)
}
