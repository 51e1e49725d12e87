/*
 * Turns painter commands into calls on the OLE object behind the current control and redraws its
 * window according to the outcome. Clear, insert, open and paste special each hand a lambda to
 * OnOleTarget, which looks for the target first, so a lambda runs only for a control of an
 * accepted class. Dialog results come back as a LONG that Chosen and Cancelled decode. Picking an
 * object to place needs no current control: it leaves the choice in PendingOleStorage and the tool
 * in CurrentTool for the placing that follows.
 */
#include "surface/ole_control_commands.h"

#include "framework/module/wait_cursor.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/qxvm.h"
#include "surface/objects/object_root.h"

namespace {

// A command dialog's result: its high word as a signed value, at least 0 and not 1 (cancel).
bool Chosen(LONG result) {
    // The cast to SHORT keeps the sign: 0x00010000 gives 1 (cancel), 0x00000005 gives 0 (chosen)
    // and 0xFFFF0000 gives -1, which is neither chosen nor cancelled.
    auto high = static_cast<SHORT>(HIWORD(static_cast<DWORD>(result)));
    return high >= 0 && high != 1;
}
bool Cancelled(LONG result) { return static_cast<SHORT>(HIWORD(static_cast<DWORD>(result))) == 1; }

// The current control when it is of one of the OLE classes, with its window and OLE object.
struct OleTarget {
    ControlDefinition* definition = nullptr;
    HWND window = nullptr;
    QXVM_OleObject* object = nullptr;
};

// Fills the target only when it answers true. No current control, a control without a definition
// and a control of another class all answer false.
bool FindOleTarget(CQXWS_ControlPainter* painter, bool customControlToo, OleTarget* target) {
    CQXWS_Object* control = painter->CurrentControl;
    if (control == nullptr || control->Definition == nullptr) return false;
    ControlDefinition* definition = control->Definition;
    bool ole = definition->TypeCode == QXVM_CLASS_OLECONTROL ||
               (customControlToo && definition->TypeCode == QXVM_CLASS_OLECUSTOMCONTROL);
    if (!ole) return false;
    *target = {definition, definition->Window, QXVM_OleObjectOf(definition)};
    return true;
}

// Runs the command on the current control's OLE object, with the hourglass shown, when the
// control is of the command's classes.
template <class Command>
void OnOleTarget(CQXWS_ControlPainter* painter, bool customControlToo, Command command) {
    OleTarget target;
    if (!FindOleTarget(painter, customControlToo, &target)) return;
    // Made after the target check, so a command that does not apply leaves the cursor alone.
    CQX_WaitCursor wait;
    command(target);
}

QXVM_OleCommandRecord CommandRecord(CQXWS_ControlPainter* painter) {
    // Zeroed first, so whatever a command does not set reaches the library as 0.
    QXVM_OleCommandRecord record{};
    record.Owner = painter->PainterWindow;
    return record;
}

void SetRedraw(HWND window, BOOL on) { SendMessageA(window, WM_SETREDRAW, on, 0); }

void Refresh(HWND window, BOOL erase) {
    InvalidateRect(window, nullptr, erase);
    UpdateWindow(window);
}

// The first u32 of the object's state: nonzero when it holds contents.
DWORD OleContents(QXVM_OleObject* object) {
    // Starts at 0, so a query that writes nothing reads as an empty object.
    DWORD state[2] = {};
    QXVM_OleQueryState(object, state);
    return state[0];
}

HRESULT OpenOleObject(CQXWS_ControlPainter* painter, HWND window, QXVM_OleObject* object) {
    QXVM_OleOpenRecord record{};
    record.Owner = painter->PainterWindow;
    record.Object = object;
    GetClientRect(window, &record.Client);
    return QXVM_OleOpen(&record);
}

}  // namespace

void QXWS_UtilSelectOLE(CQXWS_ControlPainter* painter) {
    CQX_WaitCursor wait;
    HWND frame = GetParent(painter->PainterWindow);
    UpdateWindow(frame != nullptr ? frame : painter->PainterWindow);
    if (painter->PendingOleStorage != nullptr) QXVM_OleFreeStorage(painter->PendingOleStorage);
    // The painter owned the old storage; clearing the pointer keeps a cancelled dialog from
    // leaving it on freed memory.
    painter->PendingOleStorage = nullptr;
    DWORD isControl = 0;
    QXVM_OlePending* chosen = nullptr;
    QXVM_OleInsertRequest request{painter->PainterWindow, &isControl, &chosen, 0, painter->Context};
    LONG result = QXVM_OleInsertObjectDialog(&request);
    // The plain OLE tool is the default; only an accepted choice flagged as a control changes it
    // below.
    painter->CurrentTool = QXWS_CMD_TOOL_OLE;
    if (Chosen(result) && chosen != nullptr) {
        painter->PendingOleStorage = chosen;
        if (isControl != 0) painter->CurrentTool = QXWS_CMD_TOOL_ACTIVEX;
    } else if (chosen != nullptr) {
        QXVM_OleFreeStorage(chosen);  // a refused choice is nobody's to keep
    }
    painter->MouseMode = QXWS_MOUSE_PLACING;
}

void QXWS_UtilOleClear(CQXWS_ControlPainter* painter) {
    OnOleTarget(painter, false, [](const OleTarget& target) {
        SetRedraw(target.window, FALSE);
        HRESULT result = QXVM_OleClear(target.object);
        // Redrawing comes back on whatever the result, since the window would otherwise stay
        // frozen; only a success repaints.
        SetRedraw(target.window, TRUE);
        if (SUCCEEDED(result)) Refresh(target.window, TRUE);
    });
}

void QXWS_UtilOleInsert(CQXWS_ControlPainter* painter) {
    OnOleTarget(painter, false, [painter](const OleTarget& target) {
        QXVM_OleCommandRecord record = CommandRecord(painter);
        record.ShowDisplayChoice = 1;
        record.Context = painter->Context;
        record.Object = target.object;
        SetRedraw(target.window, FALSE);
        const LONG result = QXVM_OleInsert(&record);
        // A cancel repaints the window, while a negative result only turns redrawing back on.
        if (!Chosen(result)) {
            SetRedraw(target.window, TRUE);
            if (Cancelled(result)) Refresh(target.window, TRUE);
            return;
        }
        // A mode above 2, say 5, becomes 0.
        DWORD displayMode = record.DisplayMode <= 2 ? record.DisplayMode : 0;
        // Through the property, so that the source written next keeps the display chosen.
        painter->CurrentControl->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::DisplayType), SHORT(displayMode));
        OpenOleObject(painter, target.window, target.object);
        SetRedraw(target.window, TRUE);
        // Contents shown in mode 1 or 2 repaint without erasing; an empty object or mode 0 erases
        // the background first.
        Refresh(target.window, !(OleContents(target.object) != 0 && displayMode != 0));
    });
}

void QXWS_UtilOleOpen(CQXWS_ControlPainter* painter) {
    OnOleTarget(painter, true, [painter](const OleTarget& target) {
        // A failed open neither marks the painter modified nor repaints.
        if (FAILED(OpenOleObject(painter, target.window, target.object))) return;
        painter->Modified = 1;
        Refresh(target.window, TRUE);
    });
}

void QXWS_UtilOlePasteSpecial(CQXWS_ControlPainter* painter) {
    OnOleTarget(painter, false, [painter](const OleTarget& target) {
        QXVM_OleCommandRecord record = CommandRecord(painter);
        // The background is erased only when the object is empty after the paste.
        if (SUCCEEDED(QXVM_OlePasteSpecial(&record))) Refresh(target.window, OleContents(target.object) == 0);
    });
}

