// The rowsheet painter library's chooser of a stored rowsheet object, "Select RowSheet": the
// ".rso" entries of the library search list by name, sorted, each listed once.
#pragma once

#include "platform/host/context_record.h"
#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

extern "C" {
// TRUE when a name was chosen: *name (the name to preselect, null for none; it stays the
// caller's) is replaced by a heap copy of the chosen one in the group; FALSE when cancelled,
// *name unchanged.
BOOL QXRSP_SelectDdrsObject(HWND owner, QXVM_HEAP heap, QXVM_GROUP group, ContextRecord* context, char** name);
}
