#include "platform/qxvm/class_word_index.h"

#include "platform/qxvm/class_model.h"

#include <algorithm>

namespace qxvm {

ClassWordIndex::ClassWordIndex() = default;
ClassWordIndex::~ClassWordIndex() = default;
ClassWordIndex::ClassWordIndex(ClassWordIndex&&) noexcept = default;
ClassWordIndex& ClassWordIndex::operator=(ClassWordIndex&&) noexcept = default;

ClassRecord* ClassWordIndex::Put(std::unique_ptr<ClassRecord> record) {
    const size_t word = QXVM_ClassWord(record->id);
    if (slots_.empty()) first_ = word;
    if (word < first_) {  // a lower word than any so far: the slots move up to make room
        Slots moved(first_ - word + slots_.size());
        std::move(slots_.begin(), slots_.end(), moved.begin() + (first_ - word));
        slots_ = std::move(moved);
        first_ = word;
    }
    const size_t slot = word - first_;
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    if (slots_[slot] == nullptr) ++count_;
    slots_[slot] = std::move(record);
    return slots_[slot].get();
}

void ClassWordIndex::Erase(WORD word) {
    const size_t slot = size_t(word) - first_;
    if (slot >= slots_.size() || slots_[slot] == nullptr) return;
    slots_[slot].reset();
    --count_;
}

void ClassWordIndex::Reserve(WORD next, size_t classes) {
    if (slots_.empty()) first_ = next;
    // With room for a few more: the first class declared after a window of many controls is
    // loaded (a control placed on it) does not move every slot.
    if (next >= first_ && classes > count_) slots_.reserve(next - first_ + (classes - count_) + classes / 8 + 8);
}

}  // namespace qxvm
