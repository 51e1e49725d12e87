#include "platform/qxvm/class_name_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// Up to 8 bytes of a name in one word, zeros after a shorter name.
uint64_t WordOf(const char* bytes, size_t size) {
    uint64_t word = 0;
    if (size >= sizeof word) {
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    size_t at = 0;
    if (size & 4) {
        uint32_t four;
        std::memcpy(&four, bytes, sizeof four);
        word = four, at = 4;
    }
    if (size & 2) {
        uint16_t two;
        std::memcpy(&two, bytes + at, sizeof two);
        word |= uint64_t(two) << (8 * at), at += 2;
    }
    if (size & 1) word |= uint64_t(uint8_t(bytes[at])) << (8 * at);
    return word;
}
uint64_t WordOf(std::string_view bytes) { return WordOf(bytes.data(), bytes.size()); }

// The word with its ASCII capitals in lower case, as FoldedChar folds each byte: a byte gets
// 0x20 added when its low seven bits lie in 'A'..'Z' and its high bit is clear.
uint64_t FoldedWord(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const uint64_t low = word & ~kHighs;
    const uint64_t fromA = low + (0x80 - 'A') * kOnes, pastZ = low + (0x80 - 'Z' - 1) * kOnes;
    return word | ((fromA & ~pastZ & ~word & kHighs) >> 2);
}

size_t HomeOf(uint32_t hash, size_t size) { return hash & (size - 1); }
uint8_t TagOf(uint32_t hash) { return uint8_t(hash >> 24); }

}  // namespace

// Eight bytes at a time, folded, then mixed so that the low bits (the home) and the high bits
// (the tag) both depend on every byte.
uint32_t ClassNameIndex::HashOf(std::string_view name) {
    uint64_t hash = name.size();
    for (size_t at = 0; at < name.size(); at += sizeof(uint64_t))
        hash = (hash ^ FoldedWord(WordOf(name.data() + at, name.size() - at))) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return uint32_t(hash ^ (hash >> 32));
}

std::string_view ClassNameIndex::NameAt(uint32_t at) const { return std::string_view(texts_.c_str() + at); }

ClassNameIndex::Entry ClassNameIndex::EntryFor(std::string_view name, uint32_t nameAt, WORD word, uint32_t hash) {
    return Entry{nameAt, word, TagOf(hash), uint8_t(std::min<size_t>(name.size(), kLongName)), 0, WordOf(name)};
}

// The entry's length and head settle every name of up to kHead bytes; a longer one compares its
// tail with the kept text.
bool ClassNameIndex::Names(const Entry& entry, const Key& key, bool ignoringCase) const {
    if (entry.length != std::min<size_t>(key.name.size(), kLongName)) return false;
    if (ignoringCase ? FoldedWord(entry.head) != key.foldedHead : entry.head != key.head) return false;
    return key.name.size() <= kHead ||
           TextIs(texts_.c_str() + entry.nameAt + kHead, key.name.substr(kHead), ignoringCase);
}

template <typename Each>
void ClassNameIndex::ForEachNamed(std::string_view name, bool ignoringCase, Each each) const {
    if (!entries_.empty()) ForEachNamed(name, HashOf(name), ignoringCase, each);
}

template <typename Each>
void ClassNameIndex::ForEachNamed(std::string_view name, uint32_t hash, bool ignoringCase, Each each) const {
    const uint64_t head = WordOf(name);
    const Key key{name, head, FoldedWord(head)};
    const uint8_t tag = TagOf(hash);
    size_t mask = entries_.size() - 1;
    for (size_t at = HomeOf(hash, entries_.size()); entries_[at].nameAt != kFree; at = (at + 1) & mask)
        if (entries_[at].tag == tag && Names(entries_[at], key, ignoringCase) && !each(at)) return;
}

void ClassNameIndex::Place(const Entry& entry, uint32_t hash) {
    size_t mask = entries_.size() - 1;
    size_t at = HomeOf(hash, entries_.size());
    while (entries_[at].nameAt != kFree) at = (at + 1) & mask;
    entries_[at] = entry;
}

void ClassNameIndex::Rehash(size_t size) {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(size, Entry{});
    for (const Entry& entry : old)
        if (entry.nameAt != kFree) Place(entry, HashOf(NameAt(entry.nameAt)));
}

void ClassNameIndex::Add(std::string_view name, WORD word) {
    if ((used_ + 1) * 2 > entries_.size()) Rehash(entries_.empty() ? kFirstSize : entries_.size() * 2);
    uint32_t hash = HashOf(name);
    Entry entry = EntryFor(name, uint32_t(texts_.size()), word, hash);
    ForEachNamed(name, hash, true, [&](size_t at) { return entries_[at].shared = entry.shared = true; });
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
        return true;
    });
    if (filed == entries_.size()) return;
    Erase(filed);
    std::vector<size_t> others;
    ForEachNamed(name, true, [&](size_t at) { return others.push_back(at), true; });
    if (others.size() == 1) entries_[others.front()].shared = false;
    if (deadText_ > kSmallestCompaction && deadText_ * 2 > texts_.size()) CompactTexts();
}

WORD ClassNameIndex::LowestNamed(std::string_view name, bool ignoringCase) const {
    WORD lowest = QXVM_CLASS_NONE;
    ForEachNamed(name, ignoringCase, [&](size_t at) {
        if (lowest == QXVM_CLASS_NONE || entries_[at].word < lowest) lowest = entries_[at].word;
        return bool(entries_[at].shared);
    });
    return lowest;
}

WORD ClassNameIndex::FindExact(std::string_view name) const { return LowestNamed(name, false); }

void ClassNameIndex::Reserve(size_t names) {
    const size_t size = std::max(kFirstSize, std::bit_ceil(names * 2));
    if (size > entries_.size()) Rehash(size);
}

WORD ClassNameIndex::FindLowestIgnoringCase(std::string_view name) const { return LowestNamed(name, true); }

std::vector<WORD> ClassNameIndex::FindIgnoringCase(std::string_view name) const {
    std::vector<WORD> words;
    ForEachNamed(name, true, [&](size_t at) { return words.push_back(entries_[at].word), bool(entries_[at].shared); });
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace qxvm
