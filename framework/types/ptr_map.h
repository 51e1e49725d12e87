// CQXWS_PtrMap: the module's hash map from a key (a 32-bit identifier or a pointer) to a
// pointer-sized value. Its order is that of a chained table of a fixed bucket count (17 by
// default, set by the first SetAt or by InitHashTable): buckets in index order, each bucket's
// keys in the order they were first set. It owns its arrays (from QXVM_New), never what the
// values point to: the owner releases those, usually through a GetAll snapshot first.
//
// The entries sit in one array in the order they were set, a removed one left as a hole until
// holes outnumber the entries, when the array is closed up; look-ups go through a table of
// entry positions (open addressing, linear probing, at most half full). A map so costs three
// blocks in all instead of one or two a key, and GetAll sorts the entries by bucket as it
// writes them.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The key rules of the generic instances: Hash, whose value modulo the bucket count is the key's
// bucket, is the key's unsigned value; Canonical gives one value for all equal keys and
// different values for keys that differ (here the key's value: keys are equal when they are the
// same value).
template <typename Key>
struct CQXWS_PtrMapKeyRules {
    static UINT Hash(Key key) { return static_cast<UINT>(static_cast<uintptr_t>(key)); }
    static uint64_t Canonical(Key key) { return static_cast<uint64_t>(key); }
};
template <typename Pointee>
struct CQXWS_PtrMapKeyRules<Pointee*> {
    static UINT Hash(Pointee* key) { return static_cast<UINT>(reinterpret_cast<uintptr_t>(key)); }
    static uint64_t Canonical(Pointee* key) { return reinterpret_cast<uintptr_t>(key); }
};

template <typename Key, typename Value, typename KeyRules = CQXWS_PtrMapKeyRules<Key>>
class CQXWS_PtrMap {
    static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

public:
    static constexpr int kDefaultBucketCount = 17;

    CQXWS_PtrMap() = default;
    CQXWS_PtrMap(const CQXWS_PtrMap& other) { Assign(other); }
    CQXWS_PtrMap& operator=(const CQXWS_PtrMap& other) { return Assign(other); }
    ~CQXWS_PtrMap() { RemoveAll(); }

    // Drops every entry and orders the map by that many buckets. False (and no bucket count)
    // for a count below 1.
    bool InitHashTable(int bucketCount) {
        RemoveAll();
        bucketCount_ = bucketCount > 0 ? bucketCount : 0;
        return bucketCount_ != 0;
    }

    // The value of the equal key; a null value when the key is absent (a stored null value looks
    // the same).
    Value Lookup(Key key) const {
        const uint32_t* slot = FindSlot(key);
        return slot != nullptr && *slot != 0 ? entries_[*slot - 1].value : Value{};
    }

    // Replaces the value of an equal key, or adds the key after every other. False, with the
    // map unchanged, when an array cannot be allocated.
    bool SetAt(Key key, Value value) {
        if (bucketCount_ == 0) bucketCount_ = kDefaultBucketCount;
        if (uint32_t* slot = FindSlot(key); slot != nullptr && *slot != 0) {
            entries_[*slot - 1].value = value;
            return true;
        }
        if (used_ == entryCapacity_ && !MakeRoom()) return false;
        entries_[used_] = Entry{key, KeyRules::Hash(key) % static_cast<UINT>(bucketCount_), value};
        *FindSlot(key) = ++used_;
        ++count_;
        return true;
    }

    // Takes the equal key's entry out; the value is not touched.
    void RemoveKey(Key key) {
        uint32_t* slot = FindSlot(key);
        if (slot == nullptr || *slot == 0) return;
        entries_[*slot - 1].bucket = kRemoved;
        --count_;
        ClearSlot(static_cast<uint32_t>(slot - slots_));
        if (used_ - count_ > count_) Compact();
    }

    // Drops every entry and frees the arrays; the map keeps its bucket count.
    void RemoveAll() {
        QXVM_Delete(entries_);
        QXVM_Delete(slots_);
        QXVM_Delete(bucketStarts_);
        entries_ = nullptr;
        slots_ = nullptr;
        bucketStarts_ = nullptr;
        entryCapacity_ = slotCapacity_ = used_ = count_ = 0;
    }

    int GetCount() const { return static_cast<int>(count_); }

    int GetBucketCount() const { return bucketCount_; }

    // Writes the entries in the map's order (buckets in index order, each bucket's keys in the
    // order they were set) into the two caller arrays, at most capacity of them; answers the
    // number written. The snapshot lets the owner release or re-key values while it changes the
    // map.
    int GetAll(Key* keys, Value* values, int capacity) const {
        if (count_ == 0 || capacity <= 0) return 0;
        // A counting sort by bucket: each bucket's first place in the order, then the entries.
        std::memset(bucketStarts_, 0, sizeof(uint32_t) * static_cast<size_t>(bucketCount_));
        for (uint32_t i = 0; i < used_; ++i)
            if (entries_[i].bucket != kRemoved) ++bucketStarts_[entries_[i].bucket];
        uint32_t next = 0;
        for (int bucket = 0; bucket < bucketCount_; ++bucket) {
            const uint32_t size = bucketStarts_[bucket];
            bucketStarts_[bucket] = next;
            next += size;
        }
        const uint32_t limit = static_cast<uint32_t>(capacity);
        for (uint32_t i = 0; i < used_; ++i) {
            const Entry& entry = entries_[i];
            if (entry.bucket == kRemoved) continue;
            const uint32_t at = bucketStarts_[entry.bucket]++;
            if (at >= limit) continue;
            keys[at] = entry.key;
            values[at] = entry.value;
        }
        return static_cast<int>(count_ < limit ? count_ : limit);
    }

