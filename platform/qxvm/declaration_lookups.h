// What a declaration is checked against: a function of the class with the same signature, a
// variable its script already sees under a name, the types a scope knows, and the names of a
// library's global functions.
#pragma once

#include "platform/qxvm/class_table.h"

// The kinds of a signature conflict of QXVM_ClassOp2590.
enum QXVM_SignatureConflict : DWORD {
    QXVM_CONFLICT_SAME = 0,         // same pass kinds and return type: the same function
    QXVM_CONFLICT_PASS_KINDS = 1,   // only the pass kinds differ
    QXVM_CONFLICT_RETURN_TYPE = 2,  // only the return type differs
};

// The kinds of a variable that a name hides (QXVM_ClassOp2591).
enum QXVM_HiddenVariable : DWORD {
    QXVM_HIDES_GLOBAL = 1,
    QXVM_HIDES_SHARED = 2,
    QXVM_HIDES_MEMBER = 3,  // a property or instance variable of the class
};

extern "C" {
// A function the class declares itself whose name (ignoring case) and argument types (count,
// names ignoring case, array flags) equal these: TRUE with its conflict kind and routine
// number. The return type "" or null means none; the pass kinds are the run-time's (0 value,
// 1 reference, 3 read-only). The flags and the word are the caller's and kept.
BOOL QXVM_ClassOp2590(ClassTableRecord* table, TypeId id, DWORD flags, const char* name, const char* returnType,
                      DWORD count, const DWORD* passKinds, const char* const* typeNames, const DWORD* arrayFlags,
                      DWORD* conflictKind, WORD* word, WORD* routine);
// A variable the name would hide: a global variable, a shared variable of the class's group
// or (unless globalOnly) a property or instance variable of the class; TRUE with its kind.
BOOL QXVM_ClassOp2591(ClassTableRecord* table, TypeId id, UINT globalOnly, const char* name, DWORD reserved,
                      UINT reserved2, DWORD* kind, DWORD* value);
// A basic type, a system class, or a class the class table holds (the scope group's, or one of
// the groups loaded from the libraries of the search list).
BOOL QXVM_IsTypeDefined(ClassTableRecord* table, WORD scope, const char* name);
// The names of the library's global functions: its function entries and the function groups
// the table holds for that library, each once (freed with QXVM_ContextFree); null with a count
// of 0 when there are none.
const char** QXVM_ClassOp2233(ClassTableRecord* table, DWORD* count, const char* library);
// The global function of that name (ignoring case) in the library: its group is loaded from the
// library's function entry when the table lacks it. Its routine number, and its class through
// classId; 0xFFFF (and no class) when the library has no such function.
WORD QXVM_ClassOp2242(ClassTableRecord* table, const char* name, const char* library, TypeId* classId);
}
