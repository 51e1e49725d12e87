#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>

#include "platform/qxvm/pointer_set.h"

namespace {

const void* Address(uintptr_t n) { return reinterpret_cast<const void*>(0x10000 + n * 16); }

// Random inserts and erases over a small pool of addresses (so that runs of neighbouring
// entries form, wrap round the table's end and are cut by erases) answer as a std::set does,
// through growth from empty to thousands of entries and back; a pool of a few dozen keeps its
// page about as full as a listed page can be, so it becomes a bitmap and empties again.
TEST(PointerSet, AnswersAsAnOrderedSetThroughInsertsErasesAndGrowth) {
    struct Case {
        uintptr_t pool;
        int steps;
        int insertPercent;
    };
    for (const Case& c : {Case{8, 2000, 50}, Case{24, 20000, 45}, Case{200, 20000, 60}, Case{5000, 60000, 70},
                          Case{5000, 60000, 30}}) {
        qxvm::PointerSet set;
        std::set<const void*> model;
        std::mt19937 random(unsigned(c.pool));
        for (int step = 0; step < c.steps; ++step) {
            const void* pointer = Address(random() % c.pool);
            if (int(random() % 100) < c.insertPercent) {
                ASSERT_EQ(set.Insert(pointer), model.insert(pointer).second) << step;
            } else {
                ASSERT_EQ(set.Erase(pointer), model.erase(pointer) == 1) << step;
            }
            ASSERT_EQ(set.Size(), model.size());
        }
        for (uintptr_t n = 0; n < c.pool; ++n) EXPECT_EQ(set.Contains(Address(n)), model.count(Address(n)) == 1) << n;
        std::multiset<const void*> visited;
        set.ForEach([&visited](const void* pointer) { visited.insert(pointer); });
        EXPECT_TRUE(std::equal(visited.begin(), visited.end(), model.begin(), model.end()));
        for (const void* pointer : model) EXPECT_TRUE(set.Erase(pointer));
        EXPECT_EQ(set.Size(), 0u);
        EXPECT_FALSE(set.Contains(Address(0)));
    }
}

// Pointers of every kind answer as a set too: neighbours in one page, pointers pages apart (a
// page is given back when its last pointer goes) and pointers that are not 16-byte aligned; a
// visit of the set meets each pointer once.
TEST(PointerSet, AnswersAsASetForPointersPagesApartAndUnaligned) {
    auto address = [](uintptr_t n) {
        switch (n % 3) {
        case 0: return reinterpret_cast<const void*>(0x10000 + n * 16);
        case 1: return reinterpret_cast<const void*>((n << 20) + 0x30);
        default: return reinterpret_cast<const void*>(0x10000 + n * 16 + 8);
        }
    };
    qxvm::PointerSet set;
    std::set<const void*> model;
    std::mt19937 random(3);
    for (int step = 0; step < 30000; ++step) {
        const void* pointer = address(random() % 600);
        if (random() % 2 == 0) {
            ASSERT_EQ(set.Insert(pointer), model.insert(pointer).second) << step;
        } else {
            ASSERT_EQ(set.Erase(pointer), model.erase(pointer) == 1) << step;
        }
        ASSERT_EQ(set.Size(), model.size());
        const void* probe = address(random() % 600);
        ASSERT_EQ(set.Contains(probe), model.count(probe) == 1) << step;
    }
    for (uintptr_t n = 0; n < 600; ++n) EXPECT_EQ(set.Contains(address(n)), model.count(address(n)) == 1) << n;
    std::multiset<const void*> visited;
    set.ForEach([&visited](const void* pointer) { visited.insert(pointer); });
    EXPECT_TRUE(std::equal(visited.begin(), visited.end(), model.begin(), model.end()));
    for (const void* pointer : model) EXPECT_TRUE(set.Erase(pointer));
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(address(1)));
}

}  // namespace
