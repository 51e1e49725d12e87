// Run-time instances of the class table's classes and the reading of their attribute values.
// An instance holds one value per attribute of its class (the attribute index is the place in
// QXVM_GetInstanceAttrRecords), made from the system default, then each user ancestor's
// property values, then the class's own; a container holds one child instance per control.
#pragma once

#include "platform/qxvm/class_table.h"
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
// pointer to the element (16-bit integer, 32-bit long, boolean or character, 64-bit longlong, a real, a
// double, a decimal).
const void* QXVM_GetArrayElement(ClassTableRecord* table, AttributeArray* array, DWORD element, DWORD* scratch);

// An instance variable of the instance by name: a record (freed with QXVM_ContextFree) whose
// Variable word QXVM_ClassOp2006 takes; null when the instance has no such variable.
InstanceVariableRecord* QXVM_ClassOp2396(ClassTableRecord* table, RuntimeInstance* instance, const char* name);
// The non-visual object that the variable holds once the create scripts ran: the create script
// of the instance's class chain making it with "name = create class"; null when none does.
RuntimeInstance* QXVM_ClassOp2006(ClassTableRecord* table, RuntimeInstance* instance, WORD variable);
}

namespace qxvm {
size_t LiveInstanceCount();  // instances made and not yet destroyed (for leak checks)
}
