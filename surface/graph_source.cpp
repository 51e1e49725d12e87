/*
 * Writes the create and destroy events of a graph control as source text, stating only what
 * differs from a reference record: the linked control's, or an all-zero one. The create text
 * starts from a header and grows by the title, the three axes, the legend, the pie and, for the
 * painted object itself, the non-visual objects. The field writers compare first and then call the
 * line writers with force on, so a value that went back to zero is still stated. The finished text
 * goes to the painter, not to the caller's string.
 */
#include "surface/graph_source.h"

#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/qxvm/date_comparison.h"
#include "platform/qxvm/display_format.h"
#include "platform/qxvm/display_units.h"
#include "resources/string_ids.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/source_lines.h"
#include "surface/source_writer.h"

namespace {

constexpr LONG kNoDateYear = 0x8001;  // the year word of a value without a date
constexpr BYTE kNoTime = 0xFF;        // the hour of a value without a time

// In these tables the position of a word is the stored value, so the order must not change: line
// style 2 is "dot", for instance.
constexpr const char* kLineStyles[] = {"continuous", "dash", "dot", "dashdot", "dashdotdot", "transparent"};
constexpr const char* kScaleTypes[] = {"Linear", "Log10", "LogE"};
constexpr const char* kScaleValues[] = {"Actual", "Cumulative", "Percentage", "CumulativePercent"};
constexpr const char* kTicTypes[] = {"NoTic", "Inside", "Outside", "Straddle"};
// Positions 3 to 5 are the date and time types; the axis writer tests for that range by number
// before it writes date limits.
constexpr const char* kDataTypes[] = {"adtDefault", "adtText", "adtDouble", "adtDateTime", "adtDate", "adtTime"};

// An enumeration's line: nothing for a value without a word, or for the default (first) word
// unless forced.
void WriteWordLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                   std::span<const char* const> words, LONG value, BOOL force) {
    // The negative test must come before the cast, which would turn -1 into a huge index. With the
    // three scale types, 3 writes nothing, and 0 writes "Linear" only when forced.
    if (value < 0 || size_t(value) >= words.size() || (value == 0 && !force)) return;
    QXWS_WriteTextLine(painter, text, prefix, templateId, words[value], TRUE);
}

// Makes a null text and an empty one compare equal, so the change from one to the other writes no
// line.
std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

// Either flag is enough. The answer picks the create header, allows an unchanged graph to have no
// create event, and suppresses the destroy event.
bool IsInherited(const CQXWS_Object* control) {
    return (control->BindingFlags & (QXWS_BIND_INHERITED | QXWS_BIND_IN_GROUP)) != 0;
}

// The reference control's record: its counterpart's, else the class defaults (all zero).
const GraphRecord& ReferenceRecord(const CQXWS_Object* control) {
    // Static, because the function returns a reference that must outlive the call; value
    // initialization makes it all zero.
    static const GraphRecord kDefaults{};
    const CQXWS_Object* reference = control->LinkedControl;
    // A linked control without a definition, or with a definition that has no graph record, falls
    // back to the defaults as well.
    const auto* record = reference != nullptr && reference->Definition != nullptr
                             ? static_cast<const GraphRecord*>(reference->Definition->Extension1)
                             : nullptr;
    return record != nullptr ? *record : kDefaults;
}

// Answers an empty string both for a value marked as absent and for a format that cannot be
// prepared; the caller puts a default text in its place.
std::string FormattedDate(const QXVM_DateTime& value, const char* format, bool none) {
    if (none) return {};
    char prepared[60] = {}, out[100] = {};
    if (QXVM_PrepareDateFormat(prepared, format, sizeof prepared) != 0) return {};
    QXVM_FormatDateTime(out, sizeof out, prepared, &value, 0);
    return out;
}

struct AxisPrefixes {
    LONG axis;
    UINT prefix, textPrefix, labelPrefix;
};
// The order of the rows is the order in which the axes appear in the create event. Each row pairs
// an axis with the prefixes for its own lines, its text attributes and its label attributes.
constexpr AxisPrefixes kAxes[] = {
    {QXRSE_AXIS_CATEGORY, QXWS_IDS_GRAPH_CATEGORY_PREFIX, QXWS_IDS_GRAPH_CATEGORY_TEXT_PREFIX, QXWS_IDS_GRAPH_CATEGORY_LABEL_PREFIX},
    {QXRSE_AXIS_VALUES, QXWS_IDS_GRAPH_VALUES_PREFIX, QXWS_IDS_GRAPH_VALUES_TEXT_PREFIX, QXWS_IDS_GRAPH_VALUES_LABEL_PREFIX},
    {QXRSE_AXIS_SERIES, QXWS_IDS_GRAPH_SERIES_PREFIX, QXWS_IDS_GRAPH_SERIES_TEXT_PREFIX, QXWS_IDS_GRAPH_SERIES_LABEL_PREFIX},
};

