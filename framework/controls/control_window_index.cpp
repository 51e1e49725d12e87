#include "framework/controls/control_window_index.h"

#include <algorithm>
#include <bit>

size_t CQXWS_ControlWindowIndex::AnswerTable::Home(HWND window) const {
    return size_t((reinterpret_cast<std::uintptr_t>(window) * 0x9E3779B97F4A7C15ull) >> shift_);
}

CQXWS_ControlWindowIndex::AnswerTable::Slot* CQXWS_ControlWindowIndex::AnswerTable::SlotFor(HWND window) {
    const size_t mask = slots_.size() - 1;
    size_t at = Home(window);
    while (slots_[at].window != nullptr && slots_[at].window != window) at = (at + 1) & mask;
    return &slots_[at];
}

const CQXWS_ControlWindowIndex::Answer* CQXWS_ControlWindowIndex::AnswerTable::Find(HWND window) const {
    if (window == nullptr || used_ == 0) return nullptr;
    const Slot* slot = const_cast<AnswerTable*>(this)->SlotFor(window);
    return slot->window != nullptr ? &slot->answer : nullptr;
}

void CQXWS_ControlWindowIndex::AnswerTable::Put(HWND window, const Answer& answer, bool replace) {
    if (window == nullptr) return;
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot* slot = SlotFor(window);
    if (slot->window == nullptr) {
        *slot = Slot{window, answer};
        ++used_;
    } else if (replace) {
        slot->answer = answer;
    }
}

void CQXWS_ControlWindowIndex::AnswerTable::Clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

void CQXWS_ControlWindowIndex::AnswerTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    shift_ = 64 - std::countr_zero(slots_.size());
    for (const Slot& kept : old)
        if (kept.window != nullptr) *SlotFor(kept.window) = kept;
}

void CQXWS_ControlWindowIndex::Follow(QXVM_LIST list) {
    const std::uint64_t version = QXVM_ListVersion(list);
    if (list == list_ && version == version_) return;
    list_ = list;
    version_ = version;
    keptEvery_ = false;
    byDefinitions_.Clear();
    byOwnWindow_.Clear();
}

const CQXWS_ControlWindowIndex::Answer* CQXWS_ControlWindowIndex::Find(QXVM_LIST list, Match match, HWND window) {
    Follow(list);
    ++lookUpsSinceKeptEvery_;
    return (match == Match::ByDefinitions ? byDefinitions_ : byOwnWindow_).Find(window);
}

void CQXWS_ControlWindowIndex::Keep(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Follow(list);
    (match == Match::ByDefinitions ? byDefinitions_ : byOwnWindow_).Put(window, answer, true);
}

bool CQXWS_ControlWindowIndex::WantsEveryAnswer(QXVM_LIST list) {
    Follow(list);
    return !keptEvery_ || lookUpsSinceKeptEvery_ >= QXVM_ListOp5042(list);
}

void CQXWS_ControlWindowIndex::StartKeepingEvery(QXVM_LIST list) {
    Follow(list);
    keptEvery_ = true;
    lookUpsSinceKeptEvery_ = 0;
    byDefinitions_.Clear();
    byOwnWindow_.Clear();
}

void CQXWS_ControlWindowIndex::KeepFirst(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Follow(list);
    (match == Match::ByDefinitions ? byDefinitions_ : byOwnWindow_).Put(window, answer, false);
}
