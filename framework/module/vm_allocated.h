// CQX_VmAllocated: the common base of the module's objects, which are allocated with QXVM_New
// and freed with QXVM_Delete. Its operator new does not throw: a failed allocation makes the
// new-expression answer null, which the create functions turn into E_OUTOFMEMORY.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <cstddef>

class CQX_VmAllocated {
public:
    static void* operator new(size_t bytes) noexcept { return QXVM_New(bytes); }
    static void operator delete(void* block) noexcept { QXVM_Delete(block); }
};
