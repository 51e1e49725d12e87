#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "framework/controls/control_window_index.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/list.h"

namespace {

using Index = CQXWS_ControlWindowIndex;
using Match = Index::Match;

HWND WindowAt(int i) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10000 + 8 * i)); }
CQXWS_Object* ControlAt(int i) { return reinterpret_cast<CQXWS_Object*>(static_cast<std::uintptr_t>(0x900000 + 16 * i)); }

class ControlWindowIndexTest : public ::testing::Test {
protected:
    ControlWindowIndexTest() : heap_(QXVM_HeapCreate()), list_(QXVM_ListCreate(heap_, 0)) {}
    ~ControlWindowIndexTest() override {
        QXVM_ListDestroy(list_);
        QXVM_HeapDestroy(heap_);
    }
    CQXWS_Object* Found(Match match, HWND window) { return index_.Find(list_, match, window).Control(); }
    // The answer of the i-th control: a node of its own that holds it.
    Index::Answer AnswerFor(int i) {
        QXVM_ListNode& node = nodes_[i];
        node.item = ControlAt(i);
        return {nullptr, &node};
    }
    // Fills the list up to that many items, as the painter's list holds the controls answered for.
    void ListItems(int count) {
        while (int(QXVM_ListOp5042(list_)) < count) QXVM_ListAppend(list_, &item_);
    }

    QXVM_HEAP heap_;
    QXVM_LIST list_;
    Index index_;
    std::map<int, QXVM_ListNode> nodes_;
    int item_ = 0;
};

// Answers kept for up to thousands of windows (the table grows many times over, or is made at
// once for a list of as many items) are each found again, apart by match; Keep replaces an
// answer, KeepFirst keeps the first; a change of the list drops them all.
TEST_F(ControlWindowIndexTest, KeptAnswersAreFoundUntilTheListChanges) {
    for (int count : {1, 7, 9, 300, 2500, 2600}) {
        if (count > 2500) ListItems(count);
        index_.StartKeepingEvery(list_);
        for (int i = 0; i < count; ++i) index_.KeepFirst(list_, Match::ByOwnWindow, WindowAt(i), AnswerFor(i));
        for (int i = 0; i < count; i += 2) index_.KeepFirst(list_, Match::ByOwnWindow, WindowAt(i), AnswerFor(i + 1));
        for (int i = 0; i < count; i += 3) index_.Keep(list_, Match::ByOwnWindow, WindowAt(i), AnswerFor(i + 2));
        index_.Keep(list_, Match::ByDefinitions, WindowAt(0), AnswerFor(99999));
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Found(Match::ByOwnWindow, WindowAt(i)), ControlAt(i % 3 == 0 ? i + 2 : i)) << count << " " << i;
        EXPECT_EQ(Found(Match::ByOwnWindow, WindowAt(count)), nullptr) << count;
        EXPECT_EQ(Found(Match::ByDefinitions, WindowAt(0)), ControlAt(99999)) << count;
        EXPECT_EQ(Found(Match::ByDefinitions, WindowAt(1)), nullptr) << count;
    }
    index_.Keep(list_, Match::ByOwnWindow, nullptr, AnswerFor(1));
    EXPECT_EQ(Found(Match::ByOwnWindow, nullptr), nullptr);  // a null window is looked up afresh

    int item = 0;
    QXVM_ListAppend(list_, &item);
    EXPECT_EQ(Found(Match::ByOwnWindow, WindowAt(3)), nullptr);
    EXPECT_EQ(Found(Match::ByDefinitions, WindowAt(0)), nullptr);
    index_.Keep(list_, Match::ByOwnWindow, WindowAt(3), AnswerFor(3));
    EXPECT_EQ(Found(Match::ByOwnWindow, WindowAt(3)), ControlAt(3));
}

// Both matches of a window often have one answer, kept once: changing it for one match leaves
// the other's as it was, whichever match kept it first, for a few windows and for enough that
// the table grows while the answers part.
TEST_F(ControlWindowIndexTest, AnAnswerKeptForBothMatchesChangesForOneAlone) {
    const struct {
        Match first, changed;
    } kCases[] = {
        {Match::ByOwnWindow, Match::ByOwnWindow},
        {Match::ByOwnWindow, Match::ByDefinitions},
        {Match::ByDefinitions, Match::ByOwnWindow},
        {Match::ByDefinitions, Match::ByDefinitions},
    };
    for (int count : {40, 3000})
        for (const auto& c : kCases) {
            const Match second = c.first == Match::ByOwnWindow ? Match::ByDefinitions : Match::ByOwnWindow;
            const Match other = c.changed == Match::ByOwnWindow ? Match::ByDefinitions : Match::ByOwnWindow;
            index_.StartKeepingEvery(list_);
            for (int i = 0; i < count; ++i) {
                index_.KeepFirst(list_, c.first, WindowAt(i), AnswerFor(i));
                index_.KeepFirst(list_, second, WindowAt(i), AnswerFor(i));
            }
            for (int i = 0; i < count; i += 2) index_.Keep(list_, c.changed, WindowAt(i), AnswerFor(i + 10000));
            for (int i = 0; i < count; i += 4) index_.Keep(list_, c.changed, WindowAt(i), AnswerFor(i + 20000));
            for (int i = 0; i < count; ++i) {
                const int changedTo = i % 4 == 0 ? i + 20000 : i % 2 == 0 ? i + 10000 : i;
                ASSERT_EQ(Found(c.changed, WindowAt(i)), ControlAt(changedTo)) << count << " " << i;
                ASSERT_EQ(Found(other, WindowAt(i)), ControlAt(i)) << count << " " << i;
            }
        }
}

}  // namespace
