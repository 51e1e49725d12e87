// The run-time class table: the record the context points to and that every class-table query
// takes first. Its public fields are the ones callers read directly; the classes, groups and
// instances live in the model behind it (class_model.h), which the record owns.
#pragma once

#include "platform/qxvm/type_id.h"
#include "platform/win32/windows.h"

namespace qxvm {
class ClassModel;
}

struct ClassTableRecord {
    DWORD ErrorWord;          // set by a failed instance creation; callers clear it before
    TypeId CurrentClass;      // the class whose global variables are listed (the application's)
    WORD SystemGroup;         // group word of the built-in types and classes
    WORD ScopeWord;           // group searched first when a type is looked up by name
    // The owner of the group locks the current calls take, when a painter sets it around a
    // call (its frame window); 0: the painter frame that handles the current message, else the
    // active one (group_locks.h).
    DWORD_PTR LockOwner;
    qxvm::ClassModel* Model;  // owned
    HWND PainterFrames;       // the window whose children are the painter frames (the host's MDI client)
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
