// The run-time class table: the record the context points to and that every class-table query
// takes first. Its public fields are the ones callers read directly; the classes, groups and
// instances live in the model behind it (class_model.h), which the record owns.
#pragma once

#include "platform/qxvm/type_id.h"

namespace qxvm {
class ClassModel;
}

struct ClassTableRecord {
    DWORD ErrorWord;          // set by a failed instance creation; callers clear it before
    TypeId CurrentClass;      // the class whose global variables are listed (the application's)
    WORD SystemGroup;         // group word of the built-in types and classes
    WORD ScopeWord;           // group searched first when a type is looked up by name
    DWORD_PTR LockOwner;      // the painter the current calls run for; group locks belong to it
    qxvm::ClassModel* Model;  // owned
};

// Error words of the class table.
constexpr DWORD QXVM_ERROR_NO_CLASS = 1;        // an instance of an unknown class was asked for
constexpr DWORD QXVM_ERROR_ABSTRACT_CLASS = 2;  // an instance of a base without instances was asked for

extern "C" {
ClassTableRecord* QXVM_CreateClassTable(void);
void QXVM_DestroyClassTable(ClassTableRecord* table);
// Frees every array or text that a class-table query returned (null is ignored).
void QXVM_ContextFree(ClassTableRecord* table, void* block);
}
