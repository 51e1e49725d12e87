// QXVM_HashTable: the run-time library's keyed table, a text key for each value, walked in the
// order the keys were first set. The connection keeps its display formats and named styles in
// such tables.
//
// Ownership: the table owns its values and frees each with the function it was made with.
#pragma once

#include "platform/win32/windows.h"

struct QXVM_HashTable;
using QXVM_HashValueFree = void (*)(void* value);
// Where a walk stands; 0 before the first entry.
using QXVM_HashPosition = size_t;

extern "C" {
QXVM_HashTable* QXVM_HashTableNew(QXVM_HashValueFree freeValue);
void QXVM_HashTableFree(QXVM_HashTable* table);  // a null table: nothing
// A key already set keeps its place and gets the new value (the old one freed).
void QXVM_HashTableSet(QXVM_HashTable* table, const char* key, void* value);
void* QXVM_HashTableLookup(const QXVM_HashTable* table, const char* key);  // null when not set
// The first or next entry's value (its key in *key when asked), or null past the last one.
void* QXVM_HashTableFirst(const QXVM_HashTable* table, QXVM_HashPosition* position, const char** key);
void* QXVM_HashTableNext(const QXVM_HashTable* table, QXVM_HashPosition* position, const char** key);
}
