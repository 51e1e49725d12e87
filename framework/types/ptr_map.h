// CQXWS_PtrMap: the module's chained hash map from a key (a 32-bit identifier or a pointer) to a
// pointer-sized value. The bucket count is fixed when the table is made (17 by default, made by
// the first SetAt) and never changes; chains grow as long as needed and keep insertion order.
// The map owns its nodes and its bucket array (both from QXVM_New), never what the values
// point to: the owner releases those, usually through a GetAll snapshot first. With the bucket
// count fixed, chains grow with the map, so past a few dozen entries look-ups go through an
// index of the nodes by canonical key instead (the chains, and so GetAll's order, stay as they
// are).
#pragma once

#include "platform/qxvm/qxvm.h"

#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

// Hash and equality of the generic instances: the key's unsigned value modulo the bucket count;
// keys are equal when they are the same value. Canonical gives one value for all equal keys and
// different values for keys that differ (the index's key).
template <typename Key>
struct CQXWS_PtrMapKeyRules {
    static UINT Hash(Key key) { return static_cast<UINT>(static_cast<uintptr_t>(key)); }
    static bool Equal(Key a, Key b) { return a == b; }
    static uint64_t Canonical(Key key) { return static_cast<uint64_t>(key); }
};
template <typename Pointee>
struct CQXWS_PtrMapKeyRules<Pointee*> {
    static UINT Hash(Pointee* key) { return static_cast<UINT>(reinterpret_cast<uintptr_t>(key)); }
    static bool Equal(Pointee* a, Pointee* b) { return a == b; }
    static uint64_t Canonical(Pointee* key) { return reinterpret_cast<uintptr_t>(key); }
};

template <typename Key, typename Value, typename KeyRules = CQXWS_PtrMapKeyRules<Key>>
class CQXWS_PtrMap {
public:
    static constexpr int kDefaultBucketCount = 17;

    CQXWS_PtrMap() = default;
    CQXWS_PtrMap(const CQXWS_PtrMap& other) { Assign(other); }
    CQXWS_PtrMap& operator=(const CQXWS_PtrMap& other) { return Assign(other); }
    ~CQXWS_PtrMap() {
        RemoveAll();
        QXVM_Delete(buckets_);
    }

    // Drops every entry and makes a new, empty table of the given size. False (and no table)
    // when the bucket array cannot be allocated.
    bool InitHashTable(int bucketCount) {
        RemoveAll();
        QXVM_Delete(buckets_);
        buckets_ = nullptr;
        bucketCount_ = 0;
        if (bucketCount <= 0) return false;
        void* block = QXVM_New(sizeof(Node*) * static_cast<size_t>(bucketCount));
        if (block == nullptr) return false;
        buckets_ = static_cast<Node**>(block);
        for (int i = 0; i < bucketCount; ++i) buckets_[i] = nullptr;
        bucketCount_ = bucketCount;
        return true;
    }

    // The value of the equal key; a null value when the key is absent or there is no table
    // (a stored null value looks the same).
    Value Lookup(Key key) const {
        if (!index_.empty()) {
            auto found = index_.find(KeyRules::Canonical(key));
            return found == index_.end() ? Value{} : found->second->value;
        }
        Node* const* link = FindLink(key);
        return link != nullptr && *link != nullptr ? (*link)->value : Value{};
    }

    // Replaces the value of an equal key, or appends a new node at the end of the key's chain.
    // False, with the map unchanged, when the table or the node cannot be allocated.
    bool SetAt(Key key, Value value) {
        if (bucketCount_ == 0 && !InitHashTable(kDefaultBucketCount)) return false;
        Node** link = nullptr;
        if (!index_.empty()) {
            auto found = index_.find(KeyRules::Canonical(key));
            if (found != index_.end()) {
                found->second->value = value;
                return true;
            }
            Node* last = lastOfChain_[BucketOf(key)];
            link = last != nullptr ? &last->next : &buckets_[BucketOf(key)];
        } else if (*(link = FindLink(key)) != nullptr) {
            (*link)->value = value;
            return true;
        }
        void* block = QXVM_New(sizeof(Node));
        if (block == nullptr) return false;
        *link = new (block) Node{nullptr, key, value};
        File(*link);
        return true;
    }

