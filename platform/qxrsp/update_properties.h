// The rowsheet painter library's dialogs of a rowsheet's data: Update Properties (the table
// that is updated, its updatable and key columns and the WHERE rule of an update) and Prompt
// for Criteria (the columns whose criteria are asked for when the rowsheet retrieves).
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// Runs Update Properties over the rowsheet; 1 when OK sent settings that differ from the
// rowsheet's, else 0 (Cancel, nothing changed, or a rowsheet the engine does not know).
LONG QXRSP_EditUpdateProperties(ContextRecord* context, HWND owner, HWND rowsheet, char* title);
// Runs Prompt for Criteria over the rowsheet's columns; 1 when OK changed a column's
// "criteria.dialog", else 0.
LONG QXRSP_EditPromptForCriteria(HWND owner, HWND rowsheet, ContextRecord* context, QXVM_HEAP heap, DWORD flags, char* title);
}
