// The list blocks that controls keep on the painter heap. A string array is one block holding
// a null-terminated table of string pointers followed by the strings; an index array holds one
// 32-bit number per item and an end mark (QXVM_INDEX_LIST_END, or a count in element 0 for a
// count-first array). Whoever stores a block in a record owns it and frees it from the heap.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <span>
#include <string>
#include <vector>

// A new string array of the texts, or null when no block could be made.
char** QXWS_NewStringArray(QXVM_HEAP heap, std::span<const std::string> texts);
// The texts of a string array (none for a null array).
std::vector<std::string> QXWS_StringArrayTexts(char* const* array);
// A new block holding the numbers as they are, or null.
LONG* QXWS_NewNumberArray(QXVM_HEAP heap, std::span<const LONG> numbers);
// The numbers of an index array before its end mark, at most limit of them (none for null).
std::vector<LONG> QXWS_IndexArrayNumbers(const LONG* array, size_t limit);
