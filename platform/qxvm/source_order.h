// The classes of a group in the order their first text was handed over. Each class is noted
// once; a bit per class word tells at once whether it is noted already, so that handing over
// the texts of a large window stays linear.
#pragma once

#include "platform/win32/windows.h"

#include <algorithm>
#include <vector>

namespace qxvm {

class SourceOrder {
public:
    // Notes the class at the end unless it is noted already; true when it was added.
    bool Add(WORD word) {
        const size_t bit = Bit(word);
        if (bit < noted_.size() && noted_[bit]) return false;
        if (bit >= noted_.size()) noted_.resize(std::max(bit + 1, std::min(2 * noted_.size(), kBits)));  // grown in steps
        noted_[bit] = true;
        words_.push_back(word);
        return true;
    }
    void Clear() {
        words_.clear();
        noted_.clear();
    }
    bool empty() const { return words_.empty(); }
    size_t size() const { return words_.size(); }
    std::vector<WORD>::const_iterator begin() const { return words_.begin(); }
    std::vector<WORD>::const_iterator end() const { return words_.end(); }

private:
    static constexpr size_t kBits = size_t(1) << 16;  // one for every word
    // A group's class words count up from 0x8000: their bits start at 0.
    static size_t Bit(WORD word) { return WORD(word ^ 0x8000); }

    std::vector<WORD> words_;
    std::vector<bool> noted_;  // by Bit(class word)
};

}  // namespace qxvm
