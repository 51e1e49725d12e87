// The run-time library's object allocator: every object of the system is made with QXVM_New
// and freed with QXVM_Delete. Every live block is registered, so a double free or a pointer
// that did not come from QXVM_New is caught, reported and ignored instead of corrupting memory.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
void* QXVM_New(size_t bytes);
void QXVM_Delete(void* block);
}

namespace qxvm {
size_t LiveBlockCount();  // blocks made by QXVM_New and not yet deleted (for leak checks)
// Frees of blocks that were not live (double frees, foreign pointers), by QXVM_Delete and by
// the heaps, since the start of the run.
size_t BadFreeCount();
// Counts one bad free and reports it on the standard error stream.
void ReportBadFree(const char* operation, const void* block);
// Makes the nth allocation from now (1: the next one) of QXVM_New or of a run-time heap answer
// null, so that tests can walk every allocation failure of an operation; 0 turns the failure
// off. It fails once.
void FailAllocationAt(size_t nth);
// The allocations left before the planned failure; 0 once it happened or when none is planned.
size_t AllocationsBeforeFailure();
// The allocations left before the planned failure, 0 for none: read by every allocation, so
// held where AllocationRefused reads it in line.
inline size_t allocationsUntilFailure = 0;
// Counts one allocation against the planned failure: true when this one is to fail.
inline bool AllocationRefused() { return allocationsUntilFailure != 0 && --allocationsUntilFailure == 0; }
}  // namespace qxvm