// An inherited graph opens with the plain create line and the call to the ancestor's event; any
// other graph gets the graph header, filled with its name and the series, category and values
// templates.
std::string CreateHeader(const CQXWS_Object* control) {
    std::string header;
    if (IsInherited(control)) {
        QXWS_AppendResource(header, QXWS_IDS_SOURCE_ON_CREATE, {control->Name()});
        QXWS_AppendLoaded(header, QXWS_IDS_SOURCE_CALL_SUPER_CREATE);
        return header;
    }
    QXWS_AppendResource(header, QXWS_IDS_GRAPH_CREATE_HEADER,
                        {control->Name(), QXWS_LoadTemplate(QXWS_IDS_GRAPH_CREATE_SERIES), QXWS_LoadTemplate(QXWS_IDS_GRAPH_CREATE_CATEGORY),
                         QXWS_LoadTemplate(QXWS_IDS_GRAPH_CREATE_VALUES)});
    return header;
}

// The painter's non-visual objects when the graph is the painted object itself: their create
// and destroy statements join the graph's events.
CQX_IfacePtr<CQXWS_NonVisualContainer> NonVisualsOfPaintedGraph(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // The empty pointer answered here is a normal case: both users test it before they add
    // statements.
    if (painter == nullptr || control != painter->PaintedObject) return {};
    return CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
}

std::string DestroyEvent(const CQXWS_Object* control, CQXWS_NonVisualContainer* nonVisuals) {
    std::string text;
    // The statements of the non-visual objects have to go between the header and the closing line,
    // or they would fall outside the event.
    QXWS_AppendResource(text, QXWS_IDS_GRAPH_DESTROY_HEADER,
                        {control->Name(), QXWS_LoadTemplate(QXWS_IDS_GRAPH_DESTROY_SERIES), QXWS_LoadTemplate(QXWS_IDS_GRAPH_DESTROY_REST)});
    if (nonVisuals != nullptr) nonVisuals->WriteDestroyStatements(text);
    QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_ON);
    return text;
}

}  // namespace

void QXWS_WriteGraphDataTypeLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, LONG value, BOOL force) {
    WriteWordLine(painter, text, prefix, QXWS_IDS_GRAPH_DATA_TYPE, kDataTypes, value, force);
}
void QXWS_WriteGraphScaleTypeLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, LONG value, BOOL force) {
    WriteWordLine(painter, text, prefix, QXWS_IDS_GRAPH_SCALE_TYPE, kScaleTypes, value, force);
}
void QXWS_WriteGraphScaleValueLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, LONG value, BOOL force) {
    WriteWordLine(painter, text, prefix, QXWS_IDS_GRAPH_SCALE_VALUE, kScaleValues, value, force);
}
void QXWS_WriteGraphTicLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId, LONG value,
                            BOOL force) {
    WriteWordLine(painter, text, prefix, templateId, kTicTypes, value, force);
}
void QXWS_WriteLineStyleLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId, LONG value,
                             LONG thickness, BOOL force) {
    WriteWordLine(painter, text, prefix, templateId, kLineStyles, value, force);
    // The thickness is independent of the style: it is written even when the style line was left
    // out as the default. It is held in pixels and converted with the vertical scale.
    if (thickness != 0)
        QXWS_WriteIntLine(painter, text, prefix, QXWS_IDS_SOURCE_LINE_THICKNESS, QXVM_PixelsToUnits(thickness, QXVM_PIXELS_TO_UNITS_Y), TRUE);
}

void QXWS_WriteDoubleLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId, double value,
                          BOOL force) {
    // Zero counts as the default and is left out unless forced. The axis writer forces it, so a
    // limit changed from 10 to 0 still gets its line.
    if (value == 0.0 && !force) return;
    char prepared[100] = {}, number[100] = {};
    QXVM_PrepareNumberFormat(prepared, "[GENERAL]", sizeof prepared);
    QXVM_FormatNumber(number, sizeof number, prepared, value, 0);
    QXWS_WriteTextLine(painter, text, prefix, templateId, number, TRUE);
}

