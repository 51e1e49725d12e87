// CQXWS_ControlWindowIndex: the answers of the painter's window look-ups (which control, and
// which of its definitions, has a window), kept so that painting and hit testing, which look up
// every control they touch, do not walk the whole control list each time.
//
// An answer stands for the control list as it was when it was kept. The index watches the list:
// while it keeps every control's answers (see WantsEveryAnswer), a control leaving takes its
// answers with it, and a control joining is given its own (TakeJoined, KeepJoined) as keeping
// every answer again would give them; otherwise, or when that cannot be told without a walk (a
// listed control holds nested ones, two controls answer for one window, many leave at once, a
// change goes unheard), every item that joins or leaves the list drops them all. The look-ups
// check a kept answer against the definitions it names before they use it (the window can move
// to another definition or go without the list changing); what the index does not hold is found
// by walking the list and then kept.
//
// Ownership: a member of the controls painter; it holds no references, only nodes of its control
// list (whose items are the painter's own objects), each kept while it is linked (a node that
// left is only compared, never followed).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/qxvm/list.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

class CQXWS_Object;
struct ControlDefinition;

class CQXWS_ControlWindowIndex final : private QXVM_ListWatcher {
public:
    // What a look-up walks for: a control's definition or one nested in it, or only its own.
    enum class Match { ByDefinitions, ByOwnWindow };

    struct Answer {
        ControlDefinition* definition = nullptr;  // the one of the control's that has the window
        QXVM_ListNode* node = nullptr;            // the control's node in the list, null for none
        CQXWS_Object* Control() const { return node != nullptr ? static_cast<CQXWS_Object*>(node->item) : nullptr; }
    };

    // The kept answer for the window in the list; an answer without a node when none is kept
    // (or the list changed).
    Answer Find(QXVM_LIST list, Match match, HWND window);
    void Keep(QXVM_LIST list, Match match, HWND window, const Answer& answer);

    // Whether a look-up that has no kept answer should keep every listed control's answers at
    // once: the first time after the list changed, then again only after as many look-ups as the
    // list has items, so that windows of no control cost about the walk they need anyway.
    bool WantsEveryAnswer(QXVM_LIST list);
    // Drops the kept answers before every control's are kept again, each with KeepFirst: room
    // for an answer a listed item is made at once.
    void StartKeepingEvery(QXVM_LIST list);
    void KeepFirst(QXVM_LIST list, Match match, HWND window, const Answer& answer);  // unless one is kept
    // Says, while every control's answers are being kept, that a listed control holds nested
    // controls, whose definitions may hold the window of a control joining later.
    void KeepingHolder();

    // The nodes of the controls that joined the list since its answers were last caught up, in
    // the order they joined: each is to be given its answers with KeepJoined at once (any other
    // call drops every answer while joined nodes are not taken). None unless every answer is kept.
    std::vector<QXVM_ListNode*> TakeJoined(QXVM_LIST list);
    // Keeps a joined control's answer for its own window, for both matches; false, dropping
    // every answer, when another control's is kept for the window (which of the two is listed
    // first is not known).
    bool KeepJoined(QXVM_LIST list, HWND window, const Answer& answer);
    // Drops every answer, to be kept again at the next look-up.
    void DropEvery();

private:
    struct Kept {
        HWND window = nullptr;
        Answer answer;
    };
    // Where each window's answer for each match is among the kept ones: an open-addressed table
    // (linear probing, doubled at half full) of their places plus one, 0 for a free slot, each
    // with the matches it answers in its top bits: a window whose two matches have one answer
    // takes one slot. Emptied whole and never one answer at a time.
    class AnswerTable {
    public:
        std::uint32_t PlaceOf(const std::vector<Kept>& kept, Match match, HWND window) const;  // 0 for none
        // Sets the place of the window's answer for the match, making room for it when it is new.
        void Set(const std::vector<Kept>& kept, Match match, HWND window, std::uint32_t place);
        void Clear();
        // Empties the table with room for that many places without growing.
        void ClearForPlaces(size_t places);

    private:
        static constexpr std::uint32_t kPlaceBits = 0x3FFFFFFF;
        static std::uint32_t MatchBit(Match match) { return match == Match::ByDefinitions ? 0x80000000u : 0x40000000u; }
        size_t Home(HWND window) const;
        // The slot of the window holding the match bit, or the place, or else the free one where a
        // slot of the window would go.
        template <typename Wanted>
        size_t SlotOf(const std::vector<Kept>& kept, HWND window, Wanted wanted) const;
        size_t FreeSlotOf(const std::vector<Kept>& kept, HWND window) const;
        void Grow(const std::vector<Kept>& kept);
        std::vector<std::uint32_t> slots_;
        size_t used_ = 0;
        int shift_ = 64;
    };

    // More leaving at once than this drops every answer, instead of a look over the kept ones
    // for each.
    static constexpr size_t kMostLeavesFollowed = 16;

    void Joined(QXVM_List* list, QXVM_ListNode* node) override;
    void Left(QXVM_List* list, QXVM_ListNode* node) override;
    // Whether the index stands for the list as it is: false (every answer dropped) when it
    // followed another list, or a change of this one went unheard.
    bool Heard(QXVM_LIST list);
    void ForgetLeft();

    void Put(QXVM_LIST list, Match match, HWND window, const Answer& answer, bool replace);
    void Clear();
    void Follow(QXVM_LIST list);

    QXVM_LIST list_ = nullptr;
    std::uint64_t version_ = 0;
    bool keptEvery_ = false;
    bool keepsHolder_ = false;                // see KeepingHolder
    std::vector<QXVM_ListNode*> joined_;      // see TakeJoined
    std::vector<const QXVM_ListNode*> left_;  // nodes whose answers are still to be dropped
    std::uint64_t lookUpsSinceKeptEvery_ = 0;
    // Each answer is kept once: most windows have the same answer for both matches.
    std::vector<Kept> kept_;
    AnswerTable places_;
};
