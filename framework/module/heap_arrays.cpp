/*
 * Makes the painter heap's list blocks through the shared qxvm helpers and reads them back into
 * vectors that own their copies.
 */
#include "framework/module/heap_arrays.h"

#include "platform/qxvm/list_blocks.h"

char** QXWS_NewStringArray(QXVM_HEAP heap, std::span<const std::string> texts) { return qxvm::NewStringArray(heap, texts); }

std::vector<std::string> QXWS_StringArrayTexts(char* const* array) {
    std::vector<std::string> texts;
    for (char* const* p = array; p != nullptr && *p != nullptr; ++p) texts.emplace_back(*p);
    return texts;
}

LONG* QXWS_NewNumberArray(QXVM_HEAP heap, std::span<const LONG> numbers) { return qxvm::NewNumberArray(heap, numbers); }

std::vector<LONG> QXWS_IndexArrayNumbers(const LONG* array, size_t limit) {
    std::vector<LONG> numbers;
    // The limit ends the copy when no end mark has come by then: 5, 6, 7 with limit 2 gives 5 and
    // 6.
    for (const LONG* p = array; p != nullptr && *p != QXVM_INDEX_LIST_END && numbers.size() < limit; ++p)
        numbers.push_back(*p);
    return numbers;
}
