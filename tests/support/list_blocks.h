// Reading the list blocks of the painter heap back into plain values for comparisons.
#pragma once

#include "framework/module/heap_arrays.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qxtest {

inline std::vector<std::string> Texts(char* const* array) { return QXWS_StringArrayTexts(array); }

// The numbers of an index array before its end mark.
inline std::vector<LONG> Indexes(const LONG* array) { return QXWS_IndexArrayNumbers(array, SIZE_MAX); }

// The numbers of a count-first array after its count.
inline std::vector<LONG> CountedNumbers(const LONG* array) {
    return array == nullptr ? std::vector<LONG>{} : std::vector<LONG>(array + 1, array + 1 + array[0]);
}

}  // namespace qxtest
