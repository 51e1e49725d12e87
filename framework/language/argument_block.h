// The argument block: a routine's arguments as one flat block of display entries (name with
// its array bounds, type name, passing mode) that the routine lists, the prototype view and
// code completion show and copy. The block is built on the context heap and belongs to the
// caller, who frees it from that heap.
#pragma once

#include "platform/qxvm/qxvm.h"

#pragma pack(push, 1)
struct ArgumentDisplayEntry {
    char Name[81];      // the name (at most 40 bytes) and its bounds (at most 40); "..." for a variable list
    char TypeName[41];  // at most 40 bytes; empty for a variable list
    DWORD Mode;         // ArgumentDisplayMode
};

// The header; Count entries follow it, then one zeroed entry.
struct ArgumentBlock {
    DWORD Reserved1;
    DWORD Count;
    DWORD Reserved2;

    ArgumentDisplayEntry* Entries() { return reinterpret_cast<ArgumentDisplayEntry*>(this + 1); }
};
#pragma pack(pop)
static_assert(sizeof(ArgumentDisplayEntry) == 126);
static_assert(sizeof(ArgumentBlock) == 12);

enum ArgumentDisplayMode : DWORD {
    ARGUMENT_MODE_VALUE = 0,  // also a variable argument list
    ARGUMENT_MODE_REFERENCE = 1,
    ARGUMENT_MODE_READ_ONLY = 2,
};

// Builds the block on the context heap from the argument records that a class-table query
// returned, or answers null when there are none (null array or count 0) or no block could be
// made. The record array is freed in every case through the class table (QXVM_ContextFree),
// and with it the texts it holds, the bounds suffixes appended to the names included.
ArgumentBlock* QXWS_BuildArgumentBlock(ContextRecord* context, ArgumentRecord* records, DWORD count);
