/*
 * Prints the report of one user object: header, optional picture, then a text body of heading,
 * attributes, scripts and controls. The category is worked out once from the class and handed
 * down, and the later steps choose their output by it. The steps share the object record, which
 * must be filled before any of them runs, and g_reportRun, which holds the options, the page
 * number and the abort flag tested between steps.
 */
#include "reports/user_object_report.h"

#include <cstdio>

#include "platform/qxvm/type_codes.h"
#include "reports/attribute_lines.h"
#include "reports/controls_section.h"
#include "reports/object_reports.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/type_printers.h"
#include "reports/window_picture.h"
#include "reports/window_report.h"
#include "surface/control_records.h"

namespace {

constexpr int kUserObjectPageKind = REPORT_PAGE_USER_OBJECT;
constexpr int kTextPageBreakLines = 10;
constexpr UINT kControls = 17;
constexpr UINT kHScrollBar = 13;
constexpr UINT kVScrollBar = 14;

using Kind = AttributeKind;
// The leading numbers are attribute indexes on the user object's instance. The two scroll bar rows
// use the same constants as PW_ReadUserObjectStyle, so the printed flags and the bands in the
// picture come from the same attributes.
constexpr AttributeEntry kCustomVisualLines[] = {
    {4, "X", Kind::Int},
    {5, "Y", Kind::Int},
    {6, "Width", Kind::Int},
    {7, "Height", Kind::Int},
    {8, "TabOrder", Kind::Int},
    {2, "Visible", Kind::Flag},
    {12, "Enabled", Kind::Flag},
    {kHScrollBar, "HScrollBar", Kind::Flag},
    {kVScrollBar, "VScrollBar", Kind::Flag},
    {10, "DragAuto", Kind::Flag},
    {15, "Border", Kind::Flag},
    {22, "Text", Kind::Text},
    {9, "DragIcon", Kind::Text},
    {19, "Pointer", Kind::Text},
    {1, "Tag", Kind::Text},
    {20, "ClassName", Kind::Text},
    {21, "LibraryName", Kind::Text},
    {18, "BackColor", Kind::Colour},
    {16, "ObjectType", Kind::Enum},
    {23, "Style", Kind::NonZeroUnsigned},
    {24, "UnitsPerLine", Kind::NonZeroInt},
    {25, "LinesPerPage", Kind::NonZeroInt},
    {26, "UnitsPerColumn", Kind::NonZeroInt},
    {27, "ColumnsPerPage", Kind::NonZeroInt},
};

// The WindowObjectsScripts option off while it lives, as it was again when it goes, on every
// path out of the step.
class ControlScriptsOff {
public:
    ControlScriptsOff() : kept_(g_reportRun.Options) { g_reportRun.Options &= ReportOptions(~REPORT_WINDOW_OBJECTS_SCRIPTS); }
    // Only the one bit is taken from kept_. A change made to another option while the guard lived
    // therefore survives it.
    ~ControlScriptsOff() { g_reportRun.Options = ReportOptions((g_reportRun.Options & ~REPORT_WINDOW_OBJECTS_SCRIPTS) |
                                                               (kept_ & REPORT_WINDOW_OBJECTS_SCRIPTS)); }
    ControlScriptsOff(const ControlScriptsOff&) = delete;
    ControlScriptsOff& operator=(const ControlScriptsOff&) = delete;

private:
    const ReportOptions kept_;
};

}  // namespace

// The type code is tested first and decides alone when its low 16 bits match. StandardVisual is
// what remains after both tests, so a class that fits neither lands there.
UserObjectCategory PW_UserObjectCategory(ContextRecord* context, TypeId classId) {
    if ((QXVM_GetClassTypeCode(context->ClassTable, classId) & 0xFFFF) == QXVM_CLASS_USEROBJECT)
        return UserObjectCategory::CustomVisual;
    return QXWS_IsNonVisualClass(context, classId) ? UserObjectCategory::NonVisual : UserObjectCategory::StandardVisual;
}

// Adds bits to the style and clears none, so it must follow PW_FillObjectRecord. It must also
// precede the picture, whose frame draws its scroll bands from these two bits.
void PW_ReadUserObjectStyle(ContextRecord* context, ObjectReportRecord* record, UserObjectCategory category) {
    if (category != UserObjectCategory::CustomVisual) return;
    ClassTableRecord* table = context->ClassTable;
    if (QXVM_GetAttrInt(table, record->instance, kHScrollBar) != 0) record->style |= WS_HSCROLL;
    if (QXVM_GetAttrInt(table, record->instance, kVScrollBar) != 0) record->style |= WS_VSCROLL;
}

