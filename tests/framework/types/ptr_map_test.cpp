#include "framework/types/ptr_map.h"
#include "framework/types/type_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using IdMap = CQXWS_PtrMap<DWORD, void*>;

void* V(uintptr_t n) { return reinterpret_cast<void*>(n); }

template <typename Map>
struct Snapshot {
    using Value = decltype(std::declval<Map>().Lookup(0));
    std::vector<DWORD> keys;
    std::vector<Value> values;
};

template <typename Map>
Snapshot<Map> TakeSnapshot(const Map& map) {
    Snapshot<Map> s;
    s.keys.resize(static_cast<size_t>(map.GetCount()));
    s.values.resize(s.keys.size());
    EXPECT_EQ(map.GetAll(s.keys.data(), s.values.data(), static_cast<int>(s.keys.size())), map.GetCount());
    return s;
}

TEST(PtrMap, UnusedMapHasNoTableUntilTheFirstSetAt) {
    size_t blocks = qxvm::LiveBlockCount();
    {
        IdMap map;
        EXPECT_EQ(map.Lookup(5), nullptr);
        map.RemoveKey(5);
        EXPECT_EQ(map.GetBucketCount(), 0);
        EXPECT_EQ(map.GetCount(), 0);
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks);

        EXPECT_TRUE(map.SetAt(5, V(50)));
        EXPECT_EQ(map.GetBucketCount(), 17);
        EXPECT_EQ(map.Lookup(5), V(50));
    }
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);  // its arrays freed
}

TEST(PtrMap, SettingAKeyAgainReplacesItsValue) {
    IdMap map;
    map.SetAt(7, V(1));
    map.SetAt(7, V(2));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.Lookup(7), V(2));
}

TEST(PtrMap, KeysOfOneBucketKeepInsertionOrderAndBucketsGoInIndexOrder) {
    IdMap map;
    for (DWORD key : {3u + 17u * 2, 20u, 3u, 1u, 18u}) map.SetAt(key, V(key));
    auto s = TakeSnapshot(map);
    EXPECT_EQ(s.keys, (std::vector<DWORD>{1, 18, 37, 20, 3}));
    EXPECT_EQ(s.values[2], V(37));
}

TEST(PtrMap, RemovalWhileWalkingASnapshotIsSafe) {
    IdMap map;
    for (DWORD key = 0; key < 60; ++key) map.SetAt(key, V(key + 1));
    auto s = TakeSnapshot(map);
    for (size_t i = 0; i < s.keys.size(); ++i)
        if (s.keys[i] % 2 == 0) map.RemoveKey(s.keys[i]);
    EXPECT_EQ(map.GetCount(), 30);
    EXPECT_EQ(map.Lookup(4), nullptr);
    EXPECT_EQ(map.Lookup(5), V(6));
    map.RemoveKey(1000);  // absent
    EXPECT_EQ(map.GetCount(), 30);
}

TEST(PtrMap, GetAllWritesNoMoreThanTheCapacity) {
    IdMap map;
    for (DWORD key = 0; key < 5; ++key) map.SetAt(key, V(key));
    DWORD keys[3] = {};
    void* values[3] = {};
    EXPECT_EQ(map.GetAll(keys, values, 3), 3);
}

TEST(PtrMap, RemoveAllKeepsTheTableAndInitHashTableRemakesIt) {
    IdMap map;
    map.SetAt(1, V(1));
    map.SetAt(2, V(2));
    map.RemoveAll();
    EXPECT_EQ(map.GetBucketCount(), 17);
    map.SetAt(3, V(3));
    EXPECT_EQ(map.GetCount(), 1);

    EXPECT_TRUE(map.InitHashTable(217));
    EXPECT_EQ(map.GetBucketCount(), 217);
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(PtrMap, AssignCopiesTheBucketCountAndEveryChainInOrder) {
    IdMap from;
    from.InitHashTable(5);
    for (DWORD key : {6u, 1u, 11u, 2u}) from.SetAt(key, V(key * 10));
    IdMap copy;
    copy.SetAt(99, V(1));
    copy = from;
    EXPECT_EQ(copy.GetBucketCount(), 5);
    EXPECT_EQ(TakeSnapshot(copy).keys, TakeSnapshot(from).keys);
    EXPECT_EQ(copy.Lookup(11), V(110));
    EXPECT_EQ(copy.Lookup(99), nullptr);
}

TEST(PtrMap, PointerKeysHashByTheirValue) {
    int items[3] = {};
    CQXWS_PtrMap<int*, void*> map;
    for (int& item : items) map.SetAt(&item, &item);
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.Lookup(&items[1]), &items[1]);
    map.RemoveKey(&items[1]);
    EXPECT_EQ(map.Lookup(&items[1]), nullptr);
}

