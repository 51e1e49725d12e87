// Routines of the class table: events and functions, their arguments, scripts and event ids.
// A routine number names the same routine in the class that declares it and in every
// descendant; every class's event list begins with create (0) and destroy (1).
#pragma once

#include "platform/qxvm/argument_record.h"
#include "platform/qxvm/class_table.h"

struct EventTableEntry {
    const char* Name;
    const char* EventIdText;  // "" when the event maps to no event id
    TypeId DeclaringClass;
    WORD RoutineNumber;
};

extern "C" {
// The class's own events (create, destroy, then those it declares); the flag is 0.
WORD* QXVM_GetEventList(ClassTableRecord* table, TypeId id, UINT flag, DWORD* count);
// The functions the class declares itself, in declaration order, for every form of the two
// selectors the callers pass; null when there are none.
WORD* QXVM_GetFunctionList(ClassTableRecord* table, TypeId id, UINT own, UINT all, DWORD* count);
// The name of a function of the class (a system class's built-in function); null for an event
// or a number it does not have.
const char* QXVM_ClassOp2656(ClassTableRecord* table, TypeId id, WORD routine);
const char* QXVM_GetEventName(ClassTableRecord* table, TypeId id, WORD routine);
const char* QXVM_FindEvent(ClassTableRecord* table, TypeId id, WORD routine);  // events and functions
const char* QXVM_ClassOp2219(ClassTableRecord* table, TypeId id, WORD function);  // functions alone; null
// A routine's description. The outs, in order: argument count, name, return type name ("" none),
// access (0 public, 1 private, 2 protected, 3 system), hidden (name begins with "__"), excluded
// (a routine the run-time keeps to itself), event code (0xFFFF none), inherited (declared by an
// ancestor of the class asked), external. Routines of this table are never excluded.
ArgumentRecord* QXVM_GetRoutineInfo(ClassTableRecord* table, TypeId id, WORD routine, DWORD* argumentCount,
                                    const char** name, const char** returnType, DWORD* access, DWORD* hidden,
                                    DWORD* excluded, WORD* eventCode, DWORD* inherited, DWORD* external);
// The arguments with the return type ("\x01void" when none) and the access.
ArgumentRecord* QXVM_GetRoutineArguments(ClassTableRecord* table, TypeId id, WORD routine, DWORD* count,
                                         const char** returnType, DWORD* access);
// A function's declaration text; for an event, the class's own script of it. Null when none.
const char* QXVM_GetRoutineDeclText(ClassTableRecord* table, TypeId id, WORD routine);
WORD QXVM_MapEventId(ClassTableRecord* table, TypeId id, WORD eventCode);  // 0xFFFF none
UINT QXVM_EventIdCount(void);
const char* QXVM_EventIdName(UINT index);
// The event id text of an event id number, as declarations name it; null for a number that
// names no event id.
const char* QXVM_MenuOp139(WORD eventCode);

// An event's script is its whole text, "event NAME;BODY\r\nend event\r\n" (platform/qxvm/event_text.h),
// kept as it is handed.
const char* QXVM_GetEventScript(ClassTableRecord* table, TypeId id, WORD routine);  // null: no script
BOOL QXVM_SetEventScript(ClassTableRecord* table, TypeId id, WORD routine, const char* text, DWORD size);
void QXVM_ClearEventScript(ClassTableRecord* table, TypeId id, WORD routine);
// The event whose script was stored last in the class (0xFFFF: none).
WORD QXVM_ClassOp2037(ClassTableRecord* table, TypeId id);
// Nonzero when the class's script of the event was stored against other arguments than the
// event's declaring class now declares.
BOOL QXVM_ClassOp2872(ClassTableRecord* table, TypeId id, WORD routine);
// Nonzero for the name of a class of the system group.
BOOL QXVM_ClassOp2289(ClassTableRecord* table, const char* name);
// Nonzero for a control class whose outer class inherits from a user class.
BOOL QXVM_ClassOp2338(ClassTableRecord* table, TypeId id);

BOOL QXVM_ClassOp2014(ClassTableRecord* table, TypeId id);  // the class has event scripts
// Every event the class has: its own first, then each ancestor's that it does not redeclare.
EventTableEntry* QXVM_ClassOp2161(ClassTableRecord* table, TypeId id, DWORD* count);
// The class scripts the routine itself: its own script of the event holds a statement, or the
// function it declares has a body. A routine it only inherits or declares empty answers FALSE.
BOOL QXVM_ClassOp2162(ClassTableRecord* table, TypeId id, WORD routine);
// It has its own script for the event, or its own text for the function.
BOOL QXVM_ClassOp2271(ClassTableRecord* table, TypeId id, WORD routine);
// Declares an event without a script (external nonzero: declared external) or with one; both
// answer the new routine number, 0xFFFF when refused.
WORD QXVM_ClassOp2146(ClassTableRecord* table, TypeId id, const char* name, const char* eventIdText,
                      const char* returnType, DWORD count, const DWORD* passKinds, const char* const* typeNames,
                      const char* const* names, const DWORD* suffixFlags, UINT external);
WORD QXVM_ClassOp2306(ClassTableRecord* table, TypeId id, const char* name, const char* returnType, DWORD count,
                      const DWORD* passKinds, const char* const* typeNames, const char* const* names,
                      const DWORD* suffixFlags, const char* script, DWORD size);
// Writes an event's prototype again: the class's own event keeps its number and its script.
BOOL QXVM_ClassOp2610(ClassTableRecord* table, TypeId id, WORD routine, const char* name, const char* eventIdText,
                      const char* returnType, DWORD count, const DWORD* passKinds, const char* const* typeNames,
                      const char* const* names, const DWORD* suffixFlags, UINT external, DWORD throwsCount,
                      const char* const* throwsNames);
// Removes the event of that name: an event the class declares goes with its script; for an
// event it inherits (or its create and destroy) only the class's own script goes. TRUE when
// something was removed.
BOOL QXVM_ClassOp2158(ClassTableRecord* table, TypeId id, const char* eventName);
// Removes a function the class declares (an ancestor's stays); TRUE when removed.
BOOL QXVM_ClassOp2221(ClassTableRecord* table, TypeId id, WORD routine);
// Stores the text of one of the class's own routines, which QXVM_GetRoutineDeclText answers
// (size: length with the terminator, or 0 for the whole text).
BOOL QXVM_ClassOp2223(ClassTableRecord* table, TypeId id, WORD routine, const char* text, DWORD size);
// The number of the routine the class gained last (by a compile or a declaration); 0xFFFF none.
WORD QXVM_ClassOp2224(ClassTableRecord* table, TypeId id);
// Nonzero when the class declares events of its own besides create and destroy.
BOOL QXVM_ClassOp2315(ClassTableRecord* table, TypeId id);
// The event id text of an event declared external ("" when it maps to none); null for any
// other routine.
const char* QXVM_GetEventIdText(ClassTableRecord* table, TypeId id, WORD routine);
// The classes the routine throws: their class words (freed with QXVM_ContextFree), the count and
// the group word they share. FALSE, null and 0 when it throws none.
BOOL QXVM_ClassOp2589(ClassTableRecord* table, TypeId id, WORD routine, WORD** classWords, DWORD* count, WORD* group);
}
