/*
 * Keeps look-up answers in a vector, kept_, and finds them through a hash table of places into it,
 * so neither can be cleared or reordered without the other. The public calls that take a list
 * first compare its identity and version in Heard and throw everything away on a mismatch. Joined
 * and Left only note the changes they are told of; the next call settles them before it reads or
 * stores. A full refill calls StartKeepingEvery, then KeepFirst for each answer; the walk over the
 * controls is the caller's.
 */
#include "framework/controls/control_window_index.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

bool SameAnswer(const CQXWS_ControlWindowIndex::Answer& a, const CQXWS_ControlWindowIndex::Answer& b) {
    return a.definition == b.definition && a.node == b.node;
}

}  // namespace

// Multiplies the handle and keeps the top bits: 16 slots give a shift of 60 and so a home from 0
// to 15. The initial shift of 64 is not valid for a 64-bit value, so the table must have its slots
// before this is called.
size_t CQXWS_ControlWindowIndex::AnswerTable::Home(HWND window) const {
    return size_t((reinterpret_cast<std::uintptr_t>(window) * 0x9E3779B97F4A7C15ull) >> shift_);
}

template <typename Wanted>
size_t CQXWS_ControlWindowIndex::AnswerTable::SlotOf(const std::vector<Kept>& kept, HWND window, Wanted wanted) const {
    const size_t mask = slots_.size() - 1;
    size_t at = Home(window);
    // A slot holds no window of its own; it is read from kept, so each place must still be valid
    // there. The loop ends because Set leaves at least half of the slots free.
    while (slots_[at] != 0 && !(kept[(slots_[at] & kPlaceBits) - 1].window == window && wanted(slots_[at])))
        at = (at + 1) & mask;
    return at;
}

std::uint32_t CQXWS_ControlWindowIndex::AnswerTable::PlaceOf(const std::vector<Kept>& kept, Match match,
                                                             HWND window) const {
    // Also covers a table that has no slots yet, which SlotOf could not probe.
    if (used_ == 0) return 0;
    const std::uint32_t bit = MatchBit(match);
    return slots_[SlotOf(kept, window, [bit](std::uint32_t slot) { return (slot & bit) != 0; })] & kPlaceBits;
}

// The match leaves the slot it shares with the other match, or takes over its own slot; it
// joins a slot of the window at that place, or takes a new one.
void CQXWS_ControlWindowIndex::AnswerTable::Set(const std::vector<Kept>& kept, Match match, HWND window,
                                                std::uint32_t place) {
    const std::uint32_t bit = MatchBit(match);
    if (used_ != 0) {
        auto answersMatch = [bit](std::uint32_t slot) { return (slot & bit) != 0; };
        std::uint32_t& held = slots_[SlotOf(kept, window, answersMatch)];
        if (held != 0 && (held & kPlaceBits) == place) return;
        if (held != 0 && (held & ~kPlaceBits) == bit) {
            held = place | bit;
            return;
        }
        // The slot serves both matches here, or is free. With 0xC0000003 held, moving ByOwnWindow
        // to place 7 leaves 0x80000003 for ByDefinitions, and 0x40000007 goes into a slot of its
        // own below.
        held &= ~bit;
        auto atPlace = [place](std::uint32_t slot) { return (slot & kPlaceBits) == place; };
        std::uint32_t& shared = slots_[SlotOf(kept, window, atPlace)];
        if (shared != 0) {
            shared |= bit;
            return;
        }
    }
    // With 16 slots the eighth entry still fits and the ninth doubles the table to 32. Growing
    // moves the slots, so the free one is looked for only afterwards.
    if ((used_ + 1) * 2 > slots_.size()) Grow(kept);
    slots_[FreeSlotOf(kept, window)] = place | bit;
    ++used_;
}

size_t CQXWS_ControlWindowIndex::AnswerTable::FreeSlotOf(const std::vector<Kept>& kept, HWND window) const {
    return SlotOf(kept, window, [](std::uint32_t) { return false; });
}

void CQXWS_ControlWindowIndex::AnswerTable::Grow(const std::vector<Kept>& kept) {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), 0);
    shift_ = 64 - std::countr_zero(slots_.size());
    // A new size changes every home, so each slot is placed again by its window; its place and
    // match bits are carried over as they are.
    for (std::uint32_t held : old)
        if (held != 0) slots_[FreeSlotOf(kept, kept[(held & kPlaceBits) - 1].window)] = held;
}

void CQXWS_ControlWindowIndex::AnswerTable::Clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    used_ = 0;
}

void CQXWS_ControlWindowIndex::AnswerTable::ClearForPlaces(size_t places) {
    // Room for 100 places asks for 200 slots, rounded up to 256: SlotOf's mask needs a power of
    // two.
    const size_t wanted = std::bit_ceil(std::max<size_t>(16, places * 2));
    if (wanted <= slots_.size()) {
        Clear();
        return;
    }
    slots_.assign(wanted, 0);
    shift_ = 64 - std::countr_zero(slots_.size());
    used_ = 0;
}

bool CQXWS_ControlWindowIndex::Heard(QXVM_LIST list) {
    const std::uint64_t version = QXVM_ListVersion(list);
    if (list == list_ && version == version_) return true;
    if (list != list_ && list != nullptr) QXVM_ListWatch(list, this);
    list_ = list;
    version_ = version;
    DropEvery();
    return false;
}

void CQXWS_ControlWindowIndex::Follow(QXVM_LIST list) {
    if (!Heard(list)) return;
    ForgetLeft();
    // A joined control that was not taken may own a window whose answer is missing or belongs to
    // another, so the kept answers can't be relied on.
    if (!joined_.empty()) DropEvery();
}

