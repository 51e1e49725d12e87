/*
 * Turns the notification codes an OLE object sends for a control into changes of that control. A
 * call finds the control through its definition's window, then runs the handler whose row in the
 * table carries the code: a repaint, a refresh of the contents state or a resize. The handlers
 * share one signature, and only the resize reads the data argument. The answer is 0 whether or not
 * a handler ran.
 */
#include "framework/module/com_helpers.h"
#include "platform/qxvm/display_units.h"
#include "surface/objects/ole_control_objects.h"
#include "surface/objects/ole_control_site_pending.h"
#include "surface/surface_window.h"

#include <iterator>

namespace {

CQXWS_OleContainerObject* ControlOf(ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return nullptr;
    auto* control = dynamic_cast<CQXWS_OleContainerObject*>(CQX_Wnd::FromWindow(definition->Window));
    // Control and painter are checked here once, because the handlers use the painter without a
    // test. A window bound to some other class fails the cast and counts as no control.
    return control != nullptr && control->Painter() != nullptr ? control : nullptr;
}

void Repaint(CQXWS_OleContainerObject* control, LPARAM) { InvalidateRect(control->Definition->Window, nullptr, TRUE); }

// An object that became empty keeps no data: its BinaryKey is emptied so no save writes any.
void RefreshContents(CQXWS_OleContainerObject* control, LPARAM) {
    // The state starts at zero, so a query that writes nothing counts as an empty object.
    DWORD state[2] = {};
    QXVM_OleQueryState(control->OleObject(), state);
    if (state[0] != 0) {
        control->BindingFlags |= QXWS_BIND_HAS_OLE_CONTENTS;
    } else {
        control->BindingFlags &= ~QXWS_BIND_HAS_OLE_CONTENTS;
        control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("").Get());
    }
    control->Painter()->Modified = 1;
}

// The window takes the size, and so do Width and Height, so that the next save writes the
// size the control shows.
void Resize(CQXWS_OleContainerObject* control, LPARAM data) {
    const auto* size = reinterpret_cast<const RECT*>(data);
    if (size == nullptr) return;
    CQXWS_ControlPainter* painter = control->Painter();
    // The control is invalidated once before its size properties change and once after, so the
    // order of these four calls matters.
    QXWS_InvalidateObject(painter, control, TRUE, FALSE, FALSE, FALSE);
    control->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::Width), QXVM_PixelsToUnits(size->right - size->left, QXVM_PIXELS_TO_UNITS_X));
    control->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::Height), QXVM_PixelsToUnits(size->bottom - size->top, QXVM_PIXELS_TO_UNITS_Y));
    QXWS_InvalidateObject(painter, control, TRUE, FALSE, FALSE, TRUE);
}

struct NotifyRow {
    UINT code;
    void (*handle)(CQXWS_OleContainerObject* control, LPARAM data);
};
constexpr NotifyRow kNotifyRows[] = {
    {0, &Repaint}, {7, &Repaint}, {6, &RefreshContents}, {8, &RefreshContents}, {23, &RefreshContents}, {24, &RefreshContents},
    {31, &Resize},
};

}  // namespace

LRESULT QXWS_SubOLENotify(ControlDefinition* definition, UINT code, LPARAM data) {
    CQXWS_OleContainerObject* control = ControlOf(definition);
    if (control == nullptr) return 0;
    // The loop does not stop at a match, so a code listed twice would run both its handlers. Codes
    // without a row do nothing.
    for (const NotifyRow& row : kNotifyRows)
        if (row.code == code) row.handle(control, data);
    return 0;
}
