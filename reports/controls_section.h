// The controls section of the window and user object reports: every control of the object in
// the order of its control array, each with its heading, its attribute lines (by its type, from
// the type printers) and its event scripts; a tab is followed by its pages, and a page by its
// own controls, to any depth. Nested controls are not indented: only the order shows nesting.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/control_records.h"

// The type text of a control whose class comes from a user object.
constexpr char kUserObjectTypeText[] = "User Object";

// The controls of the window the record describes (its control array); nothing when it has none
// or the run was cancelled before it.
void PW_PrintControls(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job);
// The pages of the tab, and the controls of the page, whose instance the record holds for the time.
void PW_PrintTabPages(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job);
void PW_PrintPageControls(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job);

// One control: with show, its heading and (by the options) attribute lines; then, by the
// options, its scripts. Heading form 0 names an inherited control "HOLDER::NAME", another form
// "NAME inherited from ANCESTOR".
void PW_PrintControlAttributes(ContextRecord* context, const ControlPrintRecord* control,
                               const ObjectReportRecord* record, int show, int headingForm);
// The control's heading in the bold heading font, with room kept below it; column mode is on
// after it, in the body font.
void PW_PrintControlHeading(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* record,
                            int headingForm);
// Keeps the lines of the control's block together with its heading: 10, 8, 7 or 6 by its type.
void PW_ReserveControlLines(const ObjectReportRecord* record, const ControlPrintRecord* control, ContextRecord* context);
