/*
 * Prints the attributes of a control as lines of the form "Name = value", reading each value by
 * its index from the control's instance. ControlAttributes does the reading and keeps the table of
 * enumeration texts between lines, until it is released. The line functions format one value and
 * answer whether they printed anything; the font, fill, alignment and array functions combine
 * several values. The functions taking context, control and object pointers build a
 * ControlAttributes for one call and pass it to these.
 */
#include "reports/attribute_lines.h"

#include <cstring>
#include <vector>

#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"

namespace {

// Asked for before the opening line and again before each element, so that a long array can go on
// over a page break.
constexpr int kArrayPageBreakLines = 3;

// The common lines' names by selector letter, one column per formatter.
struct CommonLineNames {
    // A letter has a different name in each column: 'h' is Height as a number, StdHeight as a flag
    // and AutoHScroll as a list flag. nullptr means that the letter has no line of that sort.
    char selector;
    const char* intLine;
    const char* textLine;
    const char* flagLine;
    const char* listFlagLine;
    const char* colorLine;
};
constexpr CommonLineNames kCommonLines[] = {
    {'a', "MaxPosition", nullptr, "Automatic", nullptr, nullptr},
    {'b', nullptr, nullptr, "Border", "Border", "BackColor"},
    {'c', nullptr, nullptr, "Checked", nullptr, nullptr},
    {'d', nullptr, "DragIcon", "DragAuto", nullptr, nullptr},
    {'e', nullptr, nullptr, "Enabled", "AllowEdit", nullptr},
    {'f', nullptr, nullptr, nullptr, nullptr, "FillColor"},
    {'g', nullptr, "Tag", nullptr, nullptr, nullptr},
    {'h', "Height", nullptr, "StdHeight", "AutoHScroll", nullptr},
    {'i', "MinPosition", nullptr, nullptr, nullptr, nullptr},
    {'l', "Limit", nullptr, "LeftText", "ShowList", "LineColor"},
    {'m', nullptr, nullptr, nullptr, "MultiSelect", nullptr},
    {'p', "Position", "Pointer", nullptr, nullptr, nullptr},
    {'r', nullptr, nullptr, "HScrollBar", nullptr, nullptr},
    {'s', nullptr, nullptr, nullptr, "Sorted", "ShadeColor"},
    {'t', "TabOrder", "Text", nullptr, "TabStop", "TextColor"},
    {'u', nullptr, nullptr, "VScrollBar", nullptr, nullptr},
    {'v', nullptr, nullptr, "Visible", "AutoVScroll", nullptr},
    {'w', "Width", nullptr, "StdWidth", nullptr, nullptr},
    {'x', "X", nullptr, nullptr, nullptr, nullptr},
    {'y', "Y", nullptr, nullptr, nullptr, nullptr},
};

// The font group's eight attribute indexes, in the order of their lines.
struct FontIndexes {
    // The braced lists below fill these by position, and all are of one type, so a change of order
    // would swap attributes without a compiler error.
    UINT textSize, weight, charSet, pitch, family, faceName, italic, underline;
};

void PrintFontLines(ControlAttributes& values, const FontIndexes& at) {
    // The painters keep a size in points as a negative number (a positive one is in pixels); the
    // report says what the control shows: the group prints for any size set, its points positive.
    const int size = values.Int(at.textSize);
    // The size decides for the whole group: at 0 not even the face name prints. Both -10 and 10
    // print "TextSize = 10".
    if (size == 0) return;
    values.Line(PW_FormatText("TextSize = %i", size < 0 ? -size : size));
    PW_PrintIntLine(values, at.weight, "Weight");
    PW_PrintEnumLine(values, at.charSet, "FontCharset");
    PW_PrintEnumLine(values, at.pitch, "FontPitch");
    PW_PrintEnumLine(values, at.family, "FontFamily");
    // The three lines above share one reading of the table; nothing after them needs it, so it is
    // given up here.
    values.ReleaseTable();
    values.Line(PW_FormatText("FaceName = \"%s\"", values.Text(at.faceName)));
    PW_PrintFlagLine(values, at.italic, "Italic");
    PW_PrintFlagLine(values, at.underline, "Underline");
}

void PrintElements(ControlAttributes& values, const char* name, const std::vector<std::string>& elements) {
    const ObjectReportRecord& object = values.object;
    PW_PrintArrayElements(object.job, object, PW_ObjectPageKind(values.context->ClassTable, object), name, elements);
}

// The line of one column of the selector table; nothing for a letter without one.
void PrintCommon(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                 UINT index, CommonLine line, char selector) {
    const char* name = PW_CommonLineName(line, selector);
    // Leaves before anything is read from the control, so a letter without a name in this column
    // costs only the search.
    if (name == nullptr) return;
    ControlAttributes values(context, *control, *object);
    switch (line) {
    case CommonLine::Int: PW_PrintIntLine(values, index, name); break;
    case CommonLine::Text: PW_PrintTextLine(values, index, name); break;
    case CommonLine::Color: PW_PrintColorLine(values, index, name); break;
    // Flag and ListFlag both come here: they differ in the column the name was taken from, not in
    // the way the line prints.
    default: PW_PrintFlagLine(values, index, name); break;
    }
}

using LinePrinter = bool (*)(ControlAttributes&, UINT, const char*);
// Lends a line function a ControlAttributes for a single line and drops its answer. An enumeration
// table read on the way is released on return, so each enumeration line printed through here reads
// the table anew.
void PrintOne(LinePrinter print, ContextRecord* context, const ControlPrintRecord* control,
              const ObjectReportRecord* object, UINT index, const char* name) {
    ControlAttributes values(context, *control, *object);
    print(values, index, name);
}

}  // namespace

