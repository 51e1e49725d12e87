#include "framework/module/heap_arrays.h"

#include <cstring>

char** QXWS_NewStringArray(QXVM_HEAP heap, std::span<const std::string> texts) {
    size_t tableBytes = (texts.size() + 1) * sizeof(char*);
    size_t bytes = tableBytes;
    for (const std::string& text : texts) bytes += text.size() + 1;
    auto* table = static_cast<char**>(QXVM_HeapAlloc(heap, bytes, 0));
    if (table == nullptr) return nullptr;
    std::memset(table, 0, bytes);
    char* storage = reinterpret_cast<char*>(table) + tableBytes;
    for (size_t i = 0; i < texts.size(); ++i) {
        table[i] = storage;
        std::memcpy(storage, texts[i].c_str(), texts[i].size() + 1);
        storage += texts[i].size() + 1;
    }
    return table;
}

std::vector<std::string> QXWS_StringArrayTexts(char* const* array) {
    std::vector<std::string> texts;
    for (char* const* p = array; p != nullptr && *p != nullptr; ++p) texts.emplace_back(*p);
    return texts;
}

LONG* QXWS_NewNumberArray(QXVM_HEAP heap, std::span<const LONG> numbers) {
    auto* array = static_cast<LONG*>(QXVM_HeapAlloc(heap, numbers.size_bytes(), 0));
    if (array != nullptr && !numbers.empty()) std::memcpy(array, numbers.data(), numbers.size_bytes());
    return array;
}

std::vector<LONG> QXWS_IndexArrayNumbers(const LONG* array, size_t limit) {
    std::vector<LONG> numbers;
    for (const LONG* p = array; p != nullptr && *p != QXVM_INDEX_LIST_END && numbers.size() < limit; ++p)
        numbers.push_back(*p);
    return numbers;
}
