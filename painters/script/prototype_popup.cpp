// The pane's popup menu: in a controls painter the routine's commands and the rows', in the
// function painter the rows' alone, each enabled as the declaration shown allows.
#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_view.h"
#include "resources/prototype_strings.h"
#include "resources/resource_ids.h"

namespace {

// Builds the pane's popup menu and runs it at the cursor, the chosen command going to the pane's
// own window. ShowContextMenu greys the commands from the pane's state at that moment. One control
// carries the main answer: an enabled return type box means that the declaration can be edited,
// which ArgumentTypesEditable reports directly and RoutineDeletable takes as its starting point
// before it asks the class table about events.
void Enable(HMENU menu, UINT command, bool enabled) { EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); }

}  // namespace

// An event the class's own list holds is deletable only where this class declares it.
bool CQXWS_PrototypeView::RoutineDeletable() const {
    const bool enabled = returnTypeBox != nullptr && IsWindowEnabled(returnTypeBox);
    if (routineIndex == QXWS_NO_ROUTINE) return false;
    if (routineMode != QXWS_ROUTINE_EVENT) return enabled;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, routineClass, &count);
    // An event missing from the list, or an empty list, keeps the return type box's answer.
    bool deletable = enabled;
    for (DWORD at = 0; at < count; ++at) {
        if (events[at].RoutineNumber != routineIndex) continue;
        const TypeId declaring = events[at].DeclaringClass;
        // This replaces the box's answer instead of narrowing it: an event declared here can be
        // deleted even with the box disabled. Group words count too except for a none class, so
        // class words 5 and 5 with group words 1 and 2 do not match.
        deletable = QXVM_ClassWord(declaring) == QXVM_ClassWord(routineClass) &&
                    (QXVM_IsNoneClass(routineClass) || QXVM_GroupWord(declaring) == QXVM_GroupWord(routineClass));
    }
    QXVM_ContextFree(table, events);
    return deletable;
}

bool CQXWS_PrototypeView::ArgumentTypesEditable() const { return returnTypeBox != nullptr && IsWindowEnabled(returnTypeBox); }

LONG CQXWS_PrototypeView::GetAddParameterState() const { return ArgumentTypesEditable() ? 1 : 2; }

void CQXWS_PrototypeView::ShowContextMenu() {
    const bool controls = QueryServiceAs<IUnknown>(site.Get(), IID_IQXWS_ControlPainter) != nullptr;
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance,
                           MAKEINTRESOURCEA(controls ? QXWS_MENU_PROTOTYPE : QXWS_MENU_PROTOTYPE_PARAMETERS));
    if (menu == nullptr) return;
    HMENU popup = GetSubMenu(menu, 0);
    const bool typesEnabled = ArgumentTypesEditable();
    if (controls) {
        const bool wsv = scriptView != nullptr && scriptView->IsWSV();
        for (UINT command : {QXWS_CMD_NEW_EVENT, QXWS_CMD_NEW_FUNCTION, QXWS_CMD_DUPLICATE_ROUTINE}) Enable(popup, command, !wsv);
        const std::string label = QXWS_LoadModuleString(
            routineMode == QXWS_ROUTINE_EVENT ? QXWS_IDS_DELETE_EVENT_ITEM : QXWS_IDS_DELETE_FUNCTION_ITEM, 64);
        // ModifyMenuA sets the item's state along with its text, so the enabling has to follow it
        // or a greying would be lost.
        ModifyMenuA(popup, QXWS_CMD_DELETE_ROUTINE, MF_BYCOMMAND | MF_STRING, QXWS_CMD_DELETE_ROUTINE, label.c_str());
        Enable(popup, QXWS_CMD_DELETE_ROUTINE, RoutineDeletable());
    }
    Enable(popup, QXWS_CMD_ADD_PARAMETER, typesEnabled);
    Enable(popup, QXWS_CMD_INSERT_PARAMETER, typesEnabled && argumentCount > 0);
    HWND focus = GetFocus();
    // The focus can be in a child window of a row's type control, hence the second look through
    // its parent.
    const bool inRow = RowOf(focus, &PrototypeRow::passBy) >= 0 || RowOf(focus, &PrototypeRow::name) >= 0 ||
                       RowOf(focus, &PrototypeRow::type) >= 0 || (focus != nullptr && RowOf(GetParent(focus), &PrototypeRow::type) >= 0);
    Enable(popup, QXWS_CMD_DELETE_PARAMETER, inRow && typesEnabled);
    Enable(popup, QXWS_CMD_SHOW_LABELS, true);
    CheckMenuItem(popup, QXWS_CMD_SHOW_LABELS, MF_BYCOMMAND | (showLabels ? MF_CHECKED : MF_UNCHECKED));
    POINT at{};
    GetCursorPos(&at);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    // The submenu is destroyed with the loaded menu, so popup needs no call of its own.
    DestroyMenu(menu);
}