void PW_PrintArrayElements(QXVM_PRINTJOB job, const ObjectReportRecord& object, int pageKind, const char* name,
                           const std::vector<std::string>& elements) {
    // An empty array prints nothing at all, not even empty braces.
    if (elements.empty()) return;
    // The 5 is the length of " = { ", so later elements line up under the first: for a name of 4
    // letters they start behind 9 blanks.
    const std::string indent(std::strlen(name) + 5, ' ');
    PW_CheckPageBreak(job, pageKind, kArrayPageBreakLines, object.name, object.bodyFont);
    g_reportRun.ColumnMode = FALSE;
    std::string opening = PW_FormatText("%s = { ", name);
    PW_PrintLine(job, opening.data());
    for (size_t n = 0; n < elements.size(); ++n) {
        PW_CheckPageBreak(job, pageKind, kArrayPageBreakLines, object.name, object.bodyFont);
        if (n > 0) QXVM_PrintTextLine(job, indent.c_str());
        std::string piece = elements[n];
        // Every element but the last ends with the continuation mark and a line end; the last
        // closes the brace, so a single element prints as "Name = { x }".
        piece += n + 1 < elements.size() ? ", &\r\n" : " }";
        QXVM_PrintTextLine(job, piece.c_str());
    }
}

ControlAttributes::ControlAttributes(ContextRecord* context, const ControlPrintRecord& control,
                                     const ObjectReportRecord& object)
    : context(context), control(control), object(object) {}

// Releasing twice does no harm, because ReleaseTable clears the pointer; groups may therefore give
// the table up early.
ControlAttributes::~ControlAttributes() { ReleaseTable(); }

INT ControlAttributes::Int(UINT index) const { return QXVM_GetAttrInt(context->ClassTable, control.instance, index); }
LONG ControlAttributes::Long(UINT index) const { return QXVM_GetAttrLong(context->ClassTable, control.instance, index); }
ULONG ControlAttributes::ULong(UINT index) const {
    return QXVM_GetAttrULong(context->ClassTable, control.instance, index);
}
// A missing text becomes an empty one, so callers can look at the first character without a null
// test.
const char* ControlAttributes::Text(UINT index) const {
    const char* text = QXVM_GetAttrString(context->ClassTable, control.instance, index);
    return text != nullptr ? text : "";
}

// The table is read at the first request and kept. The text returned points into it, so it must be
// used before ReleaseTable.
const char* ControlAttributes::EnumText(UINT index) {
    // A flag of its own, not the pointer, records the reading, so a null table is remembered too
    // and not asked for again.
    if (!tableRead_) {
        table_ = QXVM_GetAttrTable(context->ClassTable, control.instance, &count_, 1);
        tableRead_ = true;
    }
    // An index behind the table's end or an entry without text gives an empty string, which
    // PW_PrintEnumLine takes as nothing to print.
    if (table_ == nullptr || index >= count_ || table_[index].ValueText == nullptr) return "";
    return table_[index].ValueText;
}

// Back to the state before the first reading, so a later EnumText simply reads the table again.
void ControlAttributes::ReleaseTable() {
    if (table_ != nullptr) QXVM_ContextFree(context->ClassTable, table_);
    table_ = nullptr;
    count_ = 0;
    tableRead_ = false;
}

// The text is taken by value, which gives PW_PrintLine a buffer of its own that no caller shares.
void ControlAttributes::Line(std::string text) const { PW_PrintLine(object.job, text.data()); }

bool PW_PrintFlagLine(ControlAttributes& values, UINT index, const char* name) {
    // A flag that is off has no line; "= false" is never printed.
    if (values.Int(index) == 0) return false;
    values.Line(PW_FormatText("%s = true", name));
    return true;
}

