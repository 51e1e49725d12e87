// ---------------------------------------------------------------------------------------------
// PENDING: THE RUN-TIME LIBRARY'S CLASS TABLE PROVIDES EVERYTHING IN THIS FILE.
//
// The class table (platform/qxvm) is built separately. Until it is linked in, this header
// declares the least of it that the type objects call, under the names the class table uses:
// the TypeId layout and its rules, the class-table handle, the enumeration values of an
// enumerated type, the class name and the freeing of what a query returned. When the class
// table lands, this file's body becomes an include of its headers.
//
// The functions are declared weak: while no definition is linked, their addresses are null and
// QXWS_ClassTableLinked() answers false, so that whatever needs the class table refuses
// (E_NOTIMPL) instead of inventing an answer. Tests link a small class table of their own.
// ---------------------------------------------------------------------------------------------
#pragma once

#include "platform/win32/windows.h"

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

// The class table of a ContextRecord.
struct QXVM_ClassTableData;
typedef QXVM_ClassTableData* QXVM_ClassTable;

// One value of an enumerated type, as QXVM_GetEnumValues returns them.
struct QXVM_EnumValue {
    const char* name;  // owned by the returned array
    LONG value;
};

extern "C" {
// The name of a class or type (owned by the library), or null when it has none.
__attribute__((weak)) const char* QXVM_GetClassName(QXVM_ClassTable classTable, TypeId id);
// The values of an enumerated type and their count, freed with QXVM_ContextFree; null (count 0)
// when the type has none.
__attribute__((weak)) QXVM_EnumValue* QXVM_GetEnumValues(QXVM_ClassTable classTable, TypeId id, ULONG* count);
// Frees an array or text that a class-table query returned.
__attribute__((weak)) void QXVM_ContextFree(QXVM_ClassTable classTable, void* block);
}

inline bool QXWS_ClassTableLinked() {
    return QXVM_GetClassName != nullptr && QXVM_GetEnumValues != nullptr && QXVM_ContextFree != nullptr;
}
