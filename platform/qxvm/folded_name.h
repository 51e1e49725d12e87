// Names as lstrcmpiA compares them: ASCII letters in lower case, every other byte as it is.
// Names equal ignoring case share one folded form, the key of every name index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace qxvm