// A map far longer than its 17 buckets (long probe runs, arrays grown) answers as a short
// one: values after replacing and removing, the count, and GetAll's bucket-and-chain order.
TEST(PtrMap, ALongMapAnswersAsItsChainsDo) {
    IdMap map;
    std::map<DWORD, uintptr_t> expected;
    std::vector<DWORD> inserted;
    for (DWORD key = 1; key <= 500; ++key) {
        map.SetAt(key * 3, V(key));
        expected[key * 3] = key;
        inserted.push_back(key * 3);
    }
    for (DWORD key = 3; key <= 1500; key += 21) {
        map.RemoveKey(key);
        expected.erase(key);
    }
    for (DWORD key = 1501; key <= 1520; ++key) {  // some after a removed last node of their chain
        map.SetAt(key, V(key));
        expected[key] = key;
        inserted.push_back(key);
    }
    for (DWORD key = 15; key <= 1500; key += 15)
        if (expected.count(key) != 0) {
            map.SetAt(key, V(key + 7));
            expected[key] = key + 7;
        }
    EXPECT_EQ(map.GetCount(), static_cast<int>(expected.size()));
    for (DWORD key = 0; key <= 1522; ++key) {
        auto found = expected.find(key);
        EXPECT_EQ(map.Lookup(key), V(found == expected.end() ? 0 : found->second)) << key;
    }
    std::vector<DWORD> order;
    for (DWORD bucket = 0; bucket < 17; ++bucket)
        for (DWORD key : inserted)
            if (key % 17 == bucket && expected.count(key) != 0) order.push_back(key);
    EXPECT_EQ(TakeSnapshot(map).keys, order);

    IdMap copy;
    copy = map;
    EXPECT_EQ(TakeSnapshot(copy).keys, order);
    EXPECT_EQ(copy.Lookup(order.back()), map.Lookup(order.back()));
    map.RemoveAll();
    EXPECT_EQ(map.Lookup(order.front()), nullptr);
    EXPECT_EQ(map.GetCount(), 0);
}

// Keys set, replaced and removed in a long mixed run (removals leave holes that are closed up
// later, and take keys out of the middle of probe runs) answer as a model of the chained
// table does: each key's value, the count, and GetAll's order, also cut short by a capacity.
TEST(PtrMap, MixedSettingAndRemovingAnswersAsAModelOfTheChainsDoes) {
    const struct {
        int bucketCount;
        DWORD keyRange;
        int removeOneIn;
    } kRuns[] = {{17, 64, 3}, {17, 2000, 2}, {5, 300, 4}, {217, 40, 2}};
    for (const auto& run : kRuns) {
        IdMap map;
        ASSERT_TRUE(map.InitHashTable(run.bucketCount));
        std::map<DWORD, uintptr_t> values;
        std::vector<DWORD> setOrder;  // keys in the order they were first set, removed ones out
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (int step = 0; step < 6000; ++step) {
            const DWORD key = next() % run.keyRange;
            if (next() % run.removeOneIn == 0) {
                map.RemoveKey(key);
                if (values.erase(key) != 0) setOrder.erase(std::find(setOrder.begin(), setOrder.end(), key));
            } else {
                ASSERT_TRUE(map.SetAt(key, V(step + 1)));
                if (values.count(key) == 0) setOrder.push_back(key);
                values[key] = uintptr_t(step + 1);
            }
            if (step % 500 != 0) continue;
            for (DWORD probe = 0; probe < run.keyRange; ++probe) {
                auto found = values.find(probe);
                ASSERT_EQ(map.Lookup(probe), V(found == values.end() ? 0 : found->second)) << probe << " at " << step;
            }
        }
        ASSERT_EQ(map.GetCount(), static_cast<int>(values.size()));
        std::vector<DWORD> order;
        for (int bucket = 0; bucket < run.bucketCount; ++bucket)
            for (DWORD key : setOrder)
                if (static_cast<int>(key % static_cast<DWORD>(run.bucketCount)) == bucket) order.push_back(key);
        auto s = TakeSnapshot(map);
        EXPECT_EQ(s.keys, order);
        for (size_t i = 0; i < s.keys.size(); ++i) EXPECT_EQ(s.values[i], V(values[s.keys[i]]));

        std::vector<DWORD> firstKeys(order.size() / 3);
        std::vector<void*> firstValues(firstKeys.size());
        EXPECT_EQ(map.GetAll(firstKeys.data(), firstValues.data(), static_cast<int>(firstKeys.size())),
                  static_cast<int>(firstKeys.size()));
        EXPECT_EQ(firstKeys, std::vector<DWORD>(order.begin(), order.begin() + static_cast<long>(firstKeys.size())));
    }
}