void QXWS_WriteDateTimeLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId,
                            const QXVM_DateTime& value, BOOL force) {
    // Unlike the other line writers, this one has no default value to test: without force nothing
    // is written, whatever the value holds.
    if (!force) return;
    std::string date = FormattedDate(value, "yyyy-mm-dd", value.Year == kNoDateYear);
    std::string time = FormattedDate(value, "hh:mm:ss.ffffff", value.Hour == kNoTime);
    if (prefix != nullptr) text += prefix;
    // Date and time are replaced separately: a value with only a time gets the date 1900-01-01 and
    // keeps its time, one with only a date gets 00:00:00.
    QXWS_AppendResource(text, templateId, {date.empty() ? "1900-01-01" : date, time.empty() ? "00:00:00" : time});
}

// Each attribute is compared with the reference and written only on a difference. The last
// parameter is unnamed and has no effect; the lines are written with force regardless of what the
// caller passes.
void QXWS_WriteGraphTextAttributes(CQXWS_ControlPainter* painter, std::string& text, const GraphTextAttributes& a,
                                   const GraphTextAttributes& r, UINT prefixId, BOOL) {
    const std::string prefix = QXWS_LoadTemplate(prefixId);
    const char* p = prefix.c_str();
    const LOGFONTA& font = a.Font;
    const LOGFONTA& ref = r.Font;
    if (font.lfHeight != ref.lfHeight) QXWS_WriteIntLine(painter, text, p, QXWS_IDS_GRAPH_TEXT_SIZE, font.lfHeight, TRUE);
    if (font.lfWeight != ref.lfWeight) QXWS_WriteIntLine(painter, text, p, QXWS_IDS_GRAPH_WEIGHT, font.lfWeight, TRUE);
    // The face name is compared without regard to case, so "Arial" against "ARIAL" writes no line.
    if (lstrcmpiA(font.lfFaceName, ref.lfFaceName) != 0)
        QXWS_WriteTextLine(painter, text, p, QXWS_IDS_GRAPH_FACE_NAME, font.lfFaceName, TRUE);
    // Flags are reduced to zero or nonzero before comparing, so 1 against 255 is not a difference.
    if ((font.lfItalic != 0) != (ref.lfItalic != 0))
        QXWS_WriteBooleanLine(painter, text, p, QXWS_IDS_GRAPH_ITALIC, font.lfItalic != 0, ref.lfItalic != 0, TRUE);
    if ((font.lfUnderline != 0) != (ref.lfUnderline != 0))
        QXWS_WriteBooleanLine(painter, text, p, QXWS_IDS_GRAPH_UNDERLINE, font.lfUnderline != 0, ref.lfUnderline != 0, TRUE);
    if (font.lfCharSet != ref.lfCharSet) QXWS_WriteCharSetLine(painter, text, p, QXWS_IDS_GRAPH_CHARSET, font.lfCharSet, TRUE);
    // Family and pitch share one byte, so a change in either part writes both lines.
    if (font.lfPitchAndFamily != ref.lfPitchAndFamily) {
        QXWS_WriteFontFamilyLine(painter, text, p, QXWS_IDS_GRAPH_FONT_FAMILY, font.lfPitchAndFamily, TRUE);
        QXWS_WriteFontPitchLine(painter, text, p, QXWS_IDS_GRAPH_FONT_PITCH, font.lfPitchAndFamily, TRUE);
    }
    if (a.Alignment != r.Alignment)
        QXWS_WriteAlignmentLine(painter, text, p, nullptr, QXWS_IDS_GRAPH_ALIGNMENT, a.Alignment, QXWS_ALIGN_LEFT, TRUE);
    if (a.TextColor != r.TextColor) QXWS_WriteLongLine(painter, text, p, QXWS_IDS_GRAPH_TEXT_COLOR, a.TextColor, TRUE);
    if (a.BackColor != r.BackColor) QXWS_WriteLongLine(painter, text, p, QXWS_IDS_SOURCE_BACKCOLOR, a.BackColor, TRUE);
    if (a.FillPattern != r.FillPattern) QXWS_WriteFillPatternLine(painter, text, p, QXWS_IDS_GRAPH_FILL_PATTERN, a.FillPattern, TRUE);
    if (TextOf(a.Format) != TextOf(r.Format)) QXWS_WriteTextLine(painter, text, p, QXWS_IDS_GRAPH_FORMAT, a.Format, TRUE);
    if (TextOf(a.DisplayExpression) != TextOf(r.DisplayExpression))
        QXWS_WriteEscapedTextLine(painter, text, p, QXWS_IDS_GRAPH_DISPLAY_EXPRESSION, a.DisplayExpression, TRUE);
    if ((a.AutoSize != 0) != (r.AutoSize != 0))
        QXWS_WriteBooleanLine(painter, text, p, QXWS_IDS_GRAPH_AUTOSIZE, a.AutoSize != 0, r.AutoSize != 0, TRUE);
    if (font.lfEscapement != ref.lfEscapement) QXWS_WriteIntLine(painter, text, p, QXWS_IDS_GRAPH_ESCAPEMENT, font.lfEscapement, TRUE);
}

