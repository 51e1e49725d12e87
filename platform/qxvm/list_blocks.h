// The list blocks of the list-type controls' records (list_control_records.h), made on a heap:
// a string array is one block holding a null-terminated table of string pointers followed by
// the strings; a number array holds the numbers as given (an index array ends with
// QXVM_INDEX_LIST_END, a count-first array has the count in element 0). Whoever stores a block
// in a record owns it and frees it from the heap.
#pragma once

#include "platform/qxvm/heap.h"

#include <span>
#include <string>

namespace qxvm {
// A new string array of the texts, or null when no block could be made.
char** NewStringArray(QXVM_HEAP heap, std::span<const std::string> texts);
// A new block holding the numbers as they are, or null.
LONG* NewNumberArray(QXVM_HEAP heap, std::span<const LONG> numbers);
}  // namespace qxvm
