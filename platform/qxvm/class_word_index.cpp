#include "platform/qxvm/class_word_index.h"

#include "platform/qxvm/type_id.h"

namespace qxvm {

void ClassWordIndex::Set(WORD word, ClassRecord* record) {
    if (!QXVM_IsUserWord(word)) {
        if (record == nullptr) other_.erase(word);
        else other_[word] = record;
        return;
    }
    size_t slot = word - 0x8000u;
    if (slot >= user_.size()) {
        if (record == nullptr) return;
        user_.resize(slot + 1, nullptr);
    }
    user_[slot] = record;
}

}  // namespace qxvm