    // Makes this map with the other's bucket count and entries in the other's order. When an
    // allocation fails this map is left empty.
    CQXWS_PtrMap& Assign(const CQXWS_PtrMap& other) {
        if (this == &other) return *this;
        InitHashTable(other.bucketCount_);
        uint32_t capacity = kFirstEntryCapacity;
        while (capacity < other.count_) capacity *= 2;
        if (other.count_ == 0 || !Grow(capacity)) return *this;
        for (uint32_t i = 0; i < other.used_; ++i)
            if (other.entries_[i].bucket != kRemoved) entries_[used_++] = other.entries_[i];
        count_ = used_;
        Compact();
        return *this;
    }

private:
    struct Entry {
        Key key;
        UINT bucket;  // kRemoved: a hole
        Value value;
    };
    static constexpr UINT kRemoved = UINT(-1);
    static constexpr uint32_t kFirstEntryCapacity = 8;

    // The table slot of the equal key, or the empty slot where it would go; null while there
    // is no table. A slot holds an entry's position plus one, 0 when empty.
    uint32_t* FindSlot(Key key) const {
        if (slotCapacity_ == 0) return nullptr;
        const uint64_t canonical = KeyRules::Canonical(key);
        for (uint32_t i = HomeOf(canonical);; i = (i + 1) & (slotCapacity_ - 1)) {
            uint32_t* slot = &slots_[i];
            if (*slot == 0 || KeyRules::Canonical(entries_[*slot - 1].key) == canonical) return slot;
        }
    }

    uint32_t HomeOf(uint64_t canonical) const {
        return static_cast<uint32_t>((canonical * 0x9E3779B97F4A7C15ull) >> 32) & (slotCapacity_ - 1);
    }

    // Empties the slot and moves back each later slot of the probe run that would no longer be
    // reached from its entry's home.
    void ClearSlot(uint32_t hole) {
        const uint32_t mask = slotCapacity_ - 1;
        slots_[hole] = 0;
        for (uint32_t i = (hole + 1) & mask; slots_[i] != 0; i = (i + 1) & mask) {
            const uint32_t home = HomeOf(KeyRules::Canonical(entries_[slots_[i] - 1].key));
            // It stays when its home lies after the hole, up to its own slot, going round.
            if (((i - home) & mask) < ((i - hole) & mask)) continue;
            slots_[hole] = slots_[i];
            slots_[i] = 0;
            hole = i;
        }
    }

    // Room for one more entry: the holes closed up when they are half the array, else arrays
    // twice as large.
    bool MakeRoom() {
        if (used_ != 0 && used_ - count_ >= used_ / 2) {
            Compact();
            return true;
        }
        return Grow(entryCapacity_ == 0 ? kFirstEntryCapacity : entryCapacity_ * 2);
    }

    // Arrays for that many entries (more than are used), the entries kept in order; false, with
    // the map unchanged, when one cannot be allocated.
    bool Grow(uint32_t capacity) {
        auto* entries = static_cast<Entry*>(QXVM_New(sizeof(Entry) * capacity));
        auto* slots = static_cast<uint32_t*>(QXVM_New(sizeof(uint32_t) * capacity * 2));
        auto* starts = bucketStarts_ != nullptr
                           ? bucketStarts_
                           : static_cast<uint32_t*>(QXVM_New(sizeof(uint32_t) * static_cast<size_t>(bucketCount_)));
        if (entries == nullptr || slots == nullptr || starts == nullptr) {
            QXVM_Delete(entries);
            QXVM_Delete(slots);
            if (starts != bucketStarts_) QXVM_Delete(starts);
            return false;
        }
        if (used_ != 0) std::memcpy(entries, entries_, sizeof(Entry) * used_);
        QXVM_Delete(entries_);
        QXVM_Delete(slots_);
        entries_ = entries;
        slots_ = slots;
        bucketStarts_ = starts;
        entryCapacity_ = capacity;
        slotCapacity_ = capacity * 2;
        Compact();
        return true;
    }

    // Closes up the holes (the entries keep their order) and files every entry in the table
    // again.
    void Compact() {
        uint32_t kept = 0;
        for (uint32_t i = 0; i < used_; ++i)
            if (entries_[i].bucket != kRemoved) entries_[kept++] = entries_[i];
        used_ = kept;
        std::memset(slots_, 0, sizeof(uint32_t) * slotCapacity_);
        for (uint32_t i = 0; i < used_; ++i) *FindSlot(entries_[i].key) = i + 1;
    }

    Entry* entries_ = nullptr;
    uint32_t* slots_ = nullptr;
    uint32_t* bucketStarts_ = nullptr;  // GetAll's room for its sort, a place a bucket
    uint32_t entryCapacity_ = 0;        // a power of two, at least 8; 0: no arrays
    uint32_t slotCapacity_ = 0;         // twice the entry capacity
    uint32_t used_ = 0;                 // entries and holes
    uint32_t count_ = 0;                // entries
    int bucketCount_ = 0;
};
