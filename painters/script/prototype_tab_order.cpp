// The Tab order of the prototype pane: Tab and Shift+Tab in a field move to the next or the
// previous field that takes input, Tab in the last named row adds a row.
#include "painters/script/prototype_view.h"

namespace {

// Moves the focus through the pane for Tab and Shift+Tab. TabForward and TabBackward compare the
// control with each field in turn, RowOf placing it among the argument rows, and return 1 when
// they handled the key or 0 when the control is null or not one of theirs. A row runs from pass-by
// to type to name. TabBackward also applies the declaration before it leaves the name, the return
// type or a row's pass-by box.
bool Usable(HWND control) { return control != nullptr && IsWindowEnabled(control); }

// The throws field when it takes input, else the External box.
HWND ThrowsOrExternal(const CQXWS_PrototypeView& view) {
    // A locked declaration leads to the External box even while the throws field is enabled.
    return !view.declarationLocked && Usable(view.throwsField) ? view.throwsField : view.externalBox;
}

}  // namespace

LONG CQXWS_PrototypeView::TabForward(HWND control) {
    auto focusReturnOrName = [&] {
        if (Usable(returnTypeBox)) FocusWithText(returnTypeBox, committedReturnType.size());
        else FocusWithText(nameField, committedName.size());
    };
    if (control == nullptr) return 0;
    if (control == accessBox) {
        focusReturnOrName();
    } else if (control == EditOf(returnTypeBox)) {
        if (Usable(nameField)) FocusWithText(nameField, committedName.size());
        else FocusAfterName();
    } else if (control == nameField) {
        // ArgumentTypesEditable goes by this same box, so with it disabled Tab passes over the
        // rows and adds none.
        if (Usable(returnTypeBox)) FocusAfterName();
        else FocusField(ThrowsOrExternal(*this));
    } else if (int row = RowOf(control, &PrototypeRow::passBy); row >= 0) {
        FocusWithText(rows[row].type, rows[row].committedType.size());
    } else if (int typeRow = RowOf(control, &PrototypeRow::type); typeRow >= 0) {
        FocusWithText(rows[typeRow].name, rows[typeRow].committedName.size());
    } else if (int nameRow = RowOf(control, &PrototypeRow::name); nameRow >= 0) {
        // With three arguments, the name in row 1 leads to the pass-by box of row 2; from row 2,
        // the last, the code below decides.
        if (nameRow + 1 < argumentCount) {
            FocusField(rows[nameRow + 1].passBy);
            return 1;
        }
        // The text is read again after this call, so the normalised name decides whether the row
        // counts as named.
        NormaliseFieldText(control);
        FocusWithText(control, TextOf(control).size());
        // A named last row gets a row after it; with 200 rows the Tab moves on as after an
        // unnamed one.
        if (!TextOf(control).empty() && argumentCount < kPrototypeRowLimit) {
            // Set before the call, so that the flag already stands while AddParameter makes the
            // row.
            tabAddedArgument = TRUE;
            AddParameter({.record = true, .layout = true});
        } else if (routineMode == QXWS_ROUTINE_FUNCTION) {
            FocusField(throwsField);
        } else {
            FocusField(ThrowsOrExternal(*this));
        }
    } else if (control == throwsField) {
        if (routineMode != QXWS_ROUTINE_FUNCTION) FocusField(externalBox);
        else if (Usable(accessBox)) FocusField(accessBox);
        else focusReturnOrName();
    } else if (control == externalBox) {
        FocusField(eventIdBox);
    } else if (control == eventIdBox) {
        focusReturnOrName();
    } else {
        return 0;
    }
    return 1;
}

// Leaving the name of a routine without arguments creates its first row, so rows[0] is looked at
// only when there is one.
void CQXWS_PrototypeView::FocusAfterName() {
    if (argumentCount == 0) AddParameter({.record = true, .layout = true});
    else if (Usable(rows[0].passBy)) FocusField(rows[0].passBy);
    else FocusField(ThrowsOrExternal(*this));
}

LONG CQXWS_PrototypeView::TabBackward(HWND control) {
    auto focusLastRowOrName = [&] {
        if (argumentCount > 0 && Usable(rows[argumentCount - 1].name))
            FocusWithText(rows[argumentCount - 1].name, rows[argumentCount - 1].committedName.size());
        else FocusWithText(nameField, committedName.size());
    };
    if (control == nullptr) return 0;
    if (control == eventIdBox) {
        FocusField(externalBox);
    } else if (control == externalBox) {
        // A locked declaration skips the throws field here as ThrowsOrExternal does going forward.
        if (!declarationLocked) FocusField(throwsField);
        else focusLastRowOrName();
    } else if (control == throwsField) {
        focusLastRowOrName();
    } else if (int nameRow = RowOf(control, &PrototypeRow::name); nameRow >= 0) {
        FocusWithText(rows[nameRow].type, rows[nameRow].committedType.size());
    } else if (int typeRow = RowOf(control, &PrototypeRow::type); typeRow >= 0) {
        FocusField(rows[typeRow].passBy);
    } else if (int row = RowOf(control, &PrototypeRow::passBy); row >= 0) {
        ApplyDeclaration();
        // Row 0 leads out of the rows: a global function goes to its return type, other
        // declarations to the name.
        if (row > 0) FocusWithText(rows[row - 1].name, rows[row - 1].committedName.size());
        else if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) FocusWithText(returnTypeBox, committedReturnType.size());
        else FocusWithText(nameField, committedName.size());
    } else if (control == nameField) {
        ApplyDeclaration();
        if (Usable(returnTypeBox)) FocusWithText(returnTypeBox, committedReturnType.size());
        else if (Usable(accessBox)) FocusField(accessBox);
        else FocusField(eventIdBox);
    } else if (control == EditOf(returnTypeBox)) {
        // The typed text is checked before the declaration is applied, and the focus moves last.
        CheckReturnType(TextOf(returnTypeBox));
        ApplyDeclaration();
        if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION) FocusField(throwsField);
        else if (routineMode == QXWS_ROUTINE_EVENT) FocusField(eventIdBox);
        else FocusField(accessBox);
    } else if (control == accessBox) {
        // Shift+Tab wraps round from the access box to the far end of the order, which for an
        // event is its id.
        FocusField(routineMode == QXWS_ROUTINE_EVENT ? eventIdBox : throwsField);
    } else {
        return 0;
    }
    return 1;
}
