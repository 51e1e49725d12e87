// Shareable blocks: memory another program can read once it has the handle, with a lock that
// answers the data. The SQL painter hands its text back in one whose data is a
// QXVM_SharedTextData record.
#pragma once

#include "platform/win32/windows.h"

struct QXVM_SharedBlock;
using QXVM_SHAREDBLOCK = QXVM_SharedBlock*;

// The data of a block that carries a text.
struct QXVM_SharedTextData {
    WORD Flags;  // QXVM_SHARED_FREE_AFTER_USE: the receiver frees the block
    WORD Type;   // QXVM_SHARED_TEXT: Text is a text
    char* Text;  // on the sender's heap; it goes with the block
};
inline constexpr WORD QXVM_SHARED_FREE_AFTER_USE = 0x2000;
inline constexpr WORD QXVM_SHARED_TEXT = 1;

extern "C" {
// A zero-filled block of the size, null when it cannot be made.
QXVM_SHAREDBLOCK QXVM_SharedBlockAlloc(SIZE_T size);
// The block of the data a lock answered, null for any other pointer.
QXVM_SHAREDBLOCK QXVM_SharedBlockHandle(const void* data);
// The data, null for a null or freed handle; each lock wants an unlock.
void* QXVM_SharedBlockLock(QXVM_SHAREDBLOCK block);
void QXVM_SharedBlockUnlock(QXVM_SHAREDBLOCK block);
// Frees a block, locked or not; null and unknown handles are ignored.
void QXVM_SharedBlockFree(QXVM_SHAREDBLOCK block);
}

namespace qxvm {
size_t LiveSharedBlockCount();
LONG SharedBlockLockCount(QXVM_SHAREDBLOCK block);  // -1 for a handle that is not live
}  // namespace qxvm
