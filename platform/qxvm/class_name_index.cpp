#include "platform/qxvm/class_name_index.h"

#include <algorithm>

#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/type_id.h"
#include "platform/win32/linear_probing.h"

namespace qxvm {

namespace {

constexpr size_t kFirstSize = 16;
constexpr size_t kSmallestCompaction = 4096;  // bytes of names below which removed ones stay

// Whether the 0-ended text is the name, ignoring case or not.
bool TextIs(const char* text, std::string_view name, bool ignoringCase) {
    for (char c : name) {
        if (*text == '\0' || (ignoringCase ? FoldedChar(*text) != FoldedChar(c) : *text != c)) return false;
        ++text;
    }
    return *text == '\0';
}

size_t HomeOf(uint32_t hash, size_t size) { return hash & (size - 1); }
uint16_t TagOf(uint32_t hash) { return uint16_t(hash >> 16); }

}  // namespace

uint32_t ClassNameIndex::HashOf(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ uint8_t(FoldedChar(c))) * 16777619u;
    return hash;
}

std::string_view ClassNameIndex::NameAt(uint32_t at) const { return std::string_view(texts_.c_str() + at); }

template <typename Each>
void ClassNameIndex::ForEachNamed(std::string_view name, bool ignoringCase, Each each) const {
    if (entries_.empty()) return;
    uint32_t hash = HashOf(name);
    size_t mask = entries_.size() - 1;
    for (size_t at = HomeOf(hash, entries_.size()); entries_[at].nameAt != kFree; at = (at + 1) & mask)
        if (entries_[at].tag == TagOf(hash) && TextIs(texts_.c_str() + entries_[at].nameAt, name, ignoringCase))
            each(at);
}

void ClassNameIndex::Place(const Entry& entry, uint32_t hash) {
    size_t mask = entries_.size() - 1;
    size_t at = HomeOf(hash, entries_.size());
    while (entries_[at].nameAt != kFree) at = (at + 1) & mask;
    entries_[at] = entry;
}

void ClassNameIndex::Grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? kFirstSize : old.size() * 2, Entry{});
    for (const Entry& entry : old)
        if (entry.nameAt != kFree) Place(entry, HashOf(NameAt(entry.nameAt)));
}

void ClassNameIndex::Add(std::string_view name, WORD word) {
    if ((used_ + 1) * 2 > entries_.size()) Grow();
    uint32_t hash = HashOf(name);
    Entry entry{uint32_t(texts_.size()), word, TagOf(hash)};
    texts_.append(name).push_back('\0');
    Place(entry, hash);
    ++used_;
}

void ClassNameIndex::Erase(size_t at) {
    deadText_ += NameAt(entries_[at].nameAt).size() + 1;
    qxwin::EraseLinearProbed(entries_, at, [](const Entry& entry) { return entry.nameAt == kFree; },
                             [this](const Entry& entry) { return HomeOf(HashOf(NameAt(entry.nameAt)), entries_.size()); });
    --used_;
}

void ClassNameIndex::CompactTexts() {
    std::string kept;
    for (Entry& entry : entries_) {
        if (entry.nameAt == kFree) continue;
        std::string_view name = NameAt(entry.nameAt);
        entry.nameAt = uint32_t(kept.size());
        kept.append(name).push_back('\0');
    }
    texts_ = std::move(kept);
    deadText_ = 0;
}

void ClassNameIndex::Remove(std::string_view name, WORD word) {
    size_t filed = entries_.size();
    ForEachNamed(name, false, [&](size_t at) {
        if (entries_[at].word == word) filed = at;
    });
    if (filed == entries_.size()) return;
    Erase(filed);
    if (deadText_ > kSmallestCompaction && deadText_ * 2 > texts_.size()) CompactTexts();
}

WORD ClassNameIndex::FindExact(std::string_view name) const {
    WORD lowest = QXVM_CLASS_NONE;
    ForEachNamed(name, false, [&](size_t at) {
        if (lowest == QXVM_CLASS_NONE || entries_[at].word < lowest) lowest = entries_[at].word;
    });
    return lowest;
}

std::vector<WORD> ClassNameIndex::FindIgnoringCase(std::string_view name) const {
    std::vector<WORD> words;
    ForEachNamed(name, true, [&](size_t at) { words.push_back(entries_[at].word); });
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace qxvm
