// Run-time instances of the class table's classes and the reading of their attribute values.
// An instance holds one value per attribute of its class (the attribute index is the place in
// QXVM_GetInstanceAttrRecords), made from the system default, then each user ancestor's
// property values, then the class's own; a container holds one child instance per control.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/variable_pieces.h"
#include "platform/qxvm/variable_record.h"

struct RuntimeInstance;
struct AttributeArray;

struct InstanceVariableRecord {
    WORD Variable;  // the variable's place among the instance's attributes and variables
    WORD Reserved;
};

extern "C" {
// 0 for an unknown class (error word QXVM_ERROR_NO_CLASS) or a base without instances
// (QXVM_ERROR_ABSTRACT_CLASS).
RuntimeInstance* QXVM_CreateInstance(ClassTableRecord* table, TypeId id);
// Whether QXVM_CreateInstance would make an instance of the class, without making one; when it
// would not, the error word is set as it would set it.
BOOL QXVM_CanCreateInstance(ClassTableRecord* table, TypeId id);
// A fresh instance of the system class of the type code (its default values); 0 as above.
RuntimeInstance* QXVM_ClassOp2501(ClassTableRecord* table, WORD typeCode);
void QXVM_DestroyInstance(ClassTableRecord* table, RuntimeInstance* instance);  // with its child instances
TypeId QXVM_GetInstanceClass(ClassTableRecord* table, RuntimeInstance* instance);
// One record per attribute, in attribute index order, each with the instance's value as text
// (the value's name for an enumerated attribute).
VariableRecord* QXVM_GetInstanceAttrRecords(ClassTableRecord* table, RuntimeInstance* instance, DWORD* count, UINT flag);
// The same records under the name the reports use.
VariableRecord* QXVM_GetAttrTable(ClassTableRecord* table, RuntimeInstance* instance, DWORD* count, UINT flag);

// Values by attribute index; an index the instance does not have answers 0 or null.
INT QXVM_GetAttrInt(ClassTableRecord* table, RuntimeInstance* instance, UINT index);
LONG QXVM_GetAttrLong(ClassTableRecord* table, RuntimeInstance* instance, UINT index);
UINT QXVM_GetAttrUInt(ClassTableRecord* table, RuntimeInstance* instance, UINT index);
ULONG QXVM_GetAttrULong(ClassTableRecord* table, RuntimeInstance* instance, UINT index);
FLOAT* QXVM_GetAttrReal(ClassTableRecord* table, RuntimeInstance* instance, UINT index, FLOAT* buffer);
// A string attribute's text; for a double, a decimal (the 16-byte QXVM_Decimal, whose text
// QXVM_DecimalToText gives), a 64-bit integer or a date, time or datetime (the 12-byte date-time
// record) a pointer to the stored value.
const char* QXVM_GetAttrString(ClassTableRecord* table, RuntimeInstance* instance, UINT index);
AttributeArray* QXVM_GetArrayAttr(ClassTableRecord* table, RuntimeInstance* instance, UINT index, DWORD* count);
// Element from 1: the child instance of a control array, the text of a string array, else a
// pointer to the element (64-bit longlong, a real, a double, a decimal) or to its value made in
// `scratch` (16-bit integer, 32-bit long, boolean or character; null when scratch is null).
const void* QXVM_GetArrayElement(ClassTableRecord* table, AttributeArray* array, DWORD element, DWORD* scratch);
// An element's value as the reports read it, from 1: the text of a string array, a pointer to the
// 16-bit signed value of an integer array (valid until the next call); null past the end.
const void* QXVM_ClassOp2288(ClassTableRecord* table, AttributeArray* array, DWORD element);

// An instance variable of the instance by name: a record (freed with QXVM_ContextFree) whose
// Variable word QXVM_ClassOp2006 takes; null when the instance has no such variable.
InstanceVariableRecord* QXVM_ClassOp2396(ClassTableRecord* table, RuntimeInstance* instance, const char* name);
// The non-visual object that the variable holds once the create scripts ran: the create script
// of the instance's class chain making it with "name = create class"; null when none does.
RuntimeInstance* QXVM_ClassOp2006(ClassTableRecord* table, RuntimeInstance* instance, WORD variable);
}

#include <string_view>
#include <vector>

namespace qxvm {
size_t LiveInstanceCount();  // instances made and not yet destroyed (for leak checks)

// The records QXVM_GetInstanceAttrRecords gives, handed to visit a piece at a time, in their
// order (one empty piece for no instance or one without members). No block is made: the
// records' texts are the instance's own, valid while it is neither changed nor destroyed.
void VisitInstanceMembers(const RuntimeInstance* instance, PieceVisit visit, const void* context);
template <typename Visit>
void VisitInstanceMembers(const RuntimeInstance* instance, Visit&& visit) {
    VisitInstanceMembers(instance, PieceVisitOf<Visit>(), &visit);
}
// visit(index, record) for each of the instance's member records, in their order.
template <typename Visit>
void ForEachInstanceMember(const RuntimeInstance* instance, Visit&& visit) {
    VisitInstanceMembers(instance, [&](const VariablePiece& piece) {
        for (DWORD i = 0; i < piece.count; ++i) visit(piece.first + i, piece.records[i]);
    });
}

// The values a fresh instance of a class starts with, read from the class records without
// making it (QXVM_CreateInstance makes an instance of exactly these). The first sharedCount
// attributes are those of the template every instance of its system class starts from: the
// same template, at the same address, for every class of that system class, valued as a fresh
// instance of the system class itself is. Own lists, in index order, the attributes and the
// instance variables whose values the class's user classes give, each with the text its value
// is made from: the last property value its chain sets for it, else a variable's initial value.
// The run-time's own attributes (names from byte 1) are not listed. Texts and names stay valid
// while the class table's classes do not change.
struct FreshValue {
    UINT index;
    const char* name;  // the member's
    WORD typeWord;
    WORD flags;
    const char* text;
};
struct FreshValues {
    const void* shared = nullptr;
    TypeId system = QXVM_NONE_ID;
    size_t sharedCount = 0;
    std::vector<FreshValue> own;
    // The class declares instance variables itself: when it does not, its members
    // (QXVM_GetStructMembers) are those of every other class of its ancestor that does not.
    bool declaresVariables = false;
    // As made, own keeping its room.
    void Clear() {
        shared = nullptr;
        system = QXVM_NONE_ID;
        sharedCount = 0;
        own.clear();
        declaresVariables = false;
    }
};
// An instance of the class as QXVM_CreateInstance makes it, without the child instances of its
// controls and of its create script: every attribute value text is a fresh instance's (a child
// is an object, which has none). Null as QXVM_CreateInstance; destroyed with QXVM_DestroyInstance.
RuntimeInstance* CreateValueInstance(ClassTableRecord* table, TypeId id);
// Gives the instance's member at the index the value a class's property value of that text
// gives it (as an instance of a class that sets it is made with it); false for no such member.
bool FillFreshValue(ClassTableRecord* table, RuntimeInstance* instance, size_t index, std::string_view text);
// Destroys a child instance (a control) of the parent before the parent, which then holds no
// pointer to it: neither in its children nor in its control array. The child is looked for at
// its place in the control order first. A child the parent does not hold is left as it is.
void DestroyChildInstance(ClassTableRecord* table, RuntimeInstance* parent, RuntimeInstance* child, size_t place);
// False, with nothing read, when no instance would be made, or when its instances would hold
// child instances (a class with controls) or no template (a structure): read a real instance.
// Values are cleared first (own keeps its room).
bool ReadFreshValues(ClassTableRecord* table, TypeId id, FreshValues& values);
}
