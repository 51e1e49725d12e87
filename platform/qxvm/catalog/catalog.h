// The catalogue of the system group: the basic types, the enumerated types and every system
// class with its ancestor, its attributes (at fixed attribute indexes), its events and its
// functions. It is constant data, one file per class family; the class table reads it once.
#pragma once

#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/type_id.h"

#include <span>

namespace qxvm::catalog {

constexpr WORD kAttrArray = 0x2000;  // attribute flag: an array of the attribute's type

// One attribute of a system class. The index is the attribute's place in every instance of the
// class; the type is a basic type name or an enumeration name; the value is the default as text.
// A name that begins with byte 1 is the run-time's own and never shown.
struct AttributeDef {
    WORD index;
    const char* name;
    const char* type;
    const char* value;
    WORD flags = 0;
};

// A run of attributes whose indexes are relative: a block shared by several classes lands at
// the offset each class gives it.
struct AttributeBlock {
    std::span<const AttributeDef> attributes;
    WORD offset = 0;
};

struct ArgumentDef {
    const char* name;
    const char* type;
    DWORD passKind = 0;  // 0 by value, 1 by reference, 2 variable list, 3 read-only
};

struct RoutineDef {
    const char* name;
    const char* returnType;  // "" for none
    std::span<const ArgumentDef> arguments = {};
};

struct ClassDef {
    WORD typeCode;
    const char* name;
    WORD ancestor;  // type code of the ancestor, 0 for the root
    std::span<const AttributeBlock> attributes = {};
    std::span<const RoutineDef> events = {};     // after create and destroy, which every class has
    std::span<const RoutineDef> functions = {};
    bool abstract = false;      // a base that has no instances of its own
    WORD controlArray = 0xFFFF;  // index of the array attribute that holds a container's controls
};

struct EnumValueDef {
    const char* name;
    LONG value;
};

struct EnumDef {
    WORD classWord;
    const char* name;
    std::span<const EnumValueDef> values;
};

}  // namespace qxvm::catalog
