/*
 * Prints one window's report from a record that PW_PrintWindow keeps on its stack. The record is
 * filled first, then given its style flags and texts, and the later steps take the job, the class
 * and the body font from it. The page header and the optional picture come before the text body,
 * which defines the fonts and then prints heading, attributes, scripts and controls. The steps
 * share g_reportRun: its options choose the parts, its abort flag stops the run between them, and
 * its column mode is switched by the heading and by the attribute lines.
 */
#include "reports/window_report.h"

#include <cstring>

#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "reports/attribute_lines.h"
#include "reports/controls_section.h"
#include "reports/declaration_sections.h"
#include "reports/library_reports.h"
#include "reports/menu_report.h"
#include "reports/object_reports.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "reports/script_section.h"
#include "reports/type_printers.h"
#include "reports/window_picture.h"
#include "resources/string_ids.h"

namespace {

constexpr int kWindowPageKind = REPORT_PAGE_WINDOW;
constexpr int kTextPageBreakLines = 5;
constexpr DWORD kFontNameSize = 32;
constexpr LONG kHeadingWeight = 700;

// The window attributes that set style flags, and its two texts.
struct StyleSource {
    // The attribute's index in the window's instance; a nonzero integer there sets the flag.
    UINT index;
    DWORD flag;
};
constexpr StyleSource kWindowStyles[] = {
    {9, WS_CAPTION}, {13, WS_SYSMENU}, {14, WS_MINIMIZEBOX}, {15, WS_MAXIMIZEBOX}, {16, WS_HSCROLL}, {17, WS_VSCROLL},
};
constexpr UINT kTitle = 10;
constexpr UINT kMenuName = 11;

using Kind = AttributeKind;
// Title and Border carry a condition on a flag, and each stands directly after a flag line
// (TitleBar and Resizable). Keep these pairs together when adding an entry.
constexpr AttributeEntry kWindowLines[] = {
    {4, "X", Kind::Int},
    {5, "Y", Kind::Int},
    {6, "Width", Kind::Int},
    {7, "Height", Kind::Int},
    {26, "UnitsPerLine", Kind::NonZeroInt},
    {27, "LinesPerPage", Kind::NonZeroInt},
    {28, "UnitsPerColumn", Kind::NonZeroInt},
    {29, "ColumnsPerPage", Kind::NonZeroInt},
    {2, "Visible", Kind::Flag},
    {8, "Enabled", Kind::Flag},
    {9, "TitleBar", Kind::Flag},
    {kTitle, "Title", Kind::Text, EntryCondition::FlagPrinted},
    {kMenuName, "MenuName", Kind::Text},
    {13, "ControlMenu", Kind::Flag},
    {14, "MinBox", Kind::Flag},
    {15, "MaxBox", Kind::Flag},
    {16, "HScrollBar", Kind::Flag},
    {17, "VScrollBar", Kind::Flag},
    {18, "Resizable", Kind::Flag},
    {19, "Border", Kind::Flag, EntryCondition::FlagNotPrinted},
    {20, "WindowType", Kind::Enum},
    {21, "WindowState", Kind::Enum},
    {23, "BackColor", Kind::Colour},
    {24, "Icon", Kind::Text},
    {25, "Pointer", Kind::Text},
};

// Turns an empty text into null, so that users of the record test one case only. The pointer is
// passed through, not copied.
const char* NonEmpty(const char* text) { return text != nullptr && *text != '\0' ? text : nullptr; }

}  // namespace

// The reset at the start drops the flags and texts of an earlier object, so PW_ReadWindowStyle has
// to run after this.
void PW_FillObjectRecord(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job,
                         RuntimeInstance* instance, WORD group, TypeId classId) {
    *record = {};
    PW_CopyReportName(record->name, QXVM_GetGroupName(context->ClassTable, group));
    record->job = job;
    record->instance = instance;
    record->group = group;
    record->classId = classId;
}

// Flags are only ORed in, which relies on a freshly reset record. With attributes 9 and 13 nonzero
// and the others zero, the style becomes WS_CAPTION | WS_SYSMENU.
void PW_ReadWindowStyle(ContextRecord* context, ObjectReportRecord* record) {
    ClassTableRecord* table = context->ClassTable;
    for (const StyleSource& source : kWindowStyles)
        if (QXVM_GetAttrInt(table, record->instance, source.index) != 0) record->style |= source.flag;
    record->title = NonEmpty(QXVM_GetAttrString(table, record->instance, kTitle));
    record->menuName = NonEmpty(QXVM_GetAttrString(table, record->instance, kMenuName));
}

