// ---------------------------------------------------------------------------------------------
// PENDING: PARTS OF THE RUN-TIME LIBRARY (platform/qxvm) THAT ARE BUILT ON OTHER BRANCHES.
//
// 1. The class table provides the TypeId layout and rules, the class-table record, the
//    enumeration values of an enumerated type, class names and QXVM_ContextFree
//    (platform/qxvm/type_id.h, class_table.h, class_queries.h, variable_record.h).
// 2. The run-time core provides the service container, IQXWS_ServiceContainer.
//
// Until they are linked in, this header declares the least of them that the type objects call,
// under the names and signatures those headers use. When they land, this file's body becomes
// #include "platform/qxvm/qxvm.h" and QXWS_ClassTableLinked() answers true (or goes).
//
// The class-table functions are declared weak: while no definition is linked their addresses
// are null and QXWS_ClassTableLinked() answers false, so that what needs the class table refuses
// (E_NOTIMPL) instead of inventing an answer. The framework tests link a small class table of
// their own (tests/framework/fake_class_table.cpp), which goes when the real one lands.
// ---------------------------------------------------------------------------------------------
#pragma once

#include "platform/ole/ole.h"

// 1. Class table.

// A type or class id: low word the group, high word the class word.
typedef DWORD TypeId;

constexpr WORD QXVM_CLASS_NONE = 0xC000;       // class word: no class
constexpr WORD QXVM_CLASS_NOT_FOUND = 0xFFFF;  // class word: no type of that name
constexpr WORD QXVM_SYSTEM_GROUP = 0;          // group word of the built-in types and classes

constexpr TypeId QXVM_MakeTypeId(WORD group, WORD classWord) { return (TypeId(classWord) << 16) | group; }
constexpr WORD QXVM_GroupWord(TypeId id) { return WORD(id & 0xFFFF); }
constexpr WORD QXVM_ClassWord(TypeId id) { return WORD(id >> 16); }
constexpr bool QXVM_IsNoneClass(TypeId id) { return QXVM_ClassWord(id) == QXVM_CLASS_NONE; }

// Two ids are equal when their class words are equal and, unless that word is 0xC000, their
// group words too.
constexpr bool QXVM_SameTypeId(TypeId a, TypeId b) {
    return QXVM_ClassWord(a) == QXVM_ClassWord(b) &&
           (QXVM_ClassWord(a) == QXVM_CLASS_NONE || QXVM_GroupWord(a) == QXVM_GroupWord(b));
}

// The class table of a ContextRecord (opaque here).
struct ClassTableRecord;

// One value of an enumerated type, as QXVM_GetEnumValues returns them.
struct EnumValueEntry {
    const char* Name;
    LONG Value;
};

extern "C" {
// The name of a class, enumeration or basic type (owned by the library), or null.
__attribute__((weak)) const char* QXVM_GetClassName(ClassTableRecord* table, TypeId id);
// The values of an enumerated type and their count, freed with QXVM_ContextFree; null (count 0)
// when it has none.
__attribute__((weak)) EnumValueEntry* QXVM_GetEnumValues(ClassTableRecord* table, TypeId id, DWORD* count);
// Frees an array or text that a class-table query returned (null is ignored).
__attribute__((weak)) void QXVM_ContextFree(ClassTableRecord* table, void* block);
}

inline bool QXWS_ClassTableLinked() {
    return QXVM_GetClassName != nullptr && QXVM_GetEnumValues != nullptr && QXVM_ContextFree != nullptr;
}

// 2. Service container: QueryService AddRefs what it answers; RegisterService keeps a
// reference; Close releases everything registered, once, before the owner's last Release.
struct IQXWS_ServiceContainer : IUnknown {
    virtual HRESULT QueryService(REFIID iid, void** service) = 0;
    virtual HRESULT RegisterService(REFIID iid, IUnknown* service) = 0;
    virtual HRESULT RevokeService(REFIID iid) = 0;
    virtual HRESULT Close() = 0;
};
