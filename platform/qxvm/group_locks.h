// Group locks: a painter that opens an object holds its group for writing, and the groups of the
// classes it places for reading. Another owner's write lock refuses both; another owner's read
// lock refuses a write lock. A lock belongs to the owner of the call that took it:
//   1. the table's LockOwner, when a painter set it around its call (its frame window);
//   2. else the painter frame whose window handles the current message (the innermost one);
//   3. else the active painter frame;
//   4. else no painter (0).
// A lock a painter frame held when its window went is released the next time the locks of the
// table are consulted, and counted (a painter is expected to unlock before it closes).
#pragma once

#include "platform/qxvm/class_table.h"

extern "C" {
// Flag 1 locks for writing, 0 for reading.
BOOL QXVM_LockGroup(ClassTableRecord* table, WORD group, UINT flag);
void QXVM_UnlockGroup(ClassTableRecord* table, WORD group);  // the owner's latest lock
BOOL QXVM_IsGroupLocked(ClassTableRecord* table, WORD group);      // another owner writes it
BOOL QXVM_IsGroupReadLocked(ClassTableRecord* table, WORD group);  // another owner holds any lock
// Kind 'W': nonzero when another owner write-locks the group of a class derived from one of
// this group's classes (another group's). Other kinds answer 0.
BOOL QXVM_ClassOp2868(ClassTableRecord* table, WORD group, UINT kind);
// Kind 'W': another owner write-locks the class's group or the group of a class derived from
// it; kind 'R': another owner holds any lock there. Other kinds answer 0.
BOOL QXVM_ClassOp2869(ClassTableRecord* table, TypeId id, UINT kind);
// Called as a painter's window goes: releases what destroyed frames left; answers how many.
UINT QXVM_ClassOp2257(ClassTableRecord* table);
// A group by name (ignoring case) and type code in the class table, of that library when one is
// given (path compared ignoring case); else the group of the entry loaded from that library;
// 0xFFFF when neither gives one.
WORD QXVM_FindGroup(ClassTableRecord* table, const char* library, const char* name, WORD typeCode);
}

namespace qxvm {
DWORD_PTR CurrentLockOwner(ClassTableRecord* table);
// Locks released because their painter frame had gone, since the start of the run.
size_t AbandonedLockCount();
}  // namespace qxvm
