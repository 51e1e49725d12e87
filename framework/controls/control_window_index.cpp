#include "framework/controls/control_window_index.h"

#include <algorithm>
#include <bit>

namespace {

bool SameAnswer(const CQXWS_ControlWindowIndex::Answer& a, const CQXWS_ControlWindowIndex::Answer& b) {
    return a.control == b.control && a.definition == b.definition && a.node == b.node;
}

}  // namespace

size_t CQXWS_ControlWindowIndex::AnswerTable::Home(HWND window) const {
    return size_t((reinterpret_cast<std::uintptr_t>(window) * 0x9E3779B97F4A7C15ull) >> shift_);
}

size_t CQXWS_ControlWindowIndex::AnswerTable::SlotOf(const std::vector<Kept>& kept, HWND window) const {
    const size_t mask = slots_.size() - 1;
    size_t at = Home(window);
    while (slots_[at] != 0 && kept[slots_[at] - 1].window != window) at = (at + 1) & mask;
    return at;
}

std::uint32_t CQXWS_ControlWindowIndex::AnswerTable::PlaceOf(const std::vector<Kept>& kept, HWND window) const {
    return used_ == 0 ? 0 : slots_[SlotOf(kept, window)];
}

void CQXWS_ControlWindowIndex::AnswerTable::Set(const std::vector<Kept>& kept, HWND window, std::uint32_t place) {
    if (used_ != 0) {
        if (std::uint32_t& slot = slots_[SlotOf(kept, window)]; slot != 0) {
            slot = place;
            return;
        }
    }
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<std::uint32_t> old = std::move(slots_);
        slots_.assign(std::max<size_t>(16, old.size() * 2), 0);
        shift_ = 64 - std::countr_zero(slots_.size());
        for (std::uint32_t held : old)
            if (held != 0) slots_[SlotOf(kept, kept[held - 1].window)] = held;
    }
    slots_[SlotOf(kept, window)] = place;
    ++used_;
}

void CQXWS_ControlWindowIndex::AnswerTable::Clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    used_ = 0;
}

void CQXWS_ControlWindowIndex::Follow(QXVM_LIST list) {
    const std::uint64_t version = QXVM_ListVersion(list);
    if (list == list_ && version == version_) return;
    list_ = list;
    version_ = version;
    keptEvery_ = false;
    Clear();
}

void CQXWS_ControlWindowIndex::Clear() {
    kept_.clear();
    byDefinitions_.Clear();
    byOwnWindow_.Clear();
}

// An answer equal to the one the other match keeps for the window takes the same place.
void CQXWS_ControlWindowIndex::Put(QXVM_LIST list, Match match, HWND window, const Answer& answer, bool replace) {
    Follow(list);
    if (window == nullptr) return;
    AnswerTable& table = TableOf(match);
    const std::uint32_t place = table.PlaceOf(kept_, window);
    if (place != 0 && (!replace || SameAnswer(kept_[place - 1].answer, answer))) return;
    const std::uint32_t theirs = TableOf(match == Match::ByDefinitions ? Match::ByOwnWindow : Match::ByDefinitions).PlaceOf(kept_, window);
    if (place != 0 && place != theirs) {
        kept_[place - 1].answer = answer;
        return;
    }
    if (theirs != 0 && SameAnswer(kept_[theirs - 1].answer, answer)) {
        table.Set(kept_, window, theirs);
        return;
    }
    kept_.push_back({window, answer});
    table.Set(kept_, window, static_cast<std::uint32_t>(kept_.size()));
}

const CQXWS_ControlWindowIndex::Answer* CQXWS_ControlWindowIndex::Find(QXVM_LIST list, Match match, HWND window) {
    Follow(list);
    ++lookUpsSinceKeptEvery_;
    const std::uint32_t place = window == nullptr ? 0 : TableOf(match).PlaceOf(kept_, window);
    return place != 0 ? &kept_[place - 1].answer : nullptr;
}

void CQXWS_ControlWindowIndex::Keep(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Put(list, match, window, answer, true);
}

bool CQXWS_ControlWindowIndex::WantsEveryAnswer(QXVM_LIST list) {
    Follow(list);
    return !keptEvery_ || lookUpsSinceKeptEvery_ >= QXVM_ListOp5042(list);
}

void CQXWS_ControlWindowIndex::StartKeepingEvery(QXVM_LIST list) {
    Follow(list);
    keptEvery_ = true;
    lookUpsSinceKeptEvery_ = 0;
    Clear();
}

void CQXWS_ControlWindowIndex::KeepFirst(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Put(list, match, window, answer, false);
}
