/*
 * Keeps the values in a vector in the order of their first setting, with a hash map from key to
 * vector index for lookup. Entries are not removed singly, so an index stays right for the table's
 * life.
 */
#include "platform/qxvm/keyed_table.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct QXVM_HashTable {
    QXVM_HashValueFree freeValue;
    std::vector<std::pair<std::string, void*>> entries;  // in the order the keys were set
    std::unordered_map<std::string, size_t> places;
};

QXVM_HashTable* QXVM_HashTableNew(QXVM_HashValueFree freeValue) { return new QXVM_HashTable{freeValue, {}, {}}; }

void QXVM_HashTableFree(QXVM_HashTable* table) {
    if (table == nullptr) return;
    for (auto& entry : table->entries) table->freeValue(entry.second);
    delete table;
}

void QXVM_HashTableSet(QXVM_HashTable* table, const char* key, void* value) {
    if (table == nullptr || key == nullptr) return;
    // The size before the append is the index the new entry gets. Keys compare exactly, case
    // included.
    auto [place, added] = table->places.try_emplace(key, table->entries.size());
    if (added) {
        table->entries.emplace_back(key, value);
        return;
    }
    // The swap leaves the old value in the parameter to be freed, so the caller must not pass the
    // pointer the key already holds.
    std::swap(table->entries[place->second].second, value);
    table->freeValue(value);
}

void* QXVM_HashTableLookup(const QXVM_HashTable* table, const char* key) {
    if (table == nullptr || key == nullptr) return nullptr;
    auto place = table->places.find(key);
    // A key stored with a null value gives the same answer as an absent one.
    return place == table->places.end() ? nullptr : table->entries[place->second].second;
}

void* QXVM_HashTableFirst(const QXVM_HashTable* table, QXVM_HashPosition* position, const char** key) {
    if (position != nullptr) *position = 0;
    return QXVM_HashTableNext(table, position, key);
}

void* QXVM_HashTableNext(const QXVM_HashTable* table, QXVM_HashPosition* position, const char** key) {
    if (table == nullptr || position == nullptr || *position >= table->entries.size()) return nullptr;
    const auto& entry = table->entries[(*position)++];
    // The key text belongs to the entry; adding a key can move the entries and leave this pointer
    // stale.
    if (key != nullptr) *key = entry.first.c_str();
    return entry.second;
}