// Prints a 0 as well; PW_PrintNonZeroIntLine is the variant that leaves it out.
bool PW_PrintIntLine(ControlAttributes& values, UINT index, const char* name) {
    values.Line(PW_FormatText("%s = %i", name, values.Int(index)));
    return true;
}

bool PW_PrintNonZeroIntLine(ControlAttributes& values, UINT index, const char* name) {
    // The && keeps a 0 from reaching the printer and makes the answer false in that case.
    return values.Int(index) != 0 && PW_PrintIntLine(values, index, name);
}

bool PW_PrintLongLine(ControlAttributes& values, UINT index, const char* name) {
    // The cast gives "%ld" the argument type it expects even where LONG is narrower than long.
    values.Line(PW_FormatText("%s = %ld", name, static_cast<long>(values.Long(index))));
    return true;
}

bool PW_PrintColorLine(ControlAttributes& values, UINT index, const char* name) {
    // Colours print as one unsigned decimal number, 0 included.
    values.Line(PW_FormatText("%s = %lu", name, static_cast<unsigned long>(values.ULong(index))));
    return true;
}

bool PW_PrintNonZeroUnsignedLine(ControlAttributes& values, UINT index, const char* name) {
    const LONG value = values.Long(index);
    if (value == 0) return false;
    // The step through ULONG matters where long has 64 bits: -1 prints as 4294967295, whereas a
    // direct cast would extend the sign and print a far larger number.
    values.Line(PW_FormatText("%s = %lu", name, static_cast<unsigned long>(static_cast<ULONG>(value))));
    return true;
}

bool PW_PrintTextLine(ControlAttributes& values, UINT index, const char* name) {
    const char* text = values.Text(index);
    if (*text == '\0') return false;
    values.Line(PW_FormatText("%s = \"%s\"", name, text));
    return true;
}

bool PW_PrintEnumLine(ControlAttributes& values, UINT index, const char* name) {
    const char* text = values.EnumText(index);
    if (*text == '\0') return false;
    // The exclamation mark is added here and is not part of the table's text: "center" prints as
    // "Alignment = center!".
    values.Line(PW_FormatText("%s = %s!", name, text));
    return true;
}

bool PW_PrintCharLine(ControlAttributes& values, UINT index, const char* name) {
    // Only the low byte counts: 0x141 prints as 'A', while 0x100 leaves 0 and prints nothing.
    const char character = static_cast<char>(values.Int(index) & 0xFF);
    if (character == '\0') return false;
    values.Line(PW_FormatText("%s = %c", name, character));
    return true;
}

// For controls whose eight font attributes follow one another: with first at 20 the face name is
// read at 25 and the underline flag at 27.
void PW_PrintFontGroup(ControlAttributes& values, UINT first) {
    PrintFontLines(values, {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7});
}

// With 't' only the fill pattern prints, with 'r' all three lines, and with any other letter just
// the line style and thickness.
void PW_PrintFillGroup(ControlAttributes& values, UINT lineStyle, UINT thickness, UINT fillPattern, char selector) {
    if (selector == 'r' || selector == 't') PW_PrintEnumLine(values, fillPattern, "FillPattern");
    if (selector == 't') return values.ReleaseTable();
    PW_PrintEnumLine(values, lineStyle, "LineStyle");
    // Both enumeration lines are done by now, and the thickness is read directly from the
    // instance, so the table can go.
    values.ReleaseTable();
    PW_PrintIntLine(values, thickness, "LineThickness");
}

// With 'm' both lines print, with 't' only the alignment, with 's' only the text case, and with
// any other letter neither.
void PW_PrintAlignGroup(ControlAttributes& values, UINT alignment, UINT textCase, char selector) {
    if (selector == 'm' || selector == 't') PW_PrintEnumLine(values, alignment, "Alignment");
    if (selector == 'm' || selector == 's') PW_PrintEnumLine(values, textCase, "TextCase");
    values.ReleaseTable();
}

void PW_PrintTextArrayLines(ControlAttributes& values, UINT index, const char* name) {
    ClassTableRecord* table = values.context->ClassTable;
    // Starts at 0 so that the loop does not run if the call below leaves it alone.
    DWORD count = 0;
    AttributeArray* array = QXVM_GetArrayAttr(table, values.control.instance, index, &count);
    std::vector<std::string> elements;
    // Elements are numbered from 1, so the last one is count itself.
    for (DWORD n = 1; n <= count; ++n) {
        const char* text = static_cast<const char*>(QXVM_ClassOp2288(table, array, n));
        // Null and empty texts are dropped without a gap: "a", "" and "c" print as two elements.
        // If none remains, no line prints.
        if (text != nullptr && *text != '\0') elements.push_back(std::string(1, '"') + text + '"');
    }
    PrintElements(values, name, elements);
}

