/*
 * Prints the controls of an object report by walking the control arrays of its instance. For each
 * control a print record is built, its heading and attribute lines are printed, then its event
 * scripts, each part under its own report option. Tabs lead on to their pages and user object
 * pages to their controls, which may hold tabs again, so the walks call each other. All levels
 * share one object record, whose instance is swapped for the time of a nested walk.
 */
#include "reports/controls_section.h"

#include <cstdio>
#include <string>

#include "platform/qxvm/type_codes.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "reports/script_section.h"
#include "reports/type_printers.h"

namespace {

// Attribute indexes of the arrays walked: the object's own controls, a tab's pages and a page's
// controls.
constexpr UINT kWindowControls = 22;
constexpr UINT kTabPages = 13;
constexpr UINT kPageControls = 17;
constexpr int kHeadingOnlyLines = 3;

// The lines a control's block keeps with its heading, by type code; 6 for the others.
struct ReservedLines {
    WORD typeCode;
    int lines;
};
constexpr ReservedLines kReservedLines[] = {
    {QXVM_CLASS_ROWSHEET, 10}, {QXVM_CLASS_STATICTEXT, 10}, {QXVM_CLASS_DROPDOWNLISTBOX, 10},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, 10}, {QXVM_CLASS_GRAPH, 10}, {QXVM_CLASS_MULTILINEEDIT, 10},
    {QXVM_CLASS_SINGLELINEEDIT, 10}, {QXVM_CLASS_STATICHYPERLINK, 10},
    {QXVM_CLASS_USEROBJECT, 8}, {QXVM_CLASS_LISTBOX, 8}, {QXVM_CLASS_PICTURELISTBOX, 8}, {QXVM_CLASS_ROUNDRECTANGLE, 8},
    {QXVM_CLASS_CHECKBOX, 7}, {QXVM_CLASS_COMMANDBUTTON, 7}, {QXVM_CLASS_OVAL, 7}, {QXVM_CLASS_RADIOBUTTON, 7},
    {QXVM_CLASS_RECTANGLE, 7}, {QXVM_CLASS_PICTUREBUTTON, 7},
};
constexpr int kOtherReservedLines = 6;

// Whether the control's class descends from a user object: a top-level user class stands in
// its ancestor chain. (The run-time's class group also names the window a control is inherited
// from, which does not make it a user object.)
bool ComesFromUserObject(ClassTableRecord* table, TypeId classId) {
    // The search starts at the ancestor, so the class itself does not count, and ends at the first
    // class that is not a user class. An ancestor declared inside a window has that window as its
    // outer class and is passed over; one with no outer class answers true.
    for (TypeId id = QXVM_GetAncestorClass(table, classId); QXVM_IsUserWord(QXVM_ClassWord(id));
         id = QXVM_GetAncestorClass(table, id))
        if (QXVM_IsNoneClass(QXVM_GetOuterClass(table, id))) return true;
    return false;
}

using NestedWalk = void (*)(ContextRecord*, ObjectReportRecord*, QXVM_PRINTJOB);

// The walk over one control array of the record's instance: each control printed, and the
// controls of the type code that nests walked with the nested walk, the record's instance
// borrowed for its time.
void WalkControls(ContextRecord* context, ObjectReportRecord* record, UINT arrayIndex, WORD nestingCode,
                  NestedWalk nested) {
    ClassTableRecord* table = context->ClassTable;
    const std::vector<RuntimeInstance*> controls = PW_ArrayInstances(table, record->instance, arrayIndex);
    // The flag is tested on entry to each array, so a nested walk begun after an abort prints
    // nothing.
    if (controls.empty() || g_reportRun.AbortFlag != 0) return;
    for (RuntimeInstance* instance : controls) {
        // Zeroed anew for each control, as the builder adds style flags by OR and would otherwise
        // keep the previous control's.
        ControlPrintRecord control{};
        PW_BuildControlRecord(context, record, instance, &control);
        // Only the printed type name changes. The type code stays, so the nesting test below and
        // the reserved lines still go by the real type.
        if (ComesFromUserObject(table, control.classId))
            std::snprintf(control.typeName, sizeof control.typeName, "%s", kUserObjectTypeText);
        PW_PrintControlAttributes(context, &control, record, g_reportRun.Options & REPORT_WINDOW_OBJECTS, 0);
        if (control.typeCode != nestingCode) continue;
        // The nested walk reads its array from the record's instance, so that must be put back
        // before the next sibling. Name, job and origin remain the reported object's.
        RuntimeInstance* kept = record->instance;
        record->instance = instance;
        nested(context, record, record->job);
        record->instance = kept;
    }
}

}  // namespace