// Compares one axis with the same axis of the reference. Force reaches only the text attribute
// writer, which ignores it, and the two date limit lines, which need it to be written at all.
void QXWS_WriteGraphAxisSource(CQXWS_ControlPainter* painter, std::string& text, const GraphAxisRecord& a,
                               const GraphAxisRecord& r, UINT axisPrefix, UINT textPrefix, UINT labelPrefix, BOOL force) {
    const std::string prefix = QXWS_LoadTemplate(axisPrefix);
    const char* p = prefix.c_str();
    if (TextOf(a.Label) != TextOf(r.Label)) QXWS_WriteEscapedTextLine(painter, text, p, QXWS_IDS_GRAPH_LABEL, a.Label, TRUE);
    if ((a.AutoScale != 0) != (r.AutoScale != 0))
        QXWS_WriteBooleanLine(painter, text, p, QXWS_IDS_GRAPH_AUTOSCALE, a.AutoScale != 0, r.AutoScale != 0, TRUE);
    if ((a.ShadeBackEdge != 0) != (r.ShadeBackEdge != 0))
        QXWS_WriteBooleanLine(painter, text, p, QXWS_IDS_GRAPH_SHADE_BACK_EDGE, a.ShadeBackEdge != 0, r.ShadeBackEdge != 0, TRUE);
    struct DoubleField {
        double GraphAxisRecord::*field;
        UINT templateId;
    };
    // The rows are pointers to members, so one loop compares and writes all three numbers in the
    // order listed. The comparison is exact, without a tolerance.
    for (const DoubleField& row : {DoubleField{&GraphAxisRecord::MinimumValue, QXWS_IDS_GRAPH_MINIMUM_VALUE},
                                   DoubleField{&GraphAxisRecord::MaximumValue, QXWS_IDS_GRAPH_MAXIMUM_VALUE},
                                   DoubleField{&GraphAxisRecord::RoundTo, QXWS_IDS_GRAPH_ROUND_TO}})
        if (a.*row.field != r.*row.field) QXWS_WriteDoubleLine(painter, text, p, row.templateId, a.*row.field, TRUE);
    if (a.MajorDivisions != r.MajorDivisions) QXWS_WriteIntLine(painter, text, p, QXWS_IDS_GRAPH_MAJOR_DIVISIONS, a.MajorDivisions, TRUE);
    if (a.MinorDivisions != r.MinorDivisions) QXWS_WriteIntLine(painter, text, p, QXWS_IDS_GRAPH_MINOR_DIVISIONS, a.MinorDivisions, TRUE);
    struct LongField {
        LONG GraphAxisRecord::*field;
        UINT templateId;
    };
    // Thickness is passed as 0, so these rows produce style lines only. A style changed from
    // "dash" (1) back to "continuous" (0) is written because force is on.
    for (const LongField& row : {LongField{&GraphAxisRecord::Frame, QXWS_IDS_GRAPH_FRAME},
                                 LongField{&GraphAxisRecord::PrimaryLine, QXWS_IDS_GRAPH_PRIMARY_LINE},
                                 LongField{&GraphAxisRecord::SecondaryLine, QXWS_IDS_GRAPH_SECONDARY_LINE},
                                 LongField{&GraphAxisRecord::MajorGridLine, QXWS_IDS_GRAPH_MAJOR_GRID_LINE},
                                 LongField{&GraphAxisRecord::MinorGridLine, QXWS_IDS_GRAPH_MINOR_GRID_LINE},
                                 LongField{&GraphAxisRecord::DropLines, QXWS_IDS_GRAPH_DROP_LINES},
                                 LongField{&GraphAxisRecord::OriginLine, QXWS_IDS_GRAPH_ORIGIN_LINE}})
        if (a.*row.field != r.*row.field) QXWS_WriteLineStyleLine(painter, text, p, row.templateId, a.*row.field, 0, TRUE);
    // Force matters here too: with a reference of 2 ("LogE") and an own value of 0 ("Linear"), an
    // unforced call would write nothing and the difference would be lost.
    if (a.ScaleType != r.ScaleType) QXWS_WriteGraphScaleTypeLine(painter, text, p, a.ScaleType, TRUE);
    if (a.ScaleValue != r.ScaleValue) QXWS_WriteGraphScaleValueLine(painter, text, p, a.ScaleValue, TRUE);
    if (a.MajorTic != r.MajorTic) QXWS_WriteGraphTicLine(painter, text, p, QXWS_IDS_GRAPH_MAJOR_TIC, a.MajorTic, TRUE);
    if (a.MinorTic != r.MinorTic) QXWS_WriteGraphTicLine(painter, text, p, QXWS_IDS_GRAPH_MINOR_TIC, a.MinorTic, TRUE);
    if (a.DataType != r.DataType) QXWS_WriteGraphDataTypeLine(painter, text, p, a.DataType, TRUE);
    QXWS_WriteGraphTextAttributes(painter, text, a.DispAttr, r.DispAttr, textPrefix, force);
    QXWS_WriteGraphTextAttributes(painter, text, a.LabelDispAttr, r.LabelDispAttr, labelPrefix, force);
    // Date limits apply to data types 3 to 5 on an axis that does not scale itself. The return
    // ends the function, so anything meant for every axis has to be written above it.
    if (a.DataType < 3 || a.DataType > 5 || a.AutoScale) return;
    // A nonzero answer from any of the three comparisons counts as a difference.
    auto differs = [](const QXVM_DateTime& x, const QXVM_DateTime& y) {
        return QXVM_CompareDate(&x, &y) || QXVM_CompareTime(&x, &y) || QXVM_CompareDateTime(&x, &y);
    };
    if (differs(a.MinValDateTime, r.MinValDateTime))
        QXWS_WriteDateTimeLine(painter, text, p, QXWS_IDS_GRAPH_MIN_DATETIME, a.MinValDateTime, force);
    if (differs(a.MaxValDateTime, r.MaxValDateTime))
        QXWS_WriteDateTimeLine(painter, text, p, QXWS_IDS_GRAPH_MAX_DATETIME, a.MaxValDateTime, force);
}

