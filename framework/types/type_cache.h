// CQXWS_TypeCache: the type-information service's map from a TypeId to the type object's
// IQXWS_PropertyCollection. Keys are equal when their class words are equal and, unless that
// word is 0xC000 (no class), their group words too. The bucket is the key with its two words
// swapped, modulo the bucket count; for class word 0xC000 the group word is left out of the
// hash as it is out of the equality, so that equal keys always share one bucket. The service
// owns one reference on every value; the cache itself releases nothing.
#pragma once

#include "platform/qxvm/qxvm.h"
#include "framework/types/ptr_map.h"

struct IQXWS_PropertyCollection;

struct CQXWS_TypeIdKeyRules {
    static UINT Hash(TypeId key) {
        WORD group = QXVM_IsNoneClass(key) ? 0 : QXVM_GroupWord(key);
        return (UINT(group) << 16) | QXVM_ClassWord(key);
    }
    static uint64_t Canonical(TypeId key) { return Hash(key); }  // equal keys, and only they, hash alike
};

using CQXWS_TypeCache = CQXWS_PtrMap<TypeId, IQXWS_PropertyCollection*, CQXWS_TypeIdKeyRules>;
