/*
 * A name's folded hash gives a home slot and a tag, and a walk from the home to the first free
 * slot meets every class filed under that name. Add, Remove and the look-ups all take this walk
 * through ForEachNamed. Add and Remove also maintain the shared marks that let a look-up end at
 * its first hit. Add grows the table through Rehash before it is more than half full, so a walk
 * always reaches a free slot.
 */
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

// Up to 8 bytes of a name in one word, zeros after a shorter name.
uint64_t WordOf(const char* bytes, size_t size) {
    uint64_t word = 0;
    if (size >= sizeof word) {
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // The set bits of the size pick the reads, so nothing past the name is touched: 7 bytes are
    // read as 4 at 0, 2 at 4 and 1 at 6.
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

// The word with its ASCII capitals in lower case, as FoldedChar folds each byte: a byte gets
// 0x20 added when its low seven bits lie in 'A'..'Z' and its high bit is clear.
uint64_t FoldedWord(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    // With the high bits cleared no byte can carry into the next: the largest sum is 0x7F + 0x3F =
    // 0xBE. For 'A' (0x41) fromA gives 0x80 and pastZ 0x66, so its high bit survives the mask and,
    // shifted by 2, becomes 0x20.
    const uint64_t low = word & ~kHighs;
    const uint64_t fromA = low + (0x80 - 'A') * kOnes, pastZ = low + (0x80 - 'Z' - 1) * kOnes;
    return word | ((fromA & ~pastZ & ~word & kHighs) >> 2);
}

// The mask works as a remainder only because the size is a power of two.
size_t HomeOf(uint32_t hash, size_t size) { return hash & (size - 1); }
uint16_t TagOf(uint32_t hash) { return uint16_t(hash >> 18); }  // the high 14 bits

}  // namespace

// Eight bytes at a time, folded, then mixed so that the low bits (the home) and the high bits
// (the tag) both depend on every byte.
uint32_t ClassNameIndex::HashOf(std::string_view name) {
    // Starting from the size tells apart names that differ only in trailing zero bytes, which
    // WordOf pads alike. An empty name hashes to 0, and kUsed keeps its slot from looking free.
    uint64_t hash = name.size();
    for (size_t at = 0; at < name.size(); at += sizeof(uint64_t))
        hash = (hash ^ FoldedWord(WordOf(name.data() + at, name.size() - at))) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return uint32_t(hash ^ (hash >> 32));
}

// The view points into the slot or the block, so it holds only until either one changes.
std::string_view ClassNameIndex::NameOf(const Slot& slot, const std::vector<char>& names) {
    if (slot.size != kLongName) return std::string_view(slot.text, slot.size);
    uint32_t at, size;
    std::memcpy(&at, slot.text, sizeof at);
    std::memcpy(&size, names.data() + at, sizeof size);  // byte-wise: a name starts where the one before it ended
    return std::string_view(names.data() + at + sizeof size, size);
}

void ClassNameIndex::Keep(Slot& slot, std::string_view name, std::vector<char>& names) {
    if (name.size() <= sizeof slot.text) {
        slot.size = uint8_t(name.size());
        std::copy(name.begin(), name.end(), slot.text);
        return;
    }
    // A position is kept, not a pointer, because the block may move as it grows.
    const uint32_t at = uint32_t(names.size()), size = uint32_t(name.size());
    slot.size = kLongName;
    std::memcpy(slot.text, &at, sizeof at);
    const char* sizeBytes = reinterpret_cast<const char*>(&size);
    names.insert(names.end(), sizeBytes, sizeBytes + sizeof size);
    names.insert(names.end(), name.begin(), name.end());
}

// The hash is of the folded name, so exact and case-ignoring searches walk the same slots. The tag
// spares most name comparisons, but equal tags prove nothing, so the name is still compared.
template <typename Each>
void ClassNameIndex::ForEachNamed(std::string_view name, uint32_t hash, bool ignoringCase, Each each) const {
    if (slots_.empty()) return;
    const uint16_t tag = TagOf(hash);
    const size_t mask = slots_.size() - 1;
    for (size_t at = HomeOf(hash, slots_.size()); slots_[at].mark != 0; at = (at + 1) & mask) {
        if ((slots_[at].mark & kTagBits) != tag) continue;
        const std::string_view filed = NameOf(slots_[at], names_);
        if ((ignoringCase ? SameFoldedName(filed, name) : filed == name) && !each(at)) return;
    }
}

void ClassNameIndex::Place(const Slot& slot, uint32_t hash) {
    const size_t mask = slots_.size() - 1;
    size_t at = HomeOf(hash, slots_.size());
    while (slots_[at].mark != 0) at = (at + 1) & mask;
    slots_[at] = slot;
}

void ClassNameIndex::Rehash(size_t size) {
    // The old block has to outlive the loop, since long names are read from it while the new one
    // fills.
    const std::vector<Slot> old = std::move(slots_);
    const std::vector<char> oldNames = std::move(names_);
    slots_.assign(size, Slot{});
    names_.clear();
    names_.reserve(oldNames.size() - leftBytes_);
    leftBytes_ = 0;
    // The slot is a copy because Keep rewrites its position; its marks carry over unchanged.
    for (Slot slot : old)
        if (slot.mark != 0) {
            const std::string_view name = NameOf(slot, oldNames);
            if (slot.size == kLongName) Keep(slot, name, names_);
            Place(slot, HashOf(name));
        }
}

void ClassNameIndex::Add(WORD word, std::string_view name) {
    // With 16 slots the ninth name gives 9 * 2 = 18 > 16, so the table doubles to 32 first.
    // Growing later would move the slots just placed.
    if ((used_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? kFirstSize : slots_.size() * 2);
    const uint32_t hash = HashOf(name);
    Slot slot{word, uint16_t(kUsed | TagOf(hash))};
    // Both sides get the mark: the classes already there and the new one, or a look-up could stop
    // before reaching the other.
    ForEachNamed(name, hash, true, [&](size_t at) {
        slots_[at].mark |= kShared;
        slot.mark |= kShared;
        return true;
    });
    Keep(slot, name, names_);
    Place(slot, hash);
    ++used_;
}

void ClassNameIndex::Remove(WORD word, std::string_view name) {
    const uint32_t hash = HashOf(name);
    // The table size serves as "not found", as no slot has that index.
    size_t filed = slots_.size();
    ForEachNamed(name, hash, false, [&](size_t at) {
        if (slots_[at].word == word) filed = at;
        return filed == slots_.size();
    });
    if (filed == slots_.size()) return;
    // Counted before the erase, while the slot still holds this name: a 12-byte name leaves 16
    // bytes behind.
    if (slots_[filed].size == kLongName) leftBytes_ += sizeof(uint32_t) + name.size();
    // A plain hole would cut off names probed past it. The slot keeps only the high hash bits, so
    // its home is worked out again from the name.
    qxwin::EraseLinearProbed(slots_, filed, [](const Slot& slot) { return slot.mark == 0; },
                             [&](const Slot& slot) { return HomeOf(HashOf(NameOf(slot, names_)), slots_.size()); });
    --used_;
    std::vector<size_t> others;
    // Searched again after the erase, since slots may have moved. A class left alone with its name
    // loses the mark, so look-ups stop at it again.
    ForEachNamed(name, hash, true, [&](size_t at) { return others.push_back(at), true; });
    if (others.size() == 1) slots_[others.front()].mark &= uint16_t(~kShared);
    // Long names renamed or taken out again and again leave at most as much text behind as is filed.
    if (leftBytes_ * 2 > names_.size()) Rehash(slots_.size());
}

WORD ClassNameIndex::LowestNamed(std::string_view name, bool ignoringCase) const {
    WORD lowest = QXVM_CLASS_NONE;
    ForEachNamed(name, HashOf(name), ignoringCase, [&](size_t at) {
        // The first hit is taken whatever its word, so the comparison never involves
        // QXVM_CLASS_NONE.
        if (lowest == QXVM_CLASS_NONE || slots_[at].word < lowest) lowest = slots_[at].word;
        return (slots_[at].mark & kShared) != 0;
    });
    return lowest;
}

WORD ClassNameIndex::FindExact(std::string_view name) const { return LowestNamed(name, false); }

WORD ClassNameIndex::FindLowestIgnoringCase(std::string_view name) const { return LowestNamed(name, true); }

std::vector<WORD> ClassNameIndex::FindIgnoringCase(std::string_view name) const {
    std::vector<WORD> words;
    ForEachNamed(name, HashOf(name), true,
                 [&](size_t at) { return words.push_back(slots_[at].word), (slots_[at].mark & kShared) != 0; });
    // Slots come in probing order, which depends on the order of filing and on rehashes.
    std::sort(words.begin(), words.end());
    return words;
}

void ClassNameIndex::Reserve(size_t names) {
    // For 20 names, 40 is rounded up to 64 slots; for 0 the first size is used. The table is never
    // made smaller here.
    const size_t size = std::max(kFirstSize, std::bit_ceil(names * 2));
    if (size > slots_.size()) Rehash(size);
}

}  // namespace qxvm
