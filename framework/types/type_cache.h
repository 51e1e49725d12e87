// CQXWS_TypeCache: the type-information service's map from a TypeId to what it holds for the
// type (CQXWS_CachedType). Keys are equal when their class words are equal and, unless that
// word is 0xC000 (no class), their group words too. The bucket is the key with its two words
// swapped, modulo the bucket count; for class word 0xC000 the group word is left out of the
// hash as it is out of the equality, so that equal keys always share one bucket. The service
// owns one reference on every type object held; the cache itself releases nothing.
#pragma once

#include "platform/qxvm/qxvm.h"
#include "framework/types/ptr_map.h"

#include <cstdint>

struct IQXWS_PropertyCollection;
class IQXWS_MembersWaiter;

struct CQXWS_TypeIdKeyRules {
    static UINT Hash(TypeId key) {
        WORD group = QXVM_IsNoneClass(key) ? 0 : QXVM_GroupWord(key);
        return (UINT(group) << 16) | QXVM_ClassWord(key);
    }
    static uint64_t Canonical(TypeId key) { return Hash(key); }  // equal keys, and only they, hash alike
};

// A cache entry: a type object, or a class type object not made yet, noted by what it is to be
// once made: the one object bound to it that waits (or none) and whether its values are to be
// those of a fresh instance. The empty value (as Lookup answers for an absent key) is neither.
class CQXWS_CachedType {
public:
    CQXWS_CachedType() = default;
    static CQXWS_CachedType Of(IQXWS_PropertyCollection* type) { return CQXWS_CachedType(reinterpret_cast<uintptr_t>(type)); }
    static CQXWS_CachedType Unmade(IQXWS_MembersWaiter* waiter, bool freshValues) {
        return CQXWS_CachedType(reinterpret_cast<uintptr_t>(waiter) | kUnmade | (freshValues ? kFreshValues : 0));
    }

    explicit operator bool() const { return bits_ != 0; }
    bool IsUnmade() const { return (bits_ & kUnmade) != 0; }
    // The type object; null for an unmade class or the empty value.
    IQXWS_PropertyCollection* Type() const {
        return IsUnmade() ? nullptr : reinterpret_cast<IQXWS_PropertyCollection*>(bits_);
    }
    // Of an unmade class: the object waiting for it (null: none), and whether its values are a fresh instance's.
    IQXWS_MembersWaiter* Waiter() const {
        return IsUnmade() ? reinterpret_cast<IQXWS_MembersWaiter*>(bits_ & ~kTagBits) : nullptr;
    }
    bool FreshValues() const { return IsUnmade() && (bits_ & kFreshValues) != 0; }

private:
    // Objects are aligned to at least 4 bytes: the two low bits of an address are free for tags.
    static constexpr uintptr_t kUnmade = 1, kFreshValues = 2, kTagBits = 3;
    explicit CQXWS_CachedType(uintptr_t bits) : bits_(bits) {}
    uintptr_t bits_ = 0;
};

using CQXWS_TypeCache = CQXWS_PtrMap<TypeId, CQXWS_CachedType, CQXWS_TypeIdKeyRules>;