void CQXWS_ControlWindowIndex::DropEvery() {
    keptEvery_ = false;
    keepsHolder_ = false;
    joined_.clear();
    left_.clear();
    Clear();
}

// Joining and leaving are followed only while every answer is kept (walked answers of the
// other controls may be answers a control joining comes before); a node that left and joins
// again (or is made again for another item) is in both, its old answers dropped first.
void CQXWS_ControlWindowIndex::Joined(QXVM_List* list, QXVM_ListNode* node) {
    if (list != list_) return;
    // Taking over the new version marks this change as heard; otherwise Heard would drop
    // everything at the next call.
    version_ = QXVM_ListVersion(list);
    if (!keptEvery_ || keepsHolder_) {
        DropEvery();
        return;
    }
    joined_.push_back(node);
}

void CQXWS_ControlWindowIndex::Left(QXVM_List* list, QXVM_ListNode* node) {
    if (list != list_) return;
    version_ = QXVM_ListVersion(list);
    // A node that joined and left before it was taken must not be handed out. It still goes into
    // left_, since answers from an earlier stay may name it.
    joined_.erase(std::remove(joined_.begin(), joined_.end(), node), joined_.end());
    if (!keptEvery_ || left_.size() == kMostLeavesFollowed) {
        DropEvery();
        return;
    }
    left_.push_back(node);
}

// An answer of a control that left stays in its place with no node (a look-up finds none kept).
void CQXWS_ControlWindowIndex::ForgetLeft() {
    if (left_.empty()) return;
    for (Kept& kept : kept_)
        if (std::find(left_.begin(), left_.end(), kept.answer.node) != left_.end()) kept.answer = Answer{};
    left_.clear();
}

void CQXWS_ControlWindowIndex::KeepingHolder() { keepsHolder_ = true; }

std::vector<QXVM_ListNode*> CQXWS_ControlWindowIndex::TakeJoined(QXVM_LIST list) {
    // Heard is called instead of Follow, which would drop every answer because joined_ is not
    // empty. Emptying joined_ on return lets the KeepJoined calls that come next pass Follow.
    if (!Heard(list)) return {};
    ForgetLeft();
    return std::exchange(joined_, {});
}

bool CQXWS_ControlWindowIndex::KeepJoined(QXVM_LIST list, HWND window, const Answer& answer) {
    Follow(list);
    if (window == nullptr || answer.node == nullptr) return true;
    // Both matches are checked before either is stored. A place whose node is null belonged to a
    // control that left and is no conflict.
    for (Match match : {Match::ByOwnWindow, Match::ByDefinitions}) {
        const std::uint32_t place = places_.PlaceOf(kept_, match, window);
        if (place != 0 && kept_[place - 1].answer.node != nullptr && kept_[place - 1].answer.node != answer.node) {
            DropEvery();
            return false;
        }
    }
    for (Match match : {Match::ByOwnWindow, Match::ByDefinitions}) Put(list, match, window, answer, true);
    return true;
}

void CQXWS_ControlWindowIndex::Clear() {
    kept_.clear();
    places_.Clear();
}

// An answer equal to the one the other match keeps for the window takes the same place.
void CQXWS_ControlWindowIndex::Put(QXVM_LIST list, Match match, HWND window, const Answer& answer, bool replace) {
    Follow(list);
    if (window == nullptr) return;
    const std::uint32_t place = places_.PlaceOf(kept_, match, window);
    if (place != 0 && (!replace || SameAnswer(kept_[place - 1].answer, answer))) return;
    const Match other = match == Match::ByDefinitions ? Match::ByOwnWindow : Match::ByDefinitions;
    const std::uint32_t theirs = places_.PlaceOf(kept_, other, window);
    // Only a place that the other match does not use may be overwritten; changing a shared one
    // would change the other match's answer too.
    if (place != 0 && place != theirs) {
        kept_[place - 1].answer = answer;
        return;
    }
    if (theirs != 0 && SameAnswer(kept_[theirs - 1].answer, answer)) {
        places_.Set(kept_, match, window, theirs);
        return;
    }
    // Places count from one, so the size after the push is the new answer's place. It must be in
    // kept_ before the table refers to it.
    kept_.push_back({window, answer});
    places_.Set(kept_, match, window, static_cast<std::uint32_t>(kept_.size()));
}

CQXWS_ControlWindowIndex::Answer CQXWS_ControlWindowIndex::Find(QXVM_LIST list, Match match, HWND window) {
    Follow(list);
    ++lookUpsSinceKeptEvery_;
    const std::uint32_t place = window == nullptr ? 0 : places_.PlaceOf(kept_, match, window);
    return place != 0 ? kept_[place - 1].answer : Answer{};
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
    // KeepingHolder has to be called after this, during the refill, or its mark is lost.
    keepsHolder_ = false;
    lookUpsSinceKeptEvery_ = 0;
    // With room for the answers of controls placed after, which join these one by one: the first
    // of them does not copy every answer kept into a larger block.
    const size_t items = QXVM_ListOp5042(list);
    kept_.clear();
    kept_.reserve(items + items / 8 + 8);
    places_.ClearForPlaces(items);
}

// The first answer given for a window stays, so the order of the calls decides which control wins.
void CQXWS_ControlWindowIndex::KeepFirst(QXVM_LIST list, Match match, HWND window, const Answer& answer) {
    Put(list, match, window, answer, false);
}
