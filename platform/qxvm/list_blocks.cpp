/*
 * Packs strings or numbers into one heap block each, so a single free of the returned pointer
 * releases everything.
 */
#include "platform/qxvm/list_blocks.h"

#include <cstring>

namespace qxvm {

char** NewStringArray(QXVM_HEAP heap, std::span<const std::string> texts) {
    // One slot more than there are texts, left zero to end the table. With 8-byte pointers, "ab"
    // and "c" take 24 + 3 + 2 = 29 bytes.
    const size_t tableBytes = (texts.size() + 1) * sizeof(char*);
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

LONG* NewNumberArray(QXVM_HEAP heap, std::span<const LONG> numbers) {
    auto* array = static_cast<LONG*>(QXVM_HeapAlloc(heap, numbers.size_bytes(), 0));
    // An empty span may have a null data pointer, so nothing is copied for it.
    if (array != nullptr && !numbers.empty()) std::memcpy(array, numbers.data(), numbers.size_bytes());
    return array;
}

}  // namespace qxvm
