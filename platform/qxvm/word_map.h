// WordMap: values by a 16-bit word, in word order, as one sorted array of {word, value} pairs
// instead of a tree node for each: a group's classes, which mostly come with rising words, so
// that most are added at the end. Adding or erasing moves the entries after it (and invalidates
// iterators and references to entries); walks see the words in rising order.
#pragma once

#include "platform/win32/windows.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qxvm {

template <typename Value>
class WordMap {
public:
    using Entry = std::pair<WORD, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // The value of the word, a default value added for it when it has none.
    Value& operator[](WORD word) {
        auto place = LowerBound(word);
        if (place == entries_.end() || place->first != word) place = entries_.emplace(place, word, Value{});
        return place->second;
    }
    // The value of a word the map has (std::out_of_range for one it has not).
    Value& at(WORD word) {
        auto found = find(word);
        if (found == entries_.end()) throw std::out_of_range("no entry for the word");
        return found->second;
    }
    iterator find(WORD word) {
        auto place = LowerBound(word);
        return place != entries_.end() && place->first == word ? place : entries_.end();
    }
    const_iterator find(WORD word) const { return const_cast<WordMap*>(this)->find(word); }
    size_t erase(WORD word) {
        auto place = find(word);
        if (place == entries_.end()) return 0;
        entries_.erase(place);
        return 1;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    iterator LowerBound(WORD word) {
        if (!entries_.empty() && entries_.back().first < word) return entries_.end();  // the usual case
        return std::lower_bound(entries_.begin(), entries_.end(), word,
                                [](const Entry& entry, WORD key) { return entry.first < key; });
    }

    std::vector<Entry> entries_;
};

}  // namespace qxvm
