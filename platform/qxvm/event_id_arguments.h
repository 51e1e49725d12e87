// The arguments the run-time declares for each predefined event id, as a user event mapped to
// the id receives them, and the names of the types they are declared with.
#pragma once

#include "platform/qxvm/class_table.h"

// One event id's argument list; it belongs to the catalog and is never freed.
struct QXVM_RoutineArgList;

extern "C" {
// The argument list of the event id of that text (case-insensitive); null for a text that names
// no event id. An id without arguments answers a list of none.
const QXVM_RoutineArgList* QXVM_GetRoutineArgList(ClassTableRecord* table, const char* eventIdText);
// Argument index of the list: its name, type and pass kind (QXVM_PassKind); answers 1, or 0 past
// the end. Index -1 answers the count and leaves the outs alone.
LONG QXVM_GetRoutineArgument(const QXVM_RoutineArgList* list, LONG index, const char** name, TypeId* type,
                             DWORD* passKind);
// The name of a type as declarations write it (basic types, system and user classes); null for
// an id that names none.
const char* QXVM_GetTypeName(ClassTableRecord* typeContext, TypeId type);
}
