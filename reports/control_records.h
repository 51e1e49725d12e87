// The print record of one control of a window or user object: its type name, class, instance,
// the rectangle in print units (a line's two end points), the texts the picture shows and the
// style flags its drawing reads, filled from the control's run-time instance by the builder of
// its type code. The controls section prints from it and the window picture draws it.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/object_report_record.h"

constexpr size_t kControlTypeNameSize = 32;  // up to 31 characters

// The style flags the builders set.
constexpr WORD CONTROL_STYLE_HSCROLL = 0x0001;
constexpr WORD CONTROL_STYLE_VSCROLL = 0x0002;
constexpr WORD CONTROL_STYLE_BORDER = 0x0004;
constexpr WORD CONTROL_STYLE_LEFT = 0x0010;      // text left of the box, control menu, list shown, text left
constexpr WORD CONTROL_STYLE_RIGHT = 0x0020;     // minimize box, text right
constexpr WORD CONTROL_STYLE_CENTRE = 0x0040;    // maximize box, text centred
constexpr WORD CONTROL_STYLE_TITLE_BAR = 0x0080;
constexpr WORD CONTROL_STYLE_VMIDDLE = 0x1000;
constexpr WORD CONTROL_STYLE_VBOTTOM = 0x2000;
constexpr WORD CONTROL_STYLE_VTOP = 0x4000;
constexpr WORD CONTROL_STYLE_VTOP_FIRST = 0x8000;

struct ControlPrintRecord {
    char typeName[kControlTypeNameSize];  // empty for a type without a builder
    char className[kReportNameSize];      // the control's name
    RuntimeInstance* instance;
    TypeId classId;
    DWORD typeCode;                       // the low 16 bits of the class's type code
    const ObjectReportRecord* owner;
    const char* text;                     // the run-time's, not owned; null none
    const char* pictureName;              // the run-time's, not owned; null none
    LONG left, top, right, bottom;        // print units; a line's start and end points
    WORD style;
    LONG cornerWidth, cornerHeight;       // a round rectangle's, in print units
};

// Fills a zeroed record for the control instance of the owner's object.
void PW_BuildControlRecord(ContextRecord* context, const ObjectReportRecord* owner, RuntimeInstance* instance,
                           ControlPrintRecord* record);