// A key that needs larger arrays when one of them cannot be had is refused, and the map keeps
// what it held; the next try succeeds.
TEST(PtrMap, AKeyRefusedForWantOfMemoryLeavesTheMapAsItWas) {
    for (size_t failing : {1u, 2u}) {  // the entries, the table
        IdMap map;
        for (DWORD key = 1; key <= 8; ++key) ASSERT_TRUE(map.SetAt(key, V(key)));  // the first arrays full
        const size_t blocks = qxvm::LiveBlockCount();
        qxvm::FailAllocationAt(failing);
        EXPECT_FALSE(map.SetAt(9, V(9))) << failing;
        qxvm::FailAllocationAt(0);
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks) << failing;
        EXPECT_EQ(map.GetCount(), 8);
        EXPECT_EQ(map.Lookup(9), nullptr);
        EXPECT_EQ(map.Lookup(8), V(8));
        EXPECT_TRUE(map.SetAt(9, V(9)));
        EXPECT_EQ(map.Lookup(9), V(9));
    }
}

TEST(TypeCache, GroupWordsTellClassesApartUnlessThereIsNoClass) {
    CQXWS_TypeCache cache;
    auto* a = reinterpret_cast<IQXWS_PropertyCollection*>(V(0x10));
    auto* b = reinterpret_cast<IQXWS_PropertyCollection*>(V(0x20));
    TypeId inGroup1 = QXVM_MakeTypeId(1, 0x8001);
    TypeId inGroup2 = QXVM_MakeTypeId(2, 0x8001);
    cache.SetAt(inGroup1, CQXWS_CachedType::Of(a));
    cache.SetAt(inGroup2, CQXWS_CachedType::Of(b));
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(cache.Lookup(inGroup1).Type(), a);
    EXPECT_EQ(cache.Lookup(inGroup2).Type(), b);

    // Class word 0xC000: the group word plays no part, in the hash as in the equality.
    cache.SetAt(QXVM_MakeTypeId(3, QXVM_CLASS_NONE), CQXWS_CachedType::Of(a));
    EXPECT_EQ(cache.Lookup(QXVM_MakeTypeId(9, QXVM_CLASS_NONE)).Type(), a);
    cache.SetAt(QXVM_MakeTypeId(4, QXVM_CLASS_NONE), CQXWS_CachedType::Of(b));
    EXPECT_EQ(cache.GetCount(), 3);

    // The same once the cache holds many keys.
    for (WORD word = 0x8100; word < 0x8180; ++word) cache.SetAt(QXVM_MakeTypeId(1, word), CQXWS_CachedType::Of(a));
    EXPECT_EQ(cache.Lookup(QXVM_MakeTypeId(7, QXVM_CLASS_NONE)).Type(), b);
    EXPECT_EQ(cache.Lookup(inGroup2).Type(), b);
    EXPECT_EQ(cache.Lookup(QXVM_MakeTypeId(2, 0x8100)).Type(), nullptr);
    cache.SetAt(QXVM_MakeTypeId(8, QXVM_CLASS_NONE), CQXWS_CachedType::Of(a));
    EXPECT_EQ(cache.Lookup(QXVM_MakeTypeId(3, QXVM_CLASS_NONE)).Type(), a);
    EXPECT_EQ(cache.GetCount(), 3 + 0x80);
}

TEST(TypeCache, TheBucketIsTheKeyWithItsWordsSwapped) {
    // With 7 buckets (65536 is 2 modulo 7) the swap moves keys: each key below has a bucket
    // of its own, or shares one in insertion order, only when the words are swapped and the
    // group word of a key without a class is left out.
    CQXWS_TypeCache cache;
    ASSERT_TRUE(cache.InitHashTable(7));
    const struct {
        TypeId key;
        int bucket;  // (group << 16 | class) modulo 7
    } kKeys[] = {
        {QXVM_MakeTypeId(2, 0x8001), 6},
        {QXVM_MakeTypeId(5, QXVM_CLASS_NONE), 5},  // 0xC000 alone
        {QXVM_MakeTypeId(0, 5), 5},
        {QXVM_MakeTypeId(1, 2), 4},
        {QXVM_MakeTypeId(3, 1), 0},
    };
    for (const auto& k : kKeys) {
        EXPECT_EQ(static_cast<int>(CQXWS_TypeIdKeyRules::Hash(k.key) % 7), k.bucket) << std::hex << k.key;
        cache.SetAt(k.key, CQXWS_CachedType::Of(reinterpret_cast<IQXWS_PropertyCollection*>(V(1))));
    }
    EXPECT_EQ(TakeSnapshot(cache).keys,
              (std::vector<DWORD>{QXVM_MakeTypeId(3, 1), QXVM_MakeTypeId(1, 2), QXVM_MakeTypeId(5, QXVM_CLASS_NONE),
                                  QXVM_MakeTypeId(0, 5), QXVM_MakeTypeId(2, 0x8001)}));
}

}  // namespace
