// Class-table operations the painters bracket their work with or ask in passing: the nesting of
// painted-object builds, the table's mode word, class matching, AutoInstantiate, the current
// application class and the proxy of a custom class.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/heap.h"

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
// One global variable of an application class: its name and its class's name (texts inside the
// answered block).
struct QXVM_GlobalVariableRecord {
    const char* Name;
    const char* ClassName;
};
// The global variables the application class's source declares, in source order, in one block
// freed with QXVM_ContextFree; null with a count of 0 when it declares none. The class is given
// by its whole id (the class word alone does not tell the groups apart); the two further
// arguments are not looked at.
QXVM_GlobalVariableRecord* QXVM_ClassOp2177(ClassTableRecord* table, TypeId application, DWORD reserved,
                                            DWORD reserved2, DWORD* count);
// How many painters hold write locks on groups of the table.
UINT QXVM_ClassOp2370(ClassTableRecord* table);
// Storing a proxy needs a proxy generator, which this system does not have: always -1, with a
// message for the table's compiler saying so.
int QXVM_ClassOp2236(ClassTableRecord* table, TypeId id, const char* proxyName, const char* library,
                     const char* text, UINT flags);
}
