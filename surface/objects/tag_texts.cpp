#include "surface/objects/tag_texts.h"

#include "surface/objects/counted_texts.h"

#include <cstddef>
#include <functional>
#include <unordered_set>

namespace {

struct HashOfTexts {
    size_t operator()(const CQXWS_TagTexts& record) const {
        const CQXWS_TagTexts::Texts& texts = record.Get();
        const std::hash<const char*> hash;
        return hash(texts.tag) ^ (hash(texts.pointer) * 31) ^ (hash(texts.dragIcon) * 131);
    }
};

struct SameTexts {
    bool operator()(const CQXWS_TagTexts& a, const CQXWS_TagTexts& b) const { return a.Get() == b.Get(); }
};

}  // namespace

// The records by their texts (a node keeps its place), and the two found last: an object is
// made with one record and reads its definition into another, and the controls of a window
// repeat both. Never destroyed, so that objects ending during process exit still find it.
struct CQXWS_TagTexts::Table {
    std::unordered_set<CQXWS_TagTexts, HashOfTexts, SameTexts> records;
    const CQXWS_TagTexts* recent[2] = {};
};

CQXWS_TagTexts::Table& CQXWS_TagTexts::TheTable() {
    static Table* table = new Table;
    return *table;
}

const CQXWS_TagTexts* CQXWS_TagTexts::Hold(const Texts& texts) {
    Table& table = TheTable();
    const CQXWS_TagTexts* record = nullptr;
    for (const CQXWS_TagTexts* recent : table.recent)
        if (recent != nullptr && recent->texts_ == texts) record = recent;
    if (record == nullptr) {
        auto [at, made] = table.records.emplace(texts);
        record = &*at;
        if (made) {
            CQXWS_CountedTexts& counted = CQXWS_CountedTexts::Process();
            for (const char* text : {texts.tag, texts.pointer, texts.dragIcon}) counted.HoldAgain(text);
        }
        if (table.recent[0] != record) {
            table.recent[1] = table.recent[0];
            table.recent[0] = record;
        }
    }
    ++record->holders_;
    return record;
}

void CQXWS_TagTexts::Release() const {
    if (--holders_ != 0) return;
    Table& table = TheTable();
    for (const CQXWS_TagTexts*& recent : table.recent)
        if (recent == this) recent = nullptr;
    const Texts texts = texts_;
    table.records.erase(table.records.find(*this));
    CQXWS_CountedTexts& counted = CQXWS_CountedTexts::Process();
    for (const char* text : {texts.tag, texts.pointer, texts.dragIcon}) counted.Release(text);
}

uint32_t CQXWS_TagTexts::HoldersOf(const Texts& texts) {
    const Table& table = TheTable();
    auto at = table.records.find(CQXWS_TagTexts(texts));
    return at != table.records.end() ? at->holders_ : 0;
}
