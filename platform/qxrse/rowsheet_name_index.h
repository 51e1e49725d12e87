// NameIndex: finds a rowsheet's objects by name, without regard to case, in constant time. It is
// one flat table of (hash, object) slots probed in line, so a look-up reads one slot of a table
// that stays small and then the object itself, rather than chasing list nodes spread over the
// heap: on a rowsheet of thousands of objects the chase, not the hashing, is what a look-up costs.
//
// Ownership: the index holds no object; the rowsheet adds and removes its objects as they come
// and go. An object's name must not change while it is indexed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qxrse {

struct FormItem;

class NameIndex {
public:
    FormItem* Find(std::string_view name) const;
    // Indexes the object under its name; the caller has checked that the name is free.
    void Add(FormItem* item);
    void Remove(FormItem* item);

private:
    struct Slot {
        size_t hash = 0;
        FormItem* item = nullptr;  // null: free
    };
    size_t Home(size_t hash) const { return hash & (slots_.size() - 1); }
    void Grow();

    std::vector<Slot> slots_;  // a power of two in size, at most three quarters full
    size_t count_ = 0;
};

}  // namespace qxrse