// The string parameter is unnamed and stays untouched; the result leaves through the hand-over
// calls. FALSE is answered only when the graph has no record, before anything is handed over.
BOOL QXWS_WriteGraphSource(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                           std::string&, BOOL) {
    const auto* record = definition != nullptr ? static_cast<const GraphRecord*>(definition->Extension1) : nullptr;
    if (record == nullptr) {
        QXWS_SourceRunFailed();
        return FALSE;
    }
    const GraphRecord& reference = ReferenceRecord(control);
    // Kept apart from the growing text so that its length can later show whether anything was
    // added.
    const std::string header = CreateHeader(control);
    std::string create = header;
    QXWS_WriteGraphTextAttributes(painter, create, record->TitleAttrs, reference.TitleAttrs, QXWS_IDS_GRAPH_TITLE_PREFIX, TRUE);
    for (const AxisPrefixes& axis : kAxes)
        QXWS_WriteGraphAxisSource(painter, create, *GraphAxisOf(*record, axis.axis), *GraphAxisOf(reference, axis.axis), axis.prefix,
                                  axis.textPrefix, axis.labelPrefix, TRUE);
    QXWS_WriteGraphTextAttributes(painter, create, record->LegendAttrs, reference.LegendAttrs, QXWS_IDS_GRAPH_LEGEND_PREFIX, TRUE);
    QXWS_WriteGraphTextAttributes(painter, create, record->PieAttrs, reference.PieAttrs, QXWS_IDS_GRAPH_PIE_PREFIX, TRUE);
    CQX_IfacePtr<CQXWS_NonVisualContainer> nonVisuals = NonVisualsOfPaintedGraph(painter, control);
    // This has to precede the length test below: non-visual objects alone are reason enough for an
    // inherited graph to have a create event.
    if (nonVisuals) nonVisuals->WriteCreateStatements(create);
    // The text began as a copy of the header, so equal length means no difference was written.
    // Null is then handed over in place of an event that would only call its ancestor.
    if (IsInherited(control) && create.size() == header.size()) {
        QXWS_HandOverSource(painter, QXWS_SourcePart::Create, control->ClassId, nullptr);
        return TRUE;
    }
    QXWS_AppendLoaded(create, QXWS_IDS_SOURCE_END_ON);
    QXWS_HandOverSource(painter, QXWS_SourcePart::Create, control->ClassId, &create);
    // An inherited graph hands over no destroy part. The non-visual pointer fetched for the create
    // event is used again here.
    if (!IsInherited(control)) {
        const std::string destroy = DestroyEvent(control, nonVisuals.Get());
        QXWS_HandOverSource(painter, QXWS_SourcePart::Destroy, control->ClassId, &destroy);
    }
    return TRUE;
}
