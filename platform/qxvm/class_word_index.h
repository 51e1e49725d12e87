// The classes of one group by class word. User class words (0x8000 up) are given out in order
// and never reused, so they index a vector directly; the system group's words (type codes) go
// to a map. The Group owns the index; the records belong to the group's class list.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/qxvm/type_id.h"
#include "platform/win32/windows.h"

namespace qxvm {

struct ClassRecord;

class ClassWordIndex {
public:
    void Set(WORD word, ClassRecord* record);
    // Inline: every look-up of a class by its id ends here.
    ClassRecord* Find(WORD word) const {
        if (QXVM_IsUserWord(word)) return word - 0x8000u < user_.size() ? user_[word - 0x8000u] : nullptr;
        auto found = other_.find(word);
        return found == other_.end() ? nullptr : found->second;
    }
    void Erase(WORD word) { Set(word, nullptr); }

private:
    std::vector<ClassRecord*> user_;  // by word - 0x8000; null where no class is
    std::unordered_map<WORD, ClassRecord*> other_;
};

}  // namespace qxvm
