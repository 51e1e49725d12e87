/*
 * Connects window messages to dialog objects. DoModal and CreateModeless pass the object's own
 * pointer as the creation parameter; the two exported procedures differ only in how they get that
 * pointer out of the lParam of WM_INITDIALOG. Route stores it with the window and from then on
 * calls the virtual DialogProc through it, so the object must outlive its window.
 */
#include "framework/module/dialog_base.h"

#include "platform/host/context_record.h"

namespace {

// Binds the object at WM_INITDIALOG and hands every message of a bound dialog to it; an
// unbound dialog (messages before WM_INITDIALOG, such as WM_SETFONT) answers FALSE.
INT_PTR Route(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, CQX_Dialog* (*objectOf)(LPARAM)) {
    CQX_Dialog* object = CQX_Dialog::FromDialog(dialog);
    // The pointer and the window handle are stored before the dispatch below, so a derived
    // DialogProc can already use both while it handles WM_INITDIALOG.
    if (object == nullptr && message == WM_INITDIALOG && (object = objectOf(lParam)) != nullptr) {
        QXVM_DialogSetData(dialog, object);
        object->window = dialog;
    }
    return object != nullptr ? object->DialogProc(message, wParam, lParam) : FALSE;
}

CQX_Dialog* ObjectOfParameter(LPARAM lParam) { return reinterpret_cast<CQX_Dialog*>(lParam); }

CQX_Dialog* ObjectOfPage(LPARAM lParam) {
    return lParam == 0 ? nullptr : reinterpret_cast<CQX_Dialog*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
}

}  // namespace

CQX_Dialog::CQX_Dialog(ContextRecord* context, HINSTANCE instance)
    : context(context), instance(instance), window(nullptr), templateId(0) {}

void CQX_Dialog::DeletingDestructor(UINT flags) {
    if (flags & 1) delete this;  // by hand: the flag word asks for the object's memory to go too
    else this->~CQX_Dialog();
}

INT_PTR CQX_Dialog::DoModal() {
    return QXVM_DialogBoxParam(instance, templateId, OwnerWindow(), QX_DialogBoxProc, reinterpret_cast<LPARAM>(this));
}

LRESULT CQX_Dialog::CreateModeless() {
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), OwnerWindow(), QX_DialogBoxProc,
                                     reinterpret_cast<LPARAM>(this));
    // The result is 0 whether or not the dialog could be made, so a caller cannot tell failure
    // from it.
    if (dialog != nullptr) ShowWindow(dialog, SW_SHOW);
    return 0;
}

BOOL CQX_Dialog::DialogProc(UINT, WPARAM, LPARAM) { return FALSE; }

HWND CQX_Dialog::OwnerWindow() const {
    // Without a context the dialog gets no owner window.
    if (context == nullptr) return nullptr;
    return context->DialogOwner != nullptr ? context->DialogOwner : context->FrameWindow;
}

CQX_Dialog* CQX_Dialog::FromDialog(HWND dialog) { return static_cast<CQX_Dialog*>(QXVM_DialogGetData(dialog)); }

QXWS_EXPORT INT_PTR CALLBACK QX_DialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return Route(dialog, message, wParam, lParam, ObjectOfParameter);
}

QXWS_EXPORT INT_PTR CALLBACK QX_PropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return Route(page, message, wParam, lParam, ObjectOfPage);
}