void PW_PrintUserObject(ContextRecord* context, HWND, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group,
                        TypeId classId) {
    // Numbering restarts for each object and has to be set before the header is printed.
    g_reportRun.PageNumber = 1;
    ObjectReportRecord record;
    PW_FillObjectRecord(context, &record, job, instance, group, classId);
    const UserObjectCategory category = PW_UserObjectCategory(context, classId);
    PW_ReadUserObjectStyle(context, &record, category);
    PW_PrintUserObjectHeader(job, &record, int(record.bodyFont));
    if (g_reportRun.AbortFlag != 0) return;
    // A non-visual object has no picture; the option stays as set for the entries after it.
    if ((g_reportRun.Options & REPORT_WINDOW_PICTURE) && category != UserObjectCategory::NonVisual)
        PW_PrintUserObjectPicture(context, &record, job, category == UserObjectCategory::StandardVisual);
    // The flag is tested again because the picture step lies between this and the last test.
    if (g_reportRun.AbortFlag == 0) PW_PrintUserObjectText(context, &record, category);
}

// The fonts are set up after the picture, because the picture of a custom visual object redefines
// the condensed font and leaves it selected.
void PW_PrintUserObjectText(ContextRecord* context, ObjectReportRecord* record, UserObjectCategory category) {
    PW_SetUpReportFonts(context, record);
    PW_PrintUserObjectSections(context, record, category);
}

void PW_PrintUserObjectSections(ContextRecord* context, ObjectReportRecord* record, UserObjectCategory category) {
    const ReportOptions options = g_reportRun.Options;
    PW_CheckPageBreak(record->job, kUserObjectPageKind, kTextPageBreakLines, record->name, int(record->bodyFont));
    // A report of scripts alone gets no heading, and a standard visual object gets none in any
    // case.
    if (options & (REPORT_WINDOW_ATTRIBUTES | REPORT_WINDOW_OBJECTS)) {
        if (category == UserObjectCategory::StandardVisual) {
            QXVM_PrintSetFont(record->job, REPORT_FONT_HEADING);
            QXVM_PrintSetFont(record->job, int(record->bodyFont));
        } else {
            PW_PrintObjectHeading(context, record, "User Object");
        }
    }
    if ((options & REPORT_WINDOW_ATTRIBUTES) && category != UserObjectCategory::NonVisual)
        PW_PrintUserObjectAttributes(context, record, category);
    if (options & REPORT_WINDOW_SCRIPTS) PW_PrintObjectScripts(context, record, kUserObjectPageKind);
    // The objects option is not tested here; it travels with each control into
    // PW_PrintControlAttributes.
    if (category == UserObjectCategory::CustomVisual) PW_PrintUserObjectControls(context, record);
}

void PW_PrintUserObjectAttributes(ContextRecord* context, const ObjectReportRecord* record,
                                  UserObjectCategory category) {
    if (category == UserObjectCategory::StandardVisual) {
        // The guard lives until the return below, so it covers the whole print of the object's own
        // lines.
        const ControlScriptsOff scriptsOff;
        ControlPrintRecord own{};
        PW_BuildControlRecord(context, record, record->instance, &own);
        // Written after the build, so that the build cannot replace it.
        std::snprintf(own.typeName, sizeof own.typeName, "%s", kUserObjectTypeText);
        PW_PrintControlAttributes(context, &own, record, 1, 1);
        return;
    }
    g_reportRun.ColumnMode = TRUE;
    // The object takes the place of a control here: only its instance and class are set, and the
    // other fields stay zero.
    ControlPrintRecord own{};
    own.instance = record->instance;
    own.classId = record->classId;
    ControlAttributes values(context, own, *record);
    PW_PrintAttributeEntries(values, kCustomVisualLines, QXVM_CLASS_USEROBJECT);
}

void PW_PrintUserObjectControls(ContextRecord* context, const ObjectReportRecord* record) {
    ClassTableRecord* table = context->ClassTable;
    const std::vector<RuntimeInstance*> controls = PW_ArrayInstances(table, record->instance, kControls);
    for (RuntimeInstance* instance : controls) {
        // Tested before each control, so an abort stops the list at the next one.
        if (g_reportRun.AbortFlag != 0) return;
        ControlPrintRecord control{};
        PW_BuildControlRecord(context, record, instance, &control);
        // A control whose class has a group is shown under the user object type text instead of
        // the type name from the build.
        if (!QXVM_IsNoneClass(QXVM_GetClassGroup(table, control.classId)))
            std::snprintf(control.typeName, sizeof control.typeName, "%s", kUserObjectTypeText);
        PW_PrintControlAttributes(context, &control, record, g_reportRun.Options & REPORT_WINDOW_OBJECTS, 0);
    }
}
