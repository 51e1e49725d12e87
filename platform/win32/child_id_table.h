// A parent's children by id, for GetDlgItem: a flat open-addressing table from id to child with
// one entry per id, so that a look-up reads one or two entries of one array and no window
// record. Children that share an id with an earlier one wait in a short side list; only a look-up
// of such an id compares places in z-order. Ids given out in a run (1000, 1001 …) land in
// neighbouring entries, so a dialog that walks its items in order reads the table in order.
// Handles are kept as their 32-bit numbers (every window handle fits in 32 bits).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win32/mapped_allocator.h"
#include "platform/win32/win32_types.h"

namespace qxwin {

class ChildIdTable {
public:
    void Add(int id, HWND child);
    void Remove(int id, HWND child);
    // Takes out a child of a parent being destroyed, leaving its entry as a dead handle where no
    // other child shares its id: the parent's children go one after another, and the table
    // goes with the parent. A look-up answers no dead handle.
    void Leave(int id, HWND child);
    // The highest child with the id in z-order, or null.
    HWND TopWithId(int id) const;
    // The lowest id from `from` up that TopWithId answers null for.
    int LowestFreeId(int from) const;

private:
    struct Entry {
        int id = 0;
        uint32_t child = 0;  // 0: free
    };
    size_t HomeOf(int id) const;
    // The entry holding the id, or the free entry where it would go.
    size_t Probe(int id) const;
    void Grow();
    void Erase(size_t at);
    // An id a child gives up may be free: a search that passed it goes back to it.
    void Freed(int id);

    std::vector<Entry, MappedAllocator<Entry>> entries_;  // a power of two in size, at most half full
    unsigned sizeBits_ = 0;
    size_t used_ = 0;
    std::unordered_multimap<int, uint32_t> sharing_;  // the later children of an id already filed
    // Set once a child has been left: an entry may name a dead window, never one with sharers.
    bool mayHoldDead_ = false;
    // What the searches of LowestFreeId passed: each id from `from` below `reached` is taken
    // (Freed moves `reached` back; the child taking `reached` moves it on).
    struct Search {
        bool made = false;
        int from = 0;
        int reached = 0;
    };
    mutable Search search_;
};

}  // namespace qxwin
