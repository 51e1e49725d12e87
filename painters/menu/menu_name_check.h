// CQXWS_InvalidMenuNameDialog: the modal "Invalid Menu Item Name" question the name checks ask
// when a menu item name does not pass: it shows the item's label, the name entered, why it was
// refused and a suggested name the user may change. There is no Cancel: OK takes the text of
// the suggestion box, and the checks decide whether it passes.
//
// Ownership: made for one question by the name checks and deleted right after Run.
#pragma once

#include "framework/module/dialog_base.h"

// Why a name was refused.
enum QXWS_MenuNameReason : UINT {
    QXWS_MENU_NAME_PASSED = 0,
    QXWS_MENU_NAME_DUPLICATE = 1,
    QXWS_MENU_NAME_ANCESTOR = 2,
    QXWS_MENU_NAME_RESERVED = 3,
    QXWS_MENU_NAME_INVALID_CHARS = 4,
};

inline constexpr size_t QXWS_MENU_NAME_DIALOG_TEXT = 80;

class CQXWS_InvalidMenuNameDialog final : public CQX_Dialog {
public:
    CQXWS_InvalidMenuNameDialog(ContextRecord* context, HINSTANCE instance);

    // Stores the texts (each cut to 79 bytes, never inside a double-byte character) and runs
    // the dialog; the result name is then in ResultName (the suggestion when the dialog could
    // not run).
    INT_PTR Run(UINT reason, const char* suggested, const char* entered, const char* label);
    BOOL DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    char ResultName[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    char EnteredName[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    char SuggestedName[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    char ItemLabel[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    UINT Reason = QXWS_MENU_NAME_PASSED;

private:
    void ShowTexts();
};
