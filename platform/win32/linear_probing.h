// Deletion from an open-addressing table with linear probing, without markers: the entry at
// `at` is freed and each entry after it in the same run that a hole would cut off from its home
// moves up into the hole. The table's size is a power of two.
#pragma once

#include <cstddef>

namespace qxwin {

template <typename Entries, typename IsFree, typename HomeOf>
void EraseLinearProbed(Entries& entries, size_t at, IsFree isFree, HomeOf homeOf) {
    size_t mask = entries.size() - 1;
    for (size_t next = (at + 1) & mask; !isFree(entries[next]); next = (next + 1) & mask) {
        size_t home = homeOf(entries[next]);
        bool reachable = at <= next ? (home > at && home <= next) : (home > at || home <= next);
        if (reachable) continue;
        entries[at] = entries[next];
        at = next;
    }
    entries[at] = {};
}

}  // namespace qxwin
