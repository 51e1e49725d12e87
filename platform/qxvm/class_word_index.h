// The classes of one group, owned and found by class word. A group's words lie close together
// (user class words are given out from 0x8000 up and never reused; the system group's are the
// type codes, a short run), so the records sit in one array by word less the lowest word there
// is, null where no class is: finding a class is one subtraction and one read, and each class
// costs one pointer. Walks see the classes in rising word order.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/win32/windows.h"

namespace qxvm {

struct ClassRecord;

class ClassWordIndex {
    using Slots = std::vector<std::unique_ptr<ClassRecord>>;

public:
    ClassWordIndex();
    ~ClassWordIndex();
    ClassWordIndex(ClassWordIndex&&) noexcept;
    ClassWordIndex& operator=(ClassWordIndex&&) noexcept;

    // The classes in word order, each a record pointer.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ClassRecord*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ClassRecord*;

        Iterator() = default;
        Iterator(Slots::const_iterator at, Slots::const_iterator end) : at_(at), end_(end) { SkipEmpty(); }
        ClassRecord* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            SkipEmpty();
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipEmpty() {
            while (at_ != end_ && *at_ == nullptr) ++at_;
        }
        Slots::const_iterator at_, end_;
    };

    // Inline: every look-up of a class by its id ends here.
    ClassRecord* Find(WORD word) const {
        const size_t slot = size_t(word) - first_;  // wraps past the end below the first word
        return slot < slots_.size() ? slots_[slot].get() : nullptr;
    }
    // Files the record under its id's word, in place of the class that had the word.
    ClassRecord* Put(std::unique_ptr<ClassRecord> record);
    void Erase(WORD word);
    // Room for that many classes in all and a few more, new ones given words from `next` up (a
    // group about to gain many).
    void Reserve(WORD next, size_t classes);
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Iterator begin() const { return Iterator(slots_.begin(), slots_.end()); }
    Iterator end() const { return Iterator(slots_.end(), slots_.end()); }

private:
    Slots slots_;        // by word - first_
    size_t first_ = 0;   // the word of slots_[0]
    size_t count_ = 0;   // records filed
};

}  // namespace qxvm
