// The window and user object reports: a page header, the object's picture by the options, then
// its text body: the heading, the attribute lines, the declarations, the event scripts, the
// function prototypes and structures, and the controls. The pieces both reports share are
// here; the user object's own steps are in user_object_report.h.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/object_report_record.h"

// The record of the object of an entry: its group's name, the instance, group, class and job.
void PW_FillObjectRecord(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job,
                         RuntimeInstance* instance, WORD group, TypeId classId);

// The six window style flags and the Title and MenuName texts that are not empty.
void PW_ReadWindowStyle(ContextRecord* context, ObjectReportRecord* record);
// Fonts 1 (the "NormalFont" setting, when set) and 3 (bold) at font 0's height, then the body
// font selected: 1 when it was defined, else 0.
void PW_SetUpReportFonts(ContextRecord* context, ObjectReportRecord* record);
// "\r\n\nKIND: NAME[ inherited from ANCESTOR]\r\n" in the bold font, column mode off.
void PW_PrintObjectHeading(ContextRecord* context, const ObjectReportRecord* record, const char* kind);
// The declarations, the event scripts from the third entry on, the function prototypes and the
// structures of the object's class.
void PW_PrintObjectScripts(ContextRecord* context, const ObjectReportRecord* record, int pageKind);

void PW_PrintWindowText(ContextRecord* context, ObjectReportRecord* record);
void PW_PrintWindowSections(ContextRecord* context, ObjectReportRecord* record);
void PW_PrintWindowAttributes(ContextRecord* context, const ObjectReportRecord* record);

// "Print failed report terminated" in the box "Print error" with the stop icon.
void PW_PrintFailedMessage(HWND owner);
