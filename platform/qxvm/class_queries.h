// The class-table queries: types, classes, groups, their variables and their locks. Every
// operation takes the class table first. Where callers pass different forms the one below is
// kept: QXVM_ContextFree takes the table; QXVM_GetOuterClass of a top-level class answers none;
// QXVM_GetClassGroup and a failed QXVM_LookupClass answer ids whose words say none.
#pragma once

#include "platform/qxvm/attribute_set.h"
#include "platform/qxvm/class_table.h"
#include "platform/qxvm/group_locks.h"
#include "platform/qxvm/variable_record.h"

extern "C" {
// Types. A type found by name answers its canonical id (class word 0xFFFF when unknown).
TypeId QXVM_FindTypeByName(ClassTableRecord* table, const char* name, BOOL* isEnumerated);
TypeId QXVM_LookupType(ClassTableRecord* table, TypeId id);  // canonical id, or none
BOOL QXVM_IsEnumType(ClassTableRecord* table, TypeId id);
// The values of an enumerated type in one block (free with QXVM_ContextFree); null with a count
// of 0 for a type without values, null with the count of values when the block could not be made.
EnumValueEntry* QXVM_GetEnumValues(ClassTableRecord* table, TypeId id, DWORD* count);

// Classes. Unknown ids answer none (or null, 0) and never fail otherwise.
const char* QXVM_GetClassName(ClassTableRecord* table, TypeId id);  // also enumerations and basic types
TypeId QXVM_GetAncestorClass(ClassTableRecord* table, TypeId id);
TypeId QXVM_GetOuterClass(ClassTableRecord* table, TypeId id);
TypeId QXVM_FindClassInGroup(ClassTableRecord* table, DWORD group, const char* name);  // group = low word
UINT QXVM_GetClassTypeCode(ClassTableRecord* table, TypeId id);  // the system ancestor's code, 0 none
// The main class of the first other user group in the class's ancestor chain (the user object
// or window it comes from); none (high word 0xC000) when the chain holds only its own group's
// classes and system classes.
TypeId QXVM_GetClassGroup(ClassTableRecord* table, TypeId id);
// A top-level class descending from a user class; a nested class descending from the class of
// its name nested in an ancestor of its outer class (a control or item inherited from there).
BOOL QXVM_IsInheritedClass(ClassTableRecord* table, TypeId id);
// A top-level class of that name: system classes first, then every group's. Not found: both
// words 0xC000.
TypeId QXVM_LookupClass(ClassTableRecord* table, const char* name, WORD* group);
BOOL QXVM_RenameClass(ClassTableRecord* table, TypeId id, const char* name);  // 1 when renamed

// Groups.
const char* QXVM_GetGroupName(ClassTableRecord* table, WORD group);
const char* QXVM_GetGroupText(ClassTableRecord* table, WORD group);  // the library path
WORD QXVM_FindGroupByName(ClassTableRecord* table, const char* name);  // an entry suffix is ignored; 0xFFFF none
// Classes of the group whose chain holds the system class of that type code, or, for a user
// class word, the classes nested in that class.
GroupClassEntry* QXVM_GetGroupClassesOfType(ClassTableRecord* table, WORD group, WORD type, DWORD* count);
// The top-level user classes of every group derived from the system class of that type code
// (the windows of the table for 16500), in group order.
GroupClassEntry* QXVM_GetClassesOfType(ClassTableRecord* table, WORD type, DWORD* count);
// The classes nested in the class at every depth, each followed by its own nested classes, in the
// group's order: what asking QXVM_GetGroupClassesOfType of each nested class in turn gives, in
// one walk of the group.
GroupClassEntry* QXVM_GetNestedClassTree(ClassTableRecord* table, TypeId outer, DWORD* count);
// The group's classes whose ancestor no longer exists: the classes of controls (or menu items)
// that were deleted from an ancestor after the descendant was made. Both callers pass each class
// this answers to QXVM_ClassOp2027, the control-name check of a painted object and the menu
// painter when it opens an inherited menu; one operation with this one meaning serves both,
// since answering every class of the group would have the menu painter release its own menu
// class (the group's main class) and the live item classes with it.
TypeId* QXVM_GetGroupClasses(ClassTableRecord* table, WORD group, DWORD* count);

// Variables as 74-byte records: a class's members (its system attributes and instance variables,
// a structure's fields); the shared variables of its group or the global ones.
// A decimal member gives its places in bits 1 to 5 of its flag word and a blob its length, each
// with its plain type name.
VariableRecord* QXVM_GetStructMembers(ClassTableRecord* table, TypeId id, DWORD* count);
// The array suffix of an array member's name ("[]"), freed with QXVM_ContextFree; null for a
// member that is no array.
char* QXVM_ClassOp2622(ClassTableRecord* table, const VariableRecord* member);
VariableRecord* QXVM_GetScopeVariables(ClassTableRecord* table, TypeId id, UINT shared, UINT global, DWORD* count);

// The run-time's own attributes (descriptors) put into an attribute set with SetAttribute: a
// class's are its ancestors' and its own, root first; a variable's are those of record index i of
// QXVM_GetStructMembers (its declaring class's). The shared and global variables carry none, so
// an index past the members fills nothing. E_INVALIDARG for an unknown class or index or a null
// set; else the first failure of the set, or S_OK.
HRESULT QXVM_FillClassAttributes(ClassTableRecord* table, TypeId id, IQXWS_AttributeSet* set);
HRESULT QXVM_FillVariableAttributes(ClassTableRecord* table, TypeId id, UINT index, IQXWS_AttributeSet* set);
// Whether QXVM_FillClassAttributes would fill any attribute of the class (false for an unknown class).
BOOL QXVM_ClassHasDescriptors(ClassTableRecord* table, TypeId id);

// Making, finding and dropping groups and classes.
WORD QXVM_ClassOp2067(ClassTableRecord* table, const char* library, const char* name, WORD typeCode);
// A class in the group derived from the type code's system class, nested in the parent class
// word (0xC000: top level); the existing class when the group has one of that name.
TypeId QXVM_ClassOp2024(ClassTableRecord* table, WORD group, const char* name, WORD typeCode, WORD parent);
// A class derived from the ancestor, nested in the parent class and held by an instance variable
// of that name; a control joins the parent's control order.
TypeId QXVM_DeclareInstanceVariable(ClassTableRecord* table, TypeId parent, const char* name, TypeId ancestor,
                                    WORD parentClassWord);
void QXVM_ClassOp2027(ClassTableRecord* table, TypeId id);  // removes a user class
void QXVM_GroupOp2020(ClassTableRecord* table, WORD group);  // drops a group and its classes
// The names of the groups of that type code kept for the library, then those of the library's
// stored entries of that kind (the entry name without its source extension) not listed yet.
const char** QXVM_ClassOp2127(ClassTableRecord* table, WORD typeCode, DWORD* count, const char* library);
}
