#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/qxvm/qxvm.h"

namespace {

// A list on its own heap holding the letters of a text as items.
class ListTest : public ::testing::Test {
protected:
    ListTest() : heap_(QXVM_HeapCreate()), list_(QXVM_ListCreate(heap_, 0)) {}
    ~ListTest() override {
        QXVM_ListDestroy(list_);
        EXPECT_EQ(qxvm::HeapBlockCount(heap_), 0u);
        QXVM_HeapDestroy(heap_);
    }

    void* Item(char letter) { return &letters_[letter - 'a']; }
    char Letter(void* item) { return item == nullptr ? '0' : *static_cast<char*>(item); }
    void Fill(const char* text) {
        for (const char* c = text; *c; ++c) QXVM_ListAppend(list_, Item(*c));
    }
    // The items as the record's nodes give them, checking both links and the count.
    std::string Walked() {
        std::string forward;
        const QXVM_ListNode* previous = nullptr;
        for (const QXVM_ListNode* node = list_->first; node != nullptr; node = node->next) {
            EXPECT_EQ(node->previous, previous);
            forward += Letter(node->item);
            previous = node;
        }
        EXPECT_EQ(list_->last, previous);
        EXPECT_EQ(list_->count, forward.size());
        return forward;
    }

    QXVM_HEAP heap_;
    QXVM_LIST list_;
    char letters_[27] = "abcdefghijklmnopqrstuvwxyz";
};

TEST_F(ListTest, WalksBothWaysAndAnswersZeroPastEitherEnd) {
    EXPECT_EQ(QXVM_ListFirst(list_), nullptr);
    EXPECT_EQ(QXVM_ListLast(list_), nullptr);
    Fill("abc");
    EXPECT_EQ(Walked(), "abc");
    EXPECT_EQ(Letter(QXVM_ListFirst(list_)), 'a');
    EXPECT_EQ(Letter(QXVM_ListNext(list_)), 'b');
    EXPECT_EQ(Letter(QXVM_ListNext(list_)), 'c');
    EXPECT_EQ(QXVM_ListNext(list_), nullptr);
    EXPECT_EQ(QXVM_ListNext(list_), nullptr);
    EXPECT_EQ(QXVM_ListPrev(list_), nullptr);
    EXPECT_EQ(Letter(QXVM_ListLast(list_)), 'c');
    EXPECT_EQ(Letter(QXVM_ListPrev(list_)), 'b');
    EXPECT_EQ(Letter(QXVM_ListPrev(list_)), 'a');
    EXPECT_EQ(QXVM_ListPrev(list_), nullptr);
    EXPECT_EQ(list_->cursor, nullptr);
}

TEST_F(ListTest, InsertGoesBeforeTheCursorAndLeavesTheCursorOnTheNewItem) {
    Fill("ac");
    QXVM_ListFirst(list_);
    QXVM_ListNext(list_);
    QXVM_ListNode* node = QXVM_ListInsert(list_, Item('b'));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(list_->cursor, node);
    EXPECT_EQ(Letter(QXVM_ListNext(list_)), 'c');
    QXVM_ListFirst(list_);
    QXVM_ListInsert(list_, Item('z'));
    QXVM_ListNext(list_);
    QXVM_ListNext(list_);
    QXVM_ListNext(list_);
    QXVM_ListNext(list_);  // past the end: inserting appends
    QXVM_ListInsert(list_, Item('d'));
    EXPECT_EQ(Letter(list_->cursor->item), 'd');
    EXPECT_EQ(Walked(), "zabcd");
}

TEST_F(ListTest, RemoveAnswersTheItemAndMovesToTheNextOne) {
    Fill("abcd");
    QXVM_ListFirst(list_);
    QXVM_ListNext(list_);
    EXPECT_EQ(Letter(QXVM_ListRemove(list_)), 'b');
    EXPECT_EQ(Letter(list_->cursor->item), 'c');
    EXPECT_EQ(Letter(QXVM_ListRemove(list_)), 'c');
    EXPECT_EQ(Letter(QXVM_ListRemove(list_)), 'd');
    EXPECT_EQ(QXVM_ListRemove(list_), nullptr);
    EXPECT_EQ(Walked(), "a");
    QXVM_ListFirst(list_);
    QXVM_ListRemove(list_);
    EXPECT_EQ(Walked(), "");
    EXPECT_EQ(list_->first, nullptr);
}

TEST_F(ListTest, ASavedPositionSurvivesANestedWalk) {
    Fill("abcd");
    QXVM_ListFirst(list_);
    QXVM_ListNext(list_);
    QXVM_LISTPOS saved = QXVM_ListSavePos(list_);
    std::string nested;
    for (void* item = QXVM_ListFirst(list_); item != nullptr; item = QXVM_ListNext(list_)) nested += Letter(item);
    EXPECT_EQ(nested, "abcd");
    QXVM_ListRestorePos(list_, saved);
    EXPECT_EQ(Letter(QXVM_ListNext(list_)), 'c');

    // A nested walk that removed the saved item leaves the cursor past the end.
    QXVM_ListFirst(list_);
    saved = QXVM_ListSavePos(list_);
    QXVM_ListRemove(list_);
    QXVM_ListRestorePos(list_, saved);
    EXPECT_EQ(list_->cursor, nullptr);
    EXPECT_EQ(Walked(), "bcd");

    // So does a position of another list, also once the other list has gone.
    QXVM_LIST other = QXVM_ListCreate(heap_, 0);
    QXVM_ListAppend(other, Item('z'));
    QXVM_ListFirst(other);
    QXVM_LISTPOS foreign = QXVM_ListSavePos(other);
    QXVM_ListFirst(list_);
    QXVM_ListRestorePos(list_, foreign);
    EXPECT_EQ(list_->cursor, nullptr);
    QXVM_ListRestorePos(other, foreign);
    EXPECT_EQ(Letter(QXVM_ListNext(other)), '0');
    QXVM_ListDestroy(other);
    QXVM_ListFirst(list_);
    QXVM_ListRestorePos(list_, foreign);
    EXPECT_EQ(list_->cursor, nullptr);
}

// Moves the cursor to the item and saves its position.
QXVM_LISTPOS SavedOn(QXVM_LIST list, void* item) {
    for (void* at = QXVM_ListFirst(list); at != item; at = QXVM_ListNext(list)) {
    }
    return QXVM_ListSavePos(list);
}

// A position that is not a node of the list it is restored in puts the cursor past the end,
// whatever became of its node and of its list; none of these reads the position's memory.
TEST_F(ListTest, AStalePositionIsRefused) {
    struct Stale {
        QXVM_LIST list;  // to restore in
        QXVM_LISTPOS position;
    };
    struct Case {
        const char* name;
        std::function<Stale(std::vector<QXVM_LIST>& made)> stale;  // lists in `made` are destroyed after
    };
    // A position saved in another list (in a group of its own when asked); `then` does what
    // becomes of that list and answers the list to restore in.
    using Then = std::function<QXVM_LIST(QXVM_LIST other, QXVM_GROUP group, std::vector<QXVM_LIST>& made)>;
    auto fromOther = [this](bool ownGroup, Then then) {
        return [this, ownGroup, then](std::vector<QXVM_LIST>& made) {
            QXVM_GROUP group = ownGroup ? QXVM_HeapNewGroup(heap_) : 0;
            QXVM_LIST other = QXVM_ListCreate(heap_, group);
            QXVM_ListAppend(other, Item('z'));
            QXVM_LISTPOS saved = SavedOn(other, Item('z'));
            return Stale{then(other, group, made), saved};
        };
    };
    const Case cases[] = {
        {"its node was removed",
         [&](std::vector<QXVM_LIST>&) {
             QXVM_LISTPOS saved = SavedOn(list_, Item('b'));
             QXVM_ListRemove(list_);
             return Stale{list_, saved};
         }},
        {"its node was saved again, among others, then removed",
         [&](std::vector<QXVM_LIST>&) {
             QXVM_LISTPOS saved = SavedOn(list_, Item('c'));
             for (char letter : std::string("abdcabd")) SavedOn(list_, Item(letter));
             SavedOn(list_, Item('c'));
             QXVM_ListRemove(list_);
             return Stale{list_, saved};
         }},
        {"it is another list's", fromOther(false, [&](QXVM_LIST other, QXVM_GROUP, std::vector<QXVM_LIST>& made) {
             made.push_back(other);
             return list_;
         })},
        {"its list was destroyed", fromOther(false, [&](QXVM_LIST other, QXVM_GROUP, std::vector<QXVM_LIST>&) {
             QXVM_ListDestroy(other);
             return list_;
         })},
        // The allocator mostly gives the new list the old one's block.
        {"its list was destroyed and made again", fromOther(false, [&](QXVM_LIST other, QXVM_GROUP, std::vector<QXVM_LIST>& made) {
             QXVM_ListDestroy(other);
             return made.emplace_back(QXVM_ListCreate(heap_, 0));
         })},
        {"its list's group was freed whole and the list made again",
         fromOther(true, [&](QXVM_LIST, QXVM_GROUP group, std::vector<QXVM_LIST>& made) {
             QXVM_HeapFreeGroup(heap_, group);
             return made.emplace_back(QXVM_ListCreate(heap_, 0));
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXVM_ListDestroy(list_);
        list_ = QXVM_ListCreate(heap_, 0);
        Fill("abcd");
        std::vector<QXVM_LIST> made;
        // Nothing is allocated after the position went stale: a new node could take its block and
        // then rightly stand for it.
        const Stale stale = c.stale(made);
        QXVM_ListFirst(stale.list);
        QXVM_ListRestorePos(stale.list, stale.position);
        EXPECT_EQ(stale.list->cursor, nullptr);
        for (QXVM_LIST other : made) QXVM_ListDestroy(other);
    }
}

// Every node of the list is found again, however its position was had.
TEST_F(ListTest, APositionOfTheListPutsTheCursorOnItsItem) {
    struct Case {
        const char* name;
        char letter;
        std::function<QXVM_LISTPOS()> position;
    };
    const Case cases[] = {
        {"saved", 'c', [&] { return SavedOn(list_, Item('c')); }},
        {"saved, then another saved and removed", 'e',
         [&] {
             QXVM_LISTPOS saved = SavedOn(list_, Item('e'));
             SavedOn(list_, Item('b'));
             QXVM_ListRemove(list_);
             return saved;
         }},
        {"saved before many others", 'b',
         [&] {
             QXVM_LISTPOS saved = SavedOn(list_, Item('b'));
             for (int round = 0; round < 3; ++round)
                 for (char letter : std::string("acdefgh")) SavedOn(list_, Item(letter));
             return saved;
         }},
        {"never saved: the node appending answered", 'i', [&] { return QXVM_ListAppend(list_, Item('i')); }},
        {"never saved: met walking the record", 'g', [&] { return list_->last->previous; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXVM_ListDestroy(list_);
        list_ = QXVM_ListCreate(heap_, 0);
        Fill("abcdefgh");
        const QXVM_LISTPOS position = c.position();
        for (int time = 0; time < 2; ++time) {  // the second time from the positions kept
            QXVM_ListLast(list_);
            QXVM_ListPrev(list_);
            QXVM_ListPrev(list_);
            QXVM_ListRestorePos(list_, position);
            ASSERT_NE(list_->cursor, nullptr);
            EXPECT_EQ(Letter(list_->cursor->item), c.letter);
        }
    }
}

TEST(List, ItemCountFollowsAppendsAndRemovals) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    QXVM_LIST list = QXVM_ListCreate(heap, 0);
    int items[2] = {};
    EXPECT_EQ(QXVM_ListOp5042(nullptr), 0u);
    EXPECT_EQ(QXVM_ListOp5042(list), 0u);
    QXVM_ListAppend(list, &items[0]);
    QXVM_ListAppend(list, &items[1]);
    EXPECT_EQ(QXVM_ListOp5042(list), 2u);
    QXVM_ListFirst(list);
    QXVM_ListRemove(list);
    QXVM_ListRemove(list);
    EXPECT_EQ(QXVM_ListOp5042(list), 0u);
    QXVM_ListDestroy(list);
    QXVM_HeapDestroy(heap);
}

// The version changes with every item linked in or taken out, not with cursor moves, and a
// second list never shares one with the first.
TEST_F(ListTest, VersionChangesWithTheItemsOnly) {
    Fill("ab");
    std::set<std::uint64_t> seen{QXVM_ListVersion(list_)};
    QXVM_ListFirst(list_);
    QXVM_ListNext(list_);
    QXVM_LISTPOS saved = QXVM_ListSavePos(list_);
    QXVM_ListRestorePos(list_, saved);
    EXPECT_EQ(seen.count(QXVM_ListVersion(list_)), 1u);
    const std::function<void()> changes[] = {
        [&] { QXVM_ListAppend(list_, Item('c')); },
        [&] { QXVM_ListInsert(list_, Item('d')); },
        [&] { QXVM_ListRemove(list_); },
        [&] {
            QXVM_ListFirst(list_);
            void* first = QXVM_ListRemove(list_);
            QXVM_ListLast(list_);
            QXVM_ListInsert(list_, first);
        },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_TRUE(seen.insert(QXVM_ListVersion(list_)).second) << Walked();
    }
    QXVM_LIST other = QXVM_ListCreate(heap_, 0);
    EXPECT_TRUE(seen.insert(QXVM_ListVersion(other)).second);
    QXVM_ListDestroy(other);
    EXPECT_EQ(QXVM_ListVersion(nullptr), 0u);
}

// Each watcher hears each item joining or leaving, with the list already changed and the
// item's node, and nothing of cursor moves; watchers hear side by side, each once however often
// it began, until it stops; a list with every slot taken refuses one more.
TEST_F(ListTest, WatchersHearEachItemJoiningAndLeaving) {
    // Each event as a sign, the item's letter and the list's items when it was heard.
    struct Heard final : QXVM_ListWatcher {
        explicit Heard(std::function<std::string(QXVM_List*, char, QXVM_ListNode*)> note) : note(std::move(note)) {}
        void Joined(QXVM_List* list, QXVM_ListNode* node) override { events += note(list, '+', node); }
        void Left(QXVM_List* list, QXVM_ListNode* node) override { events += note(list, '-', node); }
        std::function<std::string(QXVM_List*, char, QXVM_ListNode*)> note;
        std::string events;
    };
    auto note = [this](QXVM_List* list, char sign, QXVM_ListNode* node) {
        EXPECT_EQ(list, list_);
        return std::string{sign, Letter(node->item)} + "=" + Walked() + " ";
    };
    Heard first(note), second(note);
    EXPECT_TRUE(QXVM_ListWatch(list_, &first));
    Fill("ab");
    QXVM_ListFirst(list_);
    QXVM_ListNext(list_);
    QXVM_ListInsert(list_, Item('c'));
    QXVM_ListFirst(list_);
    QXVM_ListRemove(list_);
    EXPECT_EQ(first.events, "+a=a +b=ab +c=acb -a=cb ");
    EXPECT_TRUE(QXVM_ListWatch(list_, &second));
    EXPECT_TRUE(QXVM_ListWatch(list_, &first));
    QXVM_ListAppend(list_, Item('d'));
    QXVM_ListUnwatch(list_, &first);
    QXVM_ListAppend(list_, Item('e'));
    QXVM_ListUnwatch(list_, &second);
    QXVM_ListAppend(list_, Item('f'));
    EXPECT_EQ(first.events, "+a=a +b=ab +c=acb -a=cb +d=cbd ");
    EXPECT_EQ(second.events, "+d=cbd +e=cbde ");

    std::vector<Heard> watchers(QXVM_LIST_WATCHERS + 1, Heard(note));
    for (DWORD slot = 0; slot < QXVM_LIST_WATCHERS; ++slot) EXPECT_TRUE(QXVM_ListWatch(list_, &watchers[slot]));
    EXPECT_FALSE(QXVM_ListWatch(list_, &watchers.back()));
    QXVM_ListUnwatch(list_, &watchers[1]);
    EXPECT_TRUE(QXVM_ListWatch(list_, &watchers.back()));
    QXVM_ListLast(list_);
    QXVM_ListRemove(list_);
    for (size_t slot = 0; slot < watchers.size(); ++slot) EXPECT_EQ(watchers[slot].events, slot == 1 ? "" : "-f=cbde ") << slot;
    EXPECT_FALSE(QXVM_ListWatch(nullptr, &first));
    EXPECT_FALSE(QXVM_ListWatch(list_, nullptr));
}

// Saved positions of many items, some of them taken out: each kept one still puts the cursor on
// its item, each taken out one past the end, whichever items went before or after it (the
// owners of nodes are found by address, many of them near each other).
TEST(List, SavedPositionsOfManyItemsAfterRemovals) {
    struct Case {
        const char* name;
        size_t items;
        std::function<bool(size_t)> removed;
    };
    const Case cases[] = {
        {"every third of a thousand", 1000, [](size_t i) { return i % 3 == 0; }},
        {"the first half", 64, [](size_t i) { return i < 32; }},
        {"all but the last", 200, [](size_t i) { return i != 199; }},
        {"runs of five", 300, [](size_t i) { return i / 5 % 2 == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXVM_HEAP heap = QXVM_HeapCreate();
        QXVM_LIST list = QXVM_ListCreate(heap, 0);
        std::vector<size_t> items(c.items);
        std::vector<QXVM_LISTPOS> saved;
        for (size_t i = 0; i < c.items; ++i) {
            items[i] = i;
            saved.push_back(QXVM_ListAppend(list, &items[i]));
        }
        QXVM_ListFirst(list);
        while (list->cursor != nullptr) {
            if (c.removed(*static_cast<size_t*>(list->cursor->item)))
                QXVM_ListRemove(list);
            else
                QXVM_ListNext(list);
        }
        for (size_t i = 0; i < c.items; ++i) {
            QXVM_ListFirst(list);
            QXVM_ListRestorePos(list, saved[i]);
            if (c.removed(i)) {
                EXPECT_EQ(list->cursor, nullptr) << i;
            } else {
                ASSERT_NE(list->cursor, nullptr) << i;
                EXPECT_EQ(list->cursor->item, &items[i]) << i;
            }
        }
        QXVM_ListDestroy(list);
        EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
        QXVM_HeapDestroy(heap);
    }
}

// Items linked in and taken out in bulk and one by one, at both ends and inside, past the few
// nodes of a list's first heap block and the many of its later ones: after every step the list
// walks as a plain sequence given the same steps does, and once it is empty again nothing of
// where its nodes lay is left on the heap (nodes freed in any order give their blocks back).
TEST(List, HoldsWhatTheSameStepsLeaveInAPlainSequence) {
    struct Step {
        char op;  // 'a' append `count` items; 'r' remove `count` items from `at`; 'i' insert `count` before `at`;
                  // 'x' remove every other item from `at`
        size_t count;
        size_t at = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"filled, emptied from the front", {{'a', 700}, {'r', 700}}},
        {"every other taken out from the second, then the rest", {{'a', 700}, {'x', 0, 1}, {'r', 350, 0}}},
        {"every other taken out, then filled again into the gaps", {{'a', 600}, {'x', 0, 0}, {'a', 400}, {'i', 100, 37}, {'r', 700, 0}}},
        {"a few at a time, in and out", {{'a', 3}, {'r', 2, 0}, {'a', 5}, {'i', 2, 1}, {'r', 8, 0}, {'a', 9}, {'r', 9, 0}}},
        {"the middle taken out of a long list, then the rest", {{'a', 1000}, {'r', 500, 250}, {'a', 20}, {'r', 520, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXVM_HEAP heap = QXVM_HeapCreate();
        QXVM_LIST list = QXVM_ListCreate(heap, 0);
        std::vector<int> items(4000);
        std::vector<int*> expected;
        size_t next = 0;
        auto moveTo = [&](size_t index) {
            QXVM_ListFirst(list);
            for (size_t i = 0; i < index; ++i) QXVM_ListNext(list);
        };
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            if (step.op == 'a') {
                for (size_t n = 0; n < step.count; ++n) {
                    ASSERT_NE(QXVM_ListAppend(list, &items[next]), nullptr);
                    expected.push_back(&items[next++]);
                }
            } else if (step.op == 'i') {
                moveTo(step.at);
                for (size_t n = 0; n < step.count; ++n) {
                    ASSERT_NE(QXVM_ListInsert(list, &items[next]), nullptr);
                    expected.insert(expected.begin() + std::ptrdiff_t(step.at), &items[next++]);
                }
            } else if (step.op == 'r') {
                moveTo(step.at);
                for (size_t n = 0; n < step.count; ++n) EXPECT_EQ(QXVM_ListRemove(list), expected[step.at + n]);
                expected.erase(expected.begin() + std::ptrdiff_t(step.at), expected.begin() + std::ptrdiff_t(step.at + step.count));
            } else {
                moveTo(step.at);
                std::vector<int*> kept(expected.begin(), expected.begin() + std::ptrdiff_t(step.at));
                for (size_t i = step.at; i < expected.size(); ++i) {
                    if ((i - step.at) % 2 == 0) {
                        EXPECT_EQ(QXVM_ListRemove(list), expected[i]);
                    } else {
                        kept.push_back(expected[i]);
                        QXVM_ListNext(list);
                    }
                }
                expected = kept;
            }
            std::vector<int*> walked;
            for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next) walked.push_back(static_cast<int*>(node->item));
            ASSERT_EQ(walked, expected) << "step " << s;
            ASSERT_EQ(QXVM_ListOp5042(list), expected.size()) << "step " << s;
            if (expected.empty()) {
                EXPECT_EQ(qxvm::HeapBlockCount(heap), 1u) << "step " << s;  // the record alone
            }
        }
        QXVM_ListDestroy(list);
        EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
        QXVM_HeapDestroy(heap);
    }
}

TEST(List, LivesInItsHeapGroup) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    QXVM_GROUP group = QXVM_HeapNewGroup(heap);
    QXVM_LIST list = QXVM_ListCreate(heap, group);
    int item = 0;
    QXVM_ListAppend(list, &item);
    QXVM_ListAppend(list, &item);
    EXPECT_GT(qxvm::HeapBlockCount(heap, group), 1u);  // the record and where its nodes lie
    EXPECT_EQ(qxvm::HeapBlockCount(heap, group), qxvm::HeapBlockCount(heap));
    QXVM_HeapFreeGroup(heap, group);
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    EXPECT_EQ(QXVM_ListCreate(nullptr, 0), nullptr);
    QXVM_HeapDestroy(heap);
}

}  // namespace
