// The run-time library's dialog operations: modal dialogs of a module's templates, property
// sheets, and the pointer a dialog procedure keeps in its dialog.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// The value given to EndDialog, -1 when the template is missing.
INT_PTR QXVM_DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC procedure, LPARAM parameter);
// The property sheet of the header: PropertySheetA's result (1 applied, 0 not, -1 not made).
INT_PTR QXVM_PropertySheet(const PROPSHEETHEADERA* header);
// Keeps the pointer in the dialog's DWLP_USER slot, and gives it back.
void QXVM_DialogSetData(HWND dialog, void* data);
void* QXVM_DialogGetData(HWND dialog);
// The library's common processing of a dialog's messages and commands, which the dialog
// procedures call for every message; the library has none of its own yet, so both answer 0
// and change nothing (their callers do not use the answer).
LRESULT QXVM_DialogMessageHook(HWND dialog, const MSG* message);
LRESULT QXVM_DialogCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Selects the characters from start up to end of an edit control (EM_SETSEL); 0 for a window
// that is not an edit.
LRESULT QXVM_EditSetSel(HWND edit, int start, int end);
}
