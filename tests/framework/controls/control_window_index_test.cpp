#include <gtest/gtest.h>

#include <cstdint>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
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

// The index following the list's changes while it keeps every answer: it answers as one made
// afresh from the list as it ends (each listed item for its own window, the first listed one for
// a window), or, where that cannot be told without a walk, it keeps no answer at all (a look-up
// then walks the list). Items are letters, each with a window of its own, an upper-case letter
// with the window of its lower-case one. Steps: "+x" appends x, "+x<y" puts x before y, "-x"
// takes x out, "*" looks up (the joined items given their answers), "!" says a listed control
// holds nested ones.
TEST_F(ControlWindowIndexTest, FollowingJoinsAndLeavesAnswersAsKeepingEveryAnswerAfresh) {
    const struct {
        const char* what;
        const char* opened;
        const char* steps;
        bool followed;
    } kCases[] = {
        {"added at the end", "abc", "+d *", true},
        {"added before others, one look-up after each", "abc", "+d<a * +e<c *", true},
        {"deleted, then put back as an undo puts it", "abcd", "-b * +b<c *", true},
        {"deleted and put back before a look-up (a node freed and taken again)", "abcd", "-b +b<c *", true},
        {"another control added in the node of one deleted", "abcd", "-b +e *", true},
        {"reordered: taken out and put in elsewhere", "abcd", "-a +a<d -d +d<b *", true},
        {"added and deleted before a look-up", "abc", "+d -d *", true},
        {"every control deleted, some put back", "abc", "-a -b -c * +c +a *", true},
        {"more deleted at once than are followed", "abcdefghijklmnopqrstu", "-a -b -c -d -e -f -g -h -i -j -k -l -m -n -o -p -q *", false},
        {"added with the window of a listed control", "abc", "+B *", false},
        {"added while a listed control holds nested ones", "abc", "! +d *", false},
        {"deleted while a listed control holds nested ones", "abc", "! -b *", true},
    };
    static char letters[128];
    auto itemOf = [](char letter) -> void* { return &letters[static_cast<unsigned char>(letter)]; };
    auto windowOf = [](const void* item) {
        return WindowAt(std::tolower(static_cast<int>(static_cast<const char*>(item) - letters)));
    };
    for (const auto& c : kCases) {
        QXVM_LIST list = QXVM_ListCreate(heap_, 0);
        for (const char* letter = c.opened; *letter != '\0'; ++letter) QXVM_ListAppend(list, itemOf(*letter));
        auto keepEvery = [&](Index& index) {
            index.StartKeepingEvery(list);
            for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
                for (Match match : {Match::ByOwnWindow, Match::ByDefinitions})
                    index.KeepFirst(list, match, windowOf(node->item), {nullptr, node});
        };
        auto cursorOn = [&](char letter) {
            for (void* item = QXVM_ListFirst(list); item != nullptr && item != itemOf(letter);) item = QXVM_ListNext(list);
        };
        Index followed;
        keepEvery(followed);
        auto catchUp = [&] {
            for (QXVM_ListNode* node : followed.TakeJoined(list))
                if (!followed.KeepJoined(list, windowOf(node->item), {nullptr, node})) break;
        };
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step == "*") {
                catchUp();
            } else if (step == "!") {
                followed.KeepingHolder();
            } else if (step[0] == '-') {
                cursorOn(step[1]);
                QXVM_ListRemove(list);
            } else if (step.size() > 2) {
                cursorOn(step[3]);
                QXVM_ListInsert(list, itemOf(step[1]));
            } else {
                QXVM_ListAppend(list, itemOf(step[1]));
            }
        }
        catchUp();
        Index afresh;
        keepEvery(afresh);
        for (char letter = 'a'; letter <= 'z'; ++letter)
            for (Match match : {Match::ByOwnWindow, Match::ByDefinitions}) {
                const Index::Answer wanted = c.followed ? afresh.Find(list, match, WindowAt(letter)) : Index::Answer{};
                EXPECT_EQ(followed.Find(list, match, WindowAt(letter)).node, wanted.node) << c.what << ": " << letter;
            }
        QXVM_ListDestroy(list);
    }
}

}  // namespace