void PW_SetUpReportFonts(ContextRecord* context, ObjectReportRecord* record) {
    QXVM_PRINTJOB job = record->job;
    record->bodyFont = REPORT_FONT_TEXT;
    // Selecting the text font also yields the size with which both fonts below are defined, so it
    // has to come first.
    const LONG size = QXVM_PrintSetFont(job, REPORT_FONT_TEXT);
    char face[kFontNameSize] = {};
    const std::string key = PW_LoadText(QXWS_IDS_NORMAL_FONT_KEY);
    // The normal font is defined only when a face name was read; otherwise the body font stays the
    // text font chosen above.
    if (QXSYS_GetProfileString(context, "library", key.c_str(), "", face, sizeof face) > 0) {
        QXVM_PrintDefineFont(job, REPORT_FONT_NORMAL, face, size, 0, 0, 0, 0, 0);
        QXVM_PrintSetFont(job, REPORT_FONT_NORMAL);
        record->bodyFont = REPORT_FONT_NORMAL;
    }
    QXVM_PrintDefineFont(job, REPORT_FONT_HEADING, "", size, kHeadingWeight, 0, 0, 0, 0);
    // Leaves the body font selected, as the sections print with the job's current font.
    QXVM_PrintSetFont(job, int(record->bodyFont));
}

void PW_PrintObjectHeading(ContextRecord* context, const ObjectReportRecord* record, const char* kind) {
    ClassTableRecord* table = context->ClassTable;
    QXVM_PrintSetFont(record->job, REPORT_FONT_HEADING);
    g_reportRun.ColumnMode = FALSE;
    // An inherited window w_child of w_base gives "Window: w_child inherited from w_base"; a class
    // without such an ancestor gives only "Window: w_child".
    std::string heading =
        QXVM_IsInheritedClass(table, record->classId)
            ? PW_FormatText("\r\n\n%s: %s inherited from %s\r\n", kind, record->name,
                            QXVM_GetClassName(table, QXVM_GetAncestorClass(table, record->classId)))
            : PW_FormatText("\r\n\n%s: %s\r\n", kind, record->name);
    PW_PrintLine(record->job, heading.data());
    // The bold font is for the heading alone, so the body font is selected again before returning.
    QXVM_PrintSetFont(record->job, int(record->bodyFont));
}

void PW_PrintObjectScripts(ContextRecord* context, const ObjectReportRecord* record, int pageKind) {
    QXVM_PRINTJOB job = record->job;
    PW_PrintSharedVariables(context, record, job, pageKind);
    PW_PrintEventScripts(context, record->classId, job, record->name, pageKind);
    PW_CheckPageBreak(job, pageKind, kTextPageBreakLines, record->name, int(record->bodyFont));
    PW_PrintRoutinePrototypes(context, record->classId, job, record->name, pageKind);
    PW_PrintClassStructures(context, record->classId, job, record->name, pageKind);
}

void PW_PrintWindow(ContextRecord* context, HWND, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group,
                    TypeId classId) {
    g_reportRun.PageNumber = 1;
    ObjectReportRecord record;
    PW_FillObjectRecord(context, &record, job, instance, group, classId);
    PW_ReadWindowStyle(context, &record);
    // The fonts are not set up yet, so this passes the body font as the reset of the record left
    // it.
    PW_PrintWindowHeader(job, &record, int(record.bodyFont));
    if (g_reportRun.AbortFlag != 0) return;
    if (g_reportRun.Options & REPORT_WINDOW_PICTURE) PW_PrintWindowPicture(context, &record, job);
    // Tested again because the run can also be aborted while the picture prints.
    if (g_reportRun.AbortFlag == 0) PW_PrintWindowText(context, &record);
}

void PW_PrintWindowText(ContextRecord* context, ObjectReportRecord* record) {
    PW_SetUpReportFonts(context, record);
    PW_PrintWindowSections(context, record);
}

void PW_PrintWindowSections(ContextRecord* context, ObjectReportRecord* record) {
    const ReportOptions options = g_reportRun.Options;
    PW_CheckPageBreak(record->job, kWindowPageKind, kTextPageBreakLines, record->name, int(record->bodyFont));
    // Scripts chosen alone print without this heading; attributes or objects bring it.
    if (options & (REPORT_WINDOW_ATTRIBUTES | REPORT_WINDOW_OBJECTS)) PW_PrintObjectHeading(context, record, "Window");
    if (options & REPORT_WINDOW_ATTRIBUTES) PW_PrintWindowAttributes(context, record);
    if (options & REPORT_WINDOW_SCRIPTS) PW_PrintObjectScripts(context, record, kWindowPageKind);
    PW_PrintControls(context, record, record->job);
}

// Presents the window as a control of its own, with only instance and class set and the rest zero,
// so that the control attribute printer serves it too. Column mode stays on afterwards until a
// heading turns it off.
void PW_PrintWindowAttributes(ContextRecord* context, const ObjectReportRecord* record) {
    g_reportRun.ColumnMode = TRUE;
    ControlPrintRecord own{};
    own.instance = record->instance;
    own.classId = record->classId;
    ControlAttributes values(context, own, *record);
    PW_PrintAttributeEntries(values, kWindowLines, QXVM_CLASS_WINDOW);
}

void PW_PrintFailedMessage(HWND owner) {
    PW_MessageBox(owner, QXWS_IDS_PRINT_FAILED, nullptr, QXWS_IDS_PRINT_ERROR, nullptr, MB_ICONHAND);
}
