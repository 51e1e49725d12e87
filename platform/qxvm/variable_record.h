// The records the class table hands out about classes: variables and attributes (the 74-byte
// record of the run-time, its text fields native pointers), the entries of a group's class list
// and the values of an enumerated type.
#pragma once

#include "platform/qxvm/type_id.h"

struct VariableRecord {
    WORD Reserved;           // 0: the run-time's
    const char* Name;        // 2; a name that begins with byte 1 is the run-time's own
    const char* TypeName;    // 6: type or class name
    DWORD Length;            // 10: length of a blob
    WORD Flags;              // 14: bits 10-12 kind (1 enumerated), 0x2000 array, 0x0200 array without a value
    WORD TypeWord;           // 16: 00 basic code, 01 system class word, 1x class word of the own group
    const char* ValueText;   // 18: the value as text (initial value, or the instance's value)
    DWORD Access;            // 22: 0 public, 1 private, 2 protected
    DWORD WriteAccess;       // 26: 1 private, 2 protected, 3 system
    DWORD ReadAccess;        // 30: 1 private, 2 protected, 3 system
    BYTE VarFlags;           // 34: 0x01 constant, 0x02 indirect, 0x10 inherited, 0x20 not shown, 0x40 instance variable
    const char* Bounds;      // an array's bounds as declared ("[10]", "[1 to 5]"); "" when unbounded
};

struct GroupClassEntry {
    const char* Name;
    TypeId ClassId;
};

struct EnumValueEntry {
    const char* Name;
    LONG Value;
};
