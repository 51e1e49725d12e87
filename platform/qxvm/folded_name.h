// Names as lstrcmpiA compares them: ASCII letters in lower case, every other byte as it is.
// Names equal ignoring case share one folded form, the key of every name index.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qxvm {

constexpr char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Folds into a string the caller keeps, so that a look-up reusing it allocates nothing.
inline void FoldNameInto(std::string_view name, std::string& folded) {
    folded.assign(name);
    for (char& c : folded) c = FoldedChar(c);
}

inline std::string FoldedName(std::string_view name) {
    std::string folded;
    FoldNameInto(name, folded);
    return folded;
}

// Names equal as their folded forms are, compared in place: a look-up folds no copy. Bytes
// that are the same (most of them, in names written alike) are not folded.
inline bool SameFoldedName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldedChar(a[i]) != FoldedChar(b[i])) return false;
    return true;
}

// A hash that names equal as their folded forms are share, computed in place; its low bits are
// mixed too, so that it also serves tables indexed by a mask. Each byte is taken with its case
// bit set, which gives a letter in either case the same byte (a few other bytes share theirs
// with one more: the hash is coarser than the names' equality, never finer).
inline size_t FoldedNameHash(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name) hash = (hash ^ (uint8_t(c) | 0x20u)) * 0x100000001B3ull;
    return size_t(hash ^ (hash >> 29));
}

// Hash and equality of std::unordered_map keyed by names as lstrcmpiA matches them; a map of
// std::string keys is searched by a view, without a copy.
struct FoldedNameHasher {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return FoldedNameHash(name); }
};
struct FoldedNameEquality {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return SameFoldedName(a, b); }
};

// Values by name as lstrcmpiA matches names, in an open-addressed table: the first value of a
// name is kept. The names are views that the table's owner keeps in place while it lives.
template <class Value>
class FoldedNameTable {
public:
    // Empties the table, with room for that many names before it grows.
    void Reset(size_t most) {
        slots_.assign(std::bit_ceil(most * 2 + 2), {});
        count_ = 0;
    }
    bool Empty() const { return count_ == 0; }
    Value* Find(std::string_view name) {
        if (slots_.empty()) return nullptr;
        Slot& slot = SlotOf(name, FoldedNameHash(name));
        return slot.used ? &slot.value : nullptr;
    }
    // The name's value, and whether it was added (else the one there is answered).
    std::pair<Value&, bool> Insert(std::string_view name, Value value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const size_t hash = FoldedNameHash(name);
        Slot& slot = SlotOf(name, hash);
        if (slot.used) return {slot.value, false};
        slot = {name, hash, std::move(value), true};
        ++count_;
        return {slot.value, true};
    }

private:
    struct Slot {
        std::string_view name;
        size_t hash = 0;
        Value value{};
        bool used = false;
    };
    // The slot holding the name, or the free one where it goes.
    Slot& SlotOf(std::string_view name, size_t hash) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used || (slot.hash == hash && SameFoldedName(slot.name, name))) return slot;
        }
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(16, old.size() * 2), {});
        for (Slot& slot : old)
            if (slot.used) SlotOf(slot.name, slot.hash) = std::move(slot);
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace qxvm
