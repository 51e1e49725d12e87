// Class-table operations the painters bracket their work with or ask in passing: the nesting of
// painted-object builds, the table's mode word, class matching, AutoInstantiate, the current
// application class and the proxy of a custom class.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/heap.h"

#include <functional>

extern "C" {
// Open and close a bracket around building a painted object; each answers the nesting depth
// after it (closing never goes below 0).
int QXVM_SurfOp5591(ClassTableRecord* table, QXVM_HEAP heap);
int QXVM_SurfOp5592(ClassTableRecord* table, QXVM_HEAP heap);
// Sets the table's mode word and answers the one it replaces (callers hand it back afterwards).
DWORD QXVM_ClassOp2240(ClassTableRecord* table, DWORD mode);
// Called before an instance is made and after a class was found again: the table keeps
// nothing that these would refresh, so they change nothing.
void QXVM_ClassOp2866(ClassTableRecord* table);
// Called once a group's entry was found or saved; 1 (nothing to refresh here).
BOOL QXVM_ClassOp2021(ClassTableRecord* table, WORD group);
// Nonzero when the two ids name the same class (QXVM_SameTypeId) and it exists.
BOOL QXVM_ClassOp2674(ClassTableRecord* table, TypeId a, TypeId b);
// The class's AutoInstantiate: its own, or that of a user ancestor.
BOOL QXVM_ClassOp2621(ClassTableRecord* table, TypeId id);
// The application entry's main class (found by library and name) becomes the current class;
// FALSE, the current class kept, when the table holds no such application.
BOOL QXVM_ClassOp2203(ClassTableRecord* table, const char* library, const char* name);
// One variable of a class's scope: its name, its type or class name (texts inside the answered
// block) and its flag word (0x2000: an array).
struct QXVM_GlobalVariableRecord {
    const char* Name;
    const char* ClassName;
    WORD Flags;
};
// In one block freed with QXVM_ContextFree (null with a count of 0 when there are none):
// shared nonzero, the shared variables of the class's group; global nonzero, the global
// variables of the application class's group (its "global CLASS NAME" declarations, then the
// table's global variables section), in source order. The class is given by its whole id (the
// class word alone does not tell the groups apart).
QXVM_GlobalVariableRecord* QXVM_ClassOp2177(ClassTableRecord* table, TypeId id, DWORD shared, DWORD global,
                                            DWORD* count);
// The class's own instance variables as QXVM_ClassOp2177 answers them (an ancestor's are its own).
QXVM_GlobalVariableRecord* QXVM_ClassOp2284(ClassTableRecord* table, TypeId id, DWORD* count);
// Nonzero when the table holds a top-level user class derived from the system class of that
// type code (the second names the same type as the run-time counts it and is not looked at).
BOOL QXVM_ClassOp2908(ClassTableRecord* table, WORD typeCode, WORD runtimeTypeCode);
// The names of the external functions the application class's prototypes section declares, in
// one block freed with QXVM_ContextFree; null with a count of 0 when it declares none.
const char** QXVM_ClassOp2278(ClassTableRecord* table, TypeId application, DWORD* count);
// How many painters hold write locks on groups of the table.
UINT QXVM_ClassOp2370(ClassTableRecord* table);
// Storing a proxy needs a proxy generator, which this system does not have: always -1, with a
// message for the table's compiler saying so.
int QXVM_ClassOp2236(ClassTableRecord* table, TypeId id, const char* proxyName, const char* library,
                     const char* text, UINT flags);
}

namespace qxvm {
// QXVM_ClassOp2284's records handed to visit one at a time, in their order, without the block
// of them all: asking whether a class of many controls has an instance variable to offer copies
// nothing. The walk stops when visit answers false; the texts live through the walk.
void VisitInstanceVariables(ClassTableRecord* table, TypeId id, const std::function<bool(const QXVM_GlobalVariableRecord&)>& visit);
}  // namespace qxvm
