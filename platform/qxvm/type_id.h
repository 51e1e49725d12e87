// Type and class ids of the run-time class table: a 32-bit id whose low word is the group and
// whose high word is the class word. The system group holds the basic types (class words 0 to 20)
// and the system classes (class words = their RuntimeClassTypeCode); user classes have class
// words with the top bit set.
#pragma once

#include "platform/win32/windows.h"

typedef DWORD TypeId;

constexpr WORD QXVM_CLASS_NONE = 0xC000;       // class word: no class
constexpr WORD QXVM_CLASS_NOT_FOUND = 0xFFFF;  // class word: no type of that name
constexpr WORD QXVM_NO_GROUP = 0xFFFF;         // group word: no group
constexpr WORD QXVM_SYSTEM_GROUP = 0;          // group word of the built-in types and classes
constexpr TypeId QXVM_NONE_ID = (TypeId(QXVM_CLASS_NONE) << 16) | QXVM_NO_GROUP;
constexpr size_t QXVM_MAX_NAME = 40;           // longest class, group, variable or routine name

constexpr TypeId QXVM_MakeTypeId(WORD group, WORD classWord) { return (TypeId(classWord) << 16) | group; }
constexpr WORD QXVM_GroupWord(TypeId id) { return WORD(id & 0xFFFF); }
constexpr WORD QXVM_ClassWord(TypeId id) { return WORD(id >> 16); }
constexpr bool QXVM_IsNoneClass(TypeId id) { return QXVM_ClassWord(id) == QXVM_CLASS_NONE; }
// Top two bits of a class word: 00 basic type code, 01 system class, 1x user class.
constexpr bool QXVM_IsBasicWord(WORD classWord) { return (classWord & 0xC000) == 0; }
constexpr bool QXVM_IsSystemWord(WORD classWord) { return (classWord & 0xC000) == 0x4000; }
constexpr bool QXVM_IsUserWord(WORD classWord) { return (classWord & 0x8000) != 0 && classWord < QXVM_CLASS_NONE; }

// Two ids are equal when their class words are equal and, unless that word is 0xC000, their
// group words too.
constexpr bool QXVM_SameTypeId(TypeId a, TypeId b) {
    return QXVM_ClassWord(a) == QXVM_ClassWord(b) &&
           (QXVM_ClassWord(a) == QXVM_CLASS_NONE || QXVM_GroupWord(a) == QXVM_GroupWord(b));
}

// The basic type codes (class words of the system group).
enum QXVM_BasicType : WORD {
    QXVM_TYPE_VOID = 0, QXVM_TYPE_INTEGER, QXVM_TYPE_LONG, QXVM_TYPE_REAL, QXVM_TYPE_DOUBLE,
    QXVM_TYPE_DECIMAL, QXVM_TYPE_STRING, QXVM_TYPE_BOOLEAN, QXVM_TYPE_ANY, QXVM_TYPE_UINT,
    QXVM_TYPE_ULONG, QXVM_TYPE_BLOB, QXVM_TYPE_DATE, QXVM_TYPE_TIME, QXVM_TYPE_DATETIME,
    QXVM_TYPE_CURSOR, QXVM_TYPE_DBPROC, QXVM_TYPE_BASICTYPE, QXVM_TYPE_CHARACTER,
    QXVM_TYPE_OBJHANDLE, QXVM_TYPE_LONGLONG,
    QXVM_BASIC_TYPE_COUNT
};