void PW_PrintControls(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB) {
    WalkControls(context, record, kWindowControls, QXVM_CLASS_TAB, PW_PrintTabPages);
}

void PW_PrintTabPages(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB) {
    WalkControls(context, record, kTabPages, QXVM_CLASS_USEROBJECT, PW_PrintPageControls);
}

// Pages and tabs alternate until an array is empty or holds no control of the nesting type.
void PW_PrintPageControls(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB) {
    WalkControls(context, record, kPageControls, QXVM_CLASS_TAB, PW_PrintTabPages);
}

void PW_PrintControlAttributes(ContextRecord* context, const ControlPrintRecord* control,
                               const ObjectReportRecord* record, int show, int headingForm) {
    ClassTableRecord* table = context->ClassTable;
    if (show != 0 && !PW_PrintControlType(context, control, record, headingForm)) {
        // A type without attribute lines still gets its heading, named by its system class,
        // so that its scripts below stand under their control.
        ControlPrintRecord named = *control;
        if (named.typeName[0] == '\0')
            std::snprintf(named.typeName, sizeof named.typeName, "%s",
                          QXVM_GetClassName(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, WORD(control->typeCode))));
        PW_PrintControlHeading(context, &named, record, 0);
    }
    // Does not depend on show, so scripts can print with the attribute lines switched off.
    if (g_reportRun.Options & REPORT_WINDOW_OBJECTS_SCRIPTS)
        PW_PrintEventScripts(context, control->classId, record->job, record->name, PW_ObjectPageKind(table, *record));
}

void PW_PrintControlHeading(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* record,
                            int headingForm) {
    ClassTableRecord* table = context->ClassTable;
    QXVM_PRINTJOB job = record->job;
    QXVM_PrintSetFont(job, REPORT_FONT_HEADING);
    // With attribute lines to follow, the room kept depends on the control's type; otherwise three
    // lines are enough.
    if (g_reportRun.Options & REPORT_WINDOW_OBJECTS_ATTRIBUTES)
        PW_ReserveControlLines(record, control, context);
    else
        PW_CheckPageBreak(job, PW_ObjectPageKind(table, *record), kHeadingOnlyLines, record->name, record->bodyFont);
    std::string heading;
    const bool inherits = QXVM_IsInheritedClass(table, control->classId) != FALSE;
    const std::string holder = PW_AncestorHolderName(table, control->classId);
    // With a form other than 0, an inherited control prints as "CommandButton: cb_ok inherited
    // from cb_base"; with form 0 and a holder it prints as "CommandButton: w_base::cb_ok".
    // Whatever fits neither gets just type and name.
    if (headingForm != 0 && inherits)
        heading = PW_FormatText("\r\n\n%s: %s inherited from %s\r\n", control->typeName, control->className,
                                QXVM_GetClassName(table, QXVM_GetAncestorClass(table, control->classId)));
    else if (headingForm == 0 && !holder.empty())
        heading = PW_FormatText("\r\n\n%s: %s::%s\r\n", control->typeName, holder.c_str(), control->className);
    else
        heading = PW_FormatText("\r\n\n%s: %s\r\n", control->typeName, control->className);
    // The heading is printed outside column mode, and the mode is on afterwards whatever it was
    // before.
    g_reportRun.ColumnMode = FALSE;
    PW_PrintLine(job, heading.data());
    QXVM_PrintSetFont(job, int(record->bodyFont));
    g_reportRun.ColumnMode = TRUE;
}

// A static text keeps 10 lines together, a check box 7, and a type not in the table, such as a
// line, 6.
void PW_ReserveControlLines(const ObjectReportRecord* record, const ControlPrintRecord* control, ContextRecord* context) {
    int lines = kOtherReservedLines;
    for (const ReservedLines& reserved : kReservedLines)
        if (reserved.typeCode == control->typeCode) lines = reserved.lines;
    PW_CheckPageBreak(record->job, PW_ObjectPageKind(context->ClassTable, *record), lines, record->name,
                      record->bodyFont);
}
