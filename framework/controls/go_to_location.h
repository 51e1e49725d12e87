// Going to a location a text names: "line", then one of "functionproto", "function", "event"
// (with "control"), "structure" or "view", as name=value pairs. The painter asks its views over
// the bus to show the routine or structure, makes the script view first when none answers,
// and tells the line; a name it cannot find is reported in a message box captioned with the
// painter's title.
#pragma once

#include "framework/controls/controls_painter.h"

// The wParam of QXWSN_SHOWROUTINE: which routine of which class a view is to show.
struct NavigationRecord {
    TypeId ClassId;
    WORD RoutineNumber;
    DWORD RoutineKind;      // QXWS_ROUTINE_EVENT ...
    const char* Prototype;  // functions only: the location's text
    DWORD Reserved1;
    const char* ViewCode;  // "WSS", or "WSX" for structures
    DWORD Reserved2;
    DWORD ObjectKindCode;  // 1043 user object, 1040 application, 1042 menu, 1041 window and form
    DWORD DragFlag;         // 1 in the item of a control dragged to the script view, else 0
    BYTE Reserved3[16];
};

enum QXWS_RoutineKind : DWORD {
    QXWS_ROUTINE_EVENT = 0,
    QXWS_ROUTINE_FUNCTION = 2,
    QXWS_ROUTINE_VIEW = 4,
    QXWS_ROUTINE_INSTANCE_VIEW = 5,
};

// The wParam of QXWSN_SHOWSTRUCTURES: the structures of the class are to be listed.
struct StructureScope {
    DWORD Scope;  // QXWS_STRUCTURE_SCOPE_CLASS
    TypeId ClassId;
};
inline constexpr DWORD QXWS_STRUCTURE_SCOPE_CLASS = 1023;  // the class's own structures

// Asks the views to show the record; when none answers, the view of the record's code is made
// and asked once more (after the structures' scope, when given).
void QXWS_ShowRoutine(CQXWS_ControlPainter* painter, NavigationRecord* record, const StructureScope* structures);
