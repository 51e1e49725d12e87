// The attribute lines of a control in an object report: one attribute (or a fixed group of
// them) of the control's run-time instance as lines in the notation of property assignments
// ("X = 12", "Text = \"OK\"", "Visible = true", "BorderStyle = styleraised!", arrays in braces
// over several lines). A false flag, an empty text and an enumerated value the instance's
// attribute table does not hold print nothing; numbers and colours always print. Lines are
// formatted whole and printed through PW_PrintLine on the reported object's job; the array
// formatters switch column mode off and leave it off.
#pragma once

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "reports/control_records.h"

// The values of one control's instance, as a run of its lines reads them: the attribute table
// (the enumerated values' texts) is read at the first enumerated line and released with it.
class ControlAttributes {
public:
    ControlAttributes(ContextRecord* context, const ControlPrintRecord& control, const ObjectReportRecord& object);
    ~ControlAttributes();
    ControlAttributes(const ControlAttributes&) = delete;
    ControlAttributes& operator=(const ControlAttributes&) = delete;

    INT Int(UINT index) const;
    LONG Long(UINT index) const;
    ULONG ULong(UINT index) const;
    const char* Text(UINT index) const;  // "" for none
    const char* EnumText(UINT index);    // "" when the table holds no record or text for the index
    void ReleaseTable();
    // Prints one line on the object's job; the line buffer is the text itself.
    void Line(std::string text) const;

    ContextRecord* const context;
    const ControlPrintRecord& control;
    const ObjectReportRecord& object;

private:
    VariableRecord* table_ = nullptr;
    DWORD count_ = 0;
    bool tableRead_ = false;
};

// The line printers of the rows: each answers whether it printed its line.
bool PW_PrintFlagLine(ControlAttributes& values, UINT index, const char* name);        // "%s = true"
bool PW_PrintIntLine(ControlAttributes& values, UINT index, const char* name);         // "%s = %i", always
bool PW_PrintNonZeroIntLine(ControlAttributes& values, UINT index, const char* name);  // "%s = %i" when not 0
bool PW_PrintLongLine(ControlAttributes& values, UINT index, const char* name);        // "%s = %ld", always
bool PW_PrintColorLine(ControlAttributes& values, UINT index, const char* name);       // "%s = %lu", always
// "%s = %lu" of the value read signed, when it is not 0.
bool PW_PrintNonZeroUnsignedLine(ControlAttributes& values, UINT index, const char* name);
bool PW_PrintTextLine(ControlAttributes& values, UINT index, const char* name);        // "%s = \"%s\""
bool PW_PrintEnumLine(ControlAttributes& values, UINT index, const char* name);        // "%s = %s!"
bool PW_PrintCharLine(ControlAttributes& values, UINT index, const char* name);        // "%s = %c"
// The font group from eight consecutive indexes (text size, weight, character set, pitch,
// family, face name, italic, underline); nothing when the text size is 0 or negative.
void PW_PrintFontGroup(ControlAttributes& values, UINT firstIndex);
// Fill pattern, line style and thickness: selector r all three, t the fill pattern, l the other two.
void PW_PrintFillGroup(ControlAttributes& values, UINT lineStyle, UINT thickness, UINT fillPattern, char selector);
// Alignment and text case: selector m both, t the alignment, s the text case, any other none.
void PW_PrintAlignGroup(ControlAttributes& values, UINT alignment, UINT textCase, char selector);
// An array's elements as its lines print them: the name's line holds the first, each further
// one stands on a line of its own behind an indent as wide as "NAME = { ", every line but the
// last ends with ", &" and the last closes the braces. The array formatters leave out the
// elements that print nothing (empty texts) before, so the braces are always closed.
void PW_PrintArrayElements(QXVM_PRINTJOB job, const ObjectReportRecord& object, int pageKind, const char* name,
                           const std::vector<std::string>& elements);
void PW_PrintTextArrayLines(ControlAttributes& values, UINT index, const char* name);
void PW_PrintIntArrayLines(ControlAttributes& values, UINT index, const char* name);

// The formatters by their own names, each reading what it needs afresh.
void PW_PrintAttrChar(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name);
void PW_PrintAttrEnum(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name);
void PW_PrintAttrInt(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                     UINT index, const char* name);
void PW_PrintAttrLong(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name);
void PW_PrintAttrULong(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                       UINT index, const char* name);
void PW_PrintAttrText(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name);
void PW_PrintAttrFlag(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name);
// The common lines named by a selector letter; a letter the formatter has no line for prints nothing.
void PW_PrintCommonInt(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                       UINT index, char selector);
void PW_PrintCommonText(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                        UINT index, char selector);
void PW_PrintCommonFlag(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                        UINT index, char selector);
void PW_PrintListFlag(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, char selector);
void PW_PrintColor(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                   UINT index, char selector);
void PW_PrintFillAndLine(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                         UINT lineStyle, UINT thickness, UINT fillPattern, char selector);
void PW_PrintAlignAndCase(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                          UINT alignment, UINT textCase, char selector);
void PW_PrintFont(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                  UINT textSize, UINT weight, UINT charSet, UINT pitch, UINT family, UINT faceName, UINT italic,
                  UINT underline);
void PW_PrintTextArray(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                       UINT index, const char* name);
void PW_PrintIntArray(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                      UINT index, const char* name);

// The name of the common line of a formatter's selector letter; null for a letter it has no line for.
enum class CommonLine { Int, Text, Flag, ListFlag, Color };
const char* PW_CommonLineName(CommonLine line, char selector);
