// The user object report's own steps: the category of the object (a custom visual user object,
// a non-visual one, or one derived from a standard control), its scroll bar flags, its text
// body, its attribute lines and its controls. The report itself is PW_PrintUserObject.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/object_report_record.h"

enum class UserObjectCategory { CustomVisual, NonVisual, StandardVisual };

UserObjectCategory PW_UserObjectCategory(ContextRecord* context, TypeId classId);
// A custom visual user object's HScrollBar and VScrollBar flags; nothing for the others.
void PW_ReadUserObjectStyle(ContextRecord* context, ObjectReportRecord* record, UserObjectCategory category);
void PW_PrintUserObjectText(ContextRecord* context, ObjectReportRecord* record, UserObjectCategory category);
void PW_PrintUserObjectSections(ContextRecord* context, ObjectReportRecord* record, UserObjectCategory category);
// A standard visual object's lines are those of the control type it derives from, without the
// control scripts; a custom visual object's are its own table's.
void PW_PrintUserObjectAttributes(ContextRecord* context, const ObjectReportRecord* record, UserObjectCategory category);
// The controls of a custom visual user object (its array 17), each as the controls section
// prints a control.
void PW_PrintUserObjectControls(ContextRecord* context, const ObjectReportRecord* record);
