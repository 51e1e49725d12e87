// The run-time's breakpoint table: where the debugger stops, per window context. A script view
// sets and removes the breakpoints a person toggles; the table is the run-time's, kept here for
// the life of the process.
#pragma once

#include "platform/qxvm/type_id.h"
#include "platform/qxvm/window_context.h"

// set nonzero: the breakpoint of the class, routine and line set (its two values stored); 0:
// removed. TRUE when the table held one before the call.
BOOL QXVM_ClassOp2156(WindowContextRecord* windowContext, DWORD reserved, TypeId classId, WORD routine, DWORD line,
                      DWORD value1, DWORD value2, DWORD set);
