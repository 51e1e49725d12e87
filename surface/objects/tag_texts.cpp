#include "surface/objects/tag_texts.h"

#include "surface/objects/counted_texts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace {

// The high bits of a multiplicative mix, which all three addresses reach.
size_t HashOf(const CQXWS_TagTexts::Texts& texts) {
    const auto word = [](const char* text) { return uint64_t(reinterpret_cast<uintptr_t>(text)); };
    const uint64_t mixed = (word(texts.tag) * 3 + word(texts.pointer) * 5 + word(texts.dragIcon) * 7) * 0x9E3779B97F4A7C15u;
    return size_t(mixed >> 32);
}

struct HashOfTexts {
    size_t operator()(const CQXWS_TagTexts& record) const { return HashOf(record.Get()); }
};

struct SameTexts {
    bool operator()(const CQXWS_TagTexts& a, const CQXWS_TagTexts& b) const { return a.Get() == b.Get(); }
};

}  // namespace

// The records by their texts (a node keeps its place), and those held last by their hash's
// low bits: the controls of a window hold the few records of their types' defaults (and the
// one every object starts with) again and again. Never destroyed, so that objects ending
// during process exit still find it.
struct CQXWS_TagTexts::Table {
    std::unordered_set<CQXWS_TagTexts, HashOfTexts, SameTexts> records;
    std::array<const CQXWS_TagTexts*, 16> recent = {};
    const CQXWS_TagTexts*& RecentFor(const Texts& texts) { return recent[HashOf(texts) >> 28]; }
};

CQXWS_TagTexts::Table& CQXWS_TagTexts::TheTable() {
    static Table* table = new Table;
    return *table;
}

const CQXWS_TagTexts* CQXWS_TagTexts::Hold(const Texts& texts) {
    Table& table = TheTable();
    const CQXWS_TagTexts*& recent = table.RecentFor(texts);
    if (recent == nullptr || recent->texts_ != texts) recent = FindOrMake(table, texts);
    ++recent->holders_;
    return recent;
}

// Apart from Hold, which finds the record among those held last nearly every time.
const CQXWS_TagTexts* CQXWS_TagTexts::FindOrMake(Table& table, const Texts& texts) {
    const CQXWS_TagTexts key(texts);
    auto node = table.records.find(key);
    if (node != table.records.end()) return &*node;
    node = table.records.insert(key).first;
    CQXWS_CountedTexts& counted = CQXWS_CountedTexts::Process();
    for (const char* text : {texts.tag, texts.pointer, texts.dragIcon})
        if (counted.HoldAgain(text)) node->holdsCounted_ = true;
    return &*node;
}

// A record of texts kept for the run only is kept too: every object starts with one and most
// read their definition into another, which would else be made and ended again for each.
void CQXWS_TagTexts::Release() const {
    if (--holders_ != 0 || !holdsCounted_) return;
    Table& table = TheTable();
    if (const CQXWS_TagTexts*& recent = table.RecentFor(texts_); recent == this) recent = nullptr;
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
