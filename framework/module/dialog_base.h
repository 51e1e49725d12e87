// CQX_Dialog: the base of every dialog and property page of the module. The object is bound
// to its dialog at WM_INITDIALOG (its pointer in the DWLP_USER slot) and gets the dialog's
// messages through the exported QX_DialogBoxProc, or QX_PropertyPageProc for pages, whose
// WM_INITDIALOG carries the PROPSHEETPAGE with the object in its lParam field.
//
// Ownership: the code that makes the object owns it and decides when to destroy it (after
// DoModal returns, as a rule); the dialog never frees it. The context is not owned.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

class CQX_Dialog {
public:
    static void* operator new(size_t bytes) noexcept { return QXVM_New(bytes); }
    static void operator delete(void* block) { QXVM_Delete(block); }

    CQX_Dialog(ContextRecord* context, HINSTANCE instance);
    virtual ~CQX_Dialog() = default;
    // Destroys the object, and frees it when bit 0 of the flags is set.
    void DeletingDestructor(UINT flags);

    // The modal run of the template; the value given to EndDialog.
    virtual INT_PTR DoModal();
    // Makes and shows the modeless dialog; the handle reaches the object at WM_INITDIALOG.
    virtual LRESULT CreateModeless();
    virtual BOOL DialogProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The context's dialog owner, else its frame window.
    HWND OwnerWindow() const;
    // The object bound to a dialog, or null.
    static CQX_Dialog* FromDialog(HWND dialog);

    ContextRecord* context;
    HINSTANCE instance;  // whose template is used
    HWND window;         // set at WM_INITDIALOG
    UINT templateId;     // set by the derived class

    CQX_Dialog(const CQX_Dialog&) = delete;
    CQX_Dialog& operator=(const CQX_Dialog&) = delete;
};

QXWS_EXPORT INT_PTR CALLBACK QX_DialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
QXWS_EXPORT INT_PTR CALLBACK QX_PropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
