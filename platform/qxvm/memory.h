// The run-time library's object allocator: every object of the system is made with QXVM_New
// and freed with QXVM_Delete.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
void* QXVM_New(size_t bytes);
void QXVM_Delete(void* block);
}

namespace qxvm {
size_t LiveBlockCount();  // blocks made by QXVM_New and not yet deleted (for leak checks)
}
