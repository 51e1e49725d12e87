// CQX_VmAllocated: the common base of objects allocated with QXVM_New and freed with
// QXVM_Delete. Its operator new does not throw: a failed allocation makes the new-expression
// answer null, which create functions turn into E_OUTOFMEMORY. An object may reach it through
// several bases (a counted object that is also a window object): its members are static, so
// that is not ambiguous.
#pragma once

#include <cstddef>

#include "platform/qxvm/memory.h"

class CQX_VmAllocated {
public:
    static void* operator new(size_t bytes) noexcept { return QXVM_New(bytes); }
    static void operator delete(void* block) noexcept { QXVM_Delete(block); }
};
