// What the dialog functions, message boxes, property sheets and the standard controls ask of
// each other: the state of each dialog window, creation from a template and the modal run.
#pragma once

#include "platform/win32/dialogs.h"
#include "platform/win32/resource_registry.h"
#include "platform/win32/responder.h"

namespace qxwin {

// One dialog window's state, kept by the dialog manager until the window's WM_NCDESTROY.
struct DialogState {
    INT_PTR result = 0;
    bool ended = false;
    HFONT font = nullptr;    // the template's font, owned; null for the system font
    SIZE baseUnits{};        // the dialog base units of that font
    UINT templateId = 0;
    int defaultId = IDOK;
};

DialogState* DialogStateOf(HWND dialog);

// The dialog base units (average character width, height) of a font; the system font's when null.
SIZE DialogBaseUnitsOf(HFONT font);

// Makes the dialog of a template below the parent (an owner for popup templates): WM_SETFONT,
// the items, then WM_INITDIALOG with the parameter. Null, with the last error set, when the
// template is missing or an item cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogResource& resource, HWND parent, DLGPROC procedure,
                              LPARAM parameter);

// The item texts of a dialog, for the record of modals.
std::vector<std::string> ItemTexts(HWND dialog);

// Shows the dialog with its owner disabled, lets the responder's handler drive it and
// pumps until it ends (cancelled when nothing ends it), then destroys it and gives the owner
// back; the EndDialog result.
INT_PTR RunModal(HWND dialog, HWND owner, const ModalRecord& modal);

}  // namespace qxwin