void PW_PrintIntArrayLines(ControlAttributes& values, UINT index, const char* name) {
    ClassTableRecord* table = values.context->ClassTable;
    DWORD count = 0;
    AttributeArray* array = QXVM_GetArrayAttr(table, values.control.instance, index, &count);
    std::vector<std::string> elements;
    for (DWORD n = 1; n <= count; ++n)
        if (const auto* value = static_cast<const SHORT*>(QXVM_ClassOp2288(table, array, n)))
            elements.push_back(std::to_string(*value));
    PrintElements(values, name, elements);
}

const char* PW_CommonLineName(CommonLine line, char selector) {
    for (const CommonLineNames& names : kCommonLines) {
        // Each letter has one row, which holds its names for all formatters; a nullptr in the
        // wanted column answers the same as a letter without a row.
        if (names.selector != selector) continue;
        switch (line) {
        case CommonLine::Int: return names.intLine;
        case CommonLine::Text: return names.textLine;
        case CommonLine::Flag: return names.flagLine;
        case CommonLine::ListFlag: return names.listFlagLine;
        case CommonLine::Color: return names.colorLine;
        }
    }
    return nullptr;
}

// This and the other PW_PrintAttr functions print under the name the caller gives; those taking a
// selector letter look the name up in kCommonLines.
void PW_PrintAttrChar(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    PrintOne(PW_PrintCharLine, c, r, o, i, n);
}
void PW_PrintAttrEnum(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    PrintOne(PW_PrintEnumLine, c, r, o, i, n);
}
void PW_PrintAttrInt(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    PrintOne(PW_PrintIntLine, c, r, o, i, n);
}
void PW_PrintAttrLong(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    PrintOne(PW_PrintLongLine, c, r, o, i, n);
}
void PW_PrintAttrULong(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    // The colour line is just an unsigned decimal number, so it serves any ULONG attribute.
    PrintOne(PW_PrintColorLine, c, r, o, i, n);
}
void PW_PrintAttrText(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    PrintOne(PW_PrintTextLine, c, r, o, i, n);
}
void PW_PrintAttrFlag(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, const char* n) {
    PrintOne(PW_PrintFlagLine, c, r, o, i, n);
}

// With 'w' and a value of 120 this prints "Width = 120"; with 'b', which has no number line, it
// prints nothing.
void PW_PrintCommonInt(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, char s) {
    PrintCommon(c, r, o, i, CommonLine::Int, s);
}
void PW_PrintCommonText(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, char s) {
    PrintCommon(c, r, o, i, CommonLine::Text, s);
}
void PW_PrintCommonFlag(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, char s) {
    PrintCommon(c, r, o, i, CommonLine::Flag, s);
}
// Takes the names from the list column, so 'e' prints "AllowEdit = true" here but "Enabled = true"
// through PW_PrintCommonFlag.
void PW_PrintListFlag(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, char s) {
    PrintCommon(c, r, o, i, CommonLine::ListFlag, s);
}
void PW_PrintColor(ContextRecord* c, const ControlPrintRecord* r, const ObjectReportRecord* o, UINT i, char s) {
    PrintCommon(c, r, o, i, CommonLine::Color, s);
}

void PW_PrintFillAndLine(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                         UINT lineStyle, UINT thickness, UINT fillPattern, char selector) {
    // One object serves the whole group, so the fill pattern and line style of selector 'r' come
    // from a single reading of the table.
    ControlAttributes values(context, *control, *object);
    PW_PrintFillGroup(values, lineStyle, thickness, fillPattern, selector);
}

void PW_PrintAlignAndCase(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                          UINT alignment, UINT textCase, char selector) {
    ControlAttributes values(context, *control, *object);
    PW_PrintAlignGroup(values, alignment, textCase, selector);
}

// Takes each index separately, for font attributes that do not follow one another as
// PW_PrintFontGroup requires.
void PW_PrintFont(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                  UINT textSize, UINT weight, UINT charSet, UINT pitch, UINT family, UINT faceName, UINT italic,
                  UINT underline) {
    ControlAttributes values(context, *control, *object);
    PrintFontLines(values, {textSize, weight, charSet, pitch, family, faceName, italic, underline});
}

void PW_PrintTextArray(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                       UINT index, const char* name) {
    ControlAttributes values(context, *control, *object);
    PW_PrintTextArrayLines(values, index, name);
}

// Like PW_PrintTextArray, but the elements print as plain numbers without quotes.
void PW_PrintIntArray(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name) {
    ControlAttributes values(context, *control, *object);
    PW_PrintIntArrayLines(values, index, name);
}
