// Going to a location a text names: "line", then one of "functionproto", "function", "event"
// (with "control"), "structure" or "view", as name=value pairs. The painter asks its views over
// the bus to show the routine or structure, makes the script view first when none answers,
// and tells the line; a name it cannot find is reported in a message box captioned with the
// painter's title.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/painter/navigation_records.h"

enum QXWS_RoutineKind : DWORD {
    QXWS_ROUTINE_EVENT = 0,
    QXWS_ROUTINE_FUNCTION = 2,
    QXWS_ROUTINE_VIEW = 4,
    QXWS_ROUTINE_INSTANCE_VIEW = 5,
};

// The wParam of QXWSN_PAINTERINFO: the structures of the class are to be listed.
struct StructureScope {
    DWORD Scope;  // QXWS_STRUCTURE_SCOPE_CLASS
    TypeId ClassId;
};
inline constexpr DWORD QXWS_STRUCTURE_SCOPE_CLASS = 1023;  // the class's own structures

// Asks the views to show the record; when none answers, the view of the record's code is made
// and asked once more (after the structures' scope, when given).
void QXWS_ShowRoutine(CQXWS_ControlPainter* painter, EntryLocation* record, const StructureScope* structures);