    // Unlinks and frees the node of the equal key; the value is not touched.
    void RemoveKey(Key key) {
        Node** link = FindLink(key);
        if (link == nullptr || *link == nullptr) return;
        Node* gone = *link;
        *link = gone->next;
        if (!index_.empty()) {
            index_.erase(KeyRules::Canonical(gone->key));
            Node*& last = lastOfChain_[BucketOf(key)];
            if (last == gone) {
                last = nullptr;
                for (Node* node = buckets_[BucketOf(key)]; node != nullptr; node = node->next) last = node;
            }
        }
        --count_;
        QXVM_Delete(gone);
    }

    // Frees every node; the table keeps its bucket array and count.
    void RemoveAll() {
        for (int i = 0; i < bucketCount_; ++i) {
            for (Node* node = buckets_[i]; node != nullptr;) {
                Node* next = node->next;
                QXVM_Delete(node);
                node = next;
            }
            buckets_[i] = nullptr;
        }
        index_.clear();
        lastOfChain_.clear();
        count_ = 0;
    }

    int GetCount() const { return count_; }

    int GetBucketCount() const { return bucketCount_; }

    // Writes the entries, buckets in index order and each chain from its head, into the two
    // caller arrays, at most capacity of them; answers the number written. The snapshot lets
    // the owner release or re-key values while it changes the map.
    int GetAll(Key* keys, Value* values, int capacity) const {
        int written = 0;
        ForEach([&](const Node& node) {
            if (written >= capacity) return;
            keys[written] = node.key;
            values[written] = node.value;
            ++written;
        });
        return written;
    }

    // Makes this table with the other's bucket count and copies every entry in chain order.
    // When an allocation fails the copy stops there: this map holds the entries copied so far.
    CQXWS_PtrMap& Assign(const CQXWS_PtrMap& other) {
        if (this == &other) return *this;
        if (other.bucketCount_ == 0) {
            RemoveAll();
            return *this;
        }
        if (!InitHashTable(other.bucketCount_)) return *this;
        for (int i = 0; i < bucketCount_; ++i) {
            Node** tail = &buckets_[i];
            for (const Node* from = other.buckets_[i]; from != nullptr; from = from->next) {
                void* block = QXVM_New(sizeof(Node));
                if (block == nullptr) return *this;
                *tail = new (block) Node{nullptr, from->key, from->value};
                File(*tail);
                tail = &(*tail)->next;
            }
        }
        return *this;
    }

private:
    struct Node {
        Node* next;
        Key key;
        Value value;
    };

    static constexpr int kIndexedCount = 32;  // entries past which look-ups use the index

    // Counts a node just linked in at the end of its chain, and files it in the index, which
    // holds either every node or none.
    void File(Node* node) {
        ++count_;
        if (!index_.empty()) {
            index_.emplace(KeyRules::Canonical(node->key), node);
            lastOfChain_[BucketOf(node->key)] = node;
        } else if (count_ > kIndexedCount) {
            lastOfChain_.assign(static_cast<size_t>(bucketCount_), nullptr);
            for (int i = 0; i < bucketCount_; ++i)
                for (Node* each = buckets_[i]; each != nullptr; each = each->next) {
                    index_.emplace(KeyRules::Canonical(each->key), each);
                    lastOfChain_[static_cast<size_t>(i)] = each;
                }
        }
    }

    UINT BucketOf(Key key) const { return KeyRules::Hash(key) % static_cast<UINT>(bucketCount_); }

    // The link that points to the node of the equal key, or the chain's last (null) link when
    // there is none; null when there is no table.
    Node** FindLink(Key key) const {
        if (bucketCount_ == 0) return nullptr;
        Node** link = &buckets_[BucketOf(key)];
        while (*link != nullptr && !KeyRules::Equal((*link)->key, key)) link = &(*link)->next;
        return link;
    }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int i = 0; i < bucketCount_; ++i)
            for (const Node* node = buckets_[i]; node != nullptr; node = node->next) visit(*node);
    }

    Node** buckets_ = nullptr;
    int bucketCount_ = 0;
    int count_ = 0;
    std::unordered_map<uint64_t, Node*> index_;
    std::vector<Node*> lastOfChain_;  // with the index: so that a new node is appended without a walk
};
