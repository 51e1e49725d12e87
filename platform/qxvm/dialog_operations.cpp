/*
 * Passes dialog, property sheet and edit requests on to the Win32 calls, adding a preparation or a
 * check where one is needed.
 */
#include "platform/qxvm/dialog_operations.h"

#include "platform/qxvm/runtime_resources.h"

#include <strings.h>

INT_PTR QXVM_DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC procedure, LPARAM parameter) {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), parent, procedure, parameter);
}

// The run-time's own pages may be among the sheet's.
INT_PTR QXVM_PropertySheet(const PROPSHEETHEADERA* header) {
    // Registration comes first because the sheet looks up its page templates while it is being
    // created.
    qxvm::RegisterRuntimeResources();
    return PropertySheetA(header);
}

void QXVM_DialogSetData(HWND dialog, void* data) { SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(data)); }

void* QXVM_DialogGetData(HWND dialog) { return reinterpret_cast<void*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

LRESULT QXVM_DialogMessageHook(HWND, const MSG*) { return 0; }

LRESULT QXVM_DialogCommand(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT QXVM_EditSetSel(HWND edit, int start, int end) {
    // A longer class name is cut to 15 characters, which still cannot equal "Edit".
    char className[16] = {};
    if (edit == nullptr || GetClassNameA(edit, className, sizeof className) == 0 || lstrcmpiA(className, "Edit") != 0)
        return 0;
    // Start 0 with end -1 selects the whole text.
    return SendMessageA(edit, EM_SETSEL, WPARAM(start), LPARAM(end));
}
