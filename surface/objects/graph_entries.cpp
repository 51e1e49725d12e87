/*
 * Shows a design-time graph's settings in the property list and carries edits back into the
 * engine's graph. QXWS_DescribeGraphEntries fills the object's EntryState with the list and its
 * entries; the refresh functions then read the graph and set values, choices and enabling for the
 * chosen axis and text object, and do nothing while no entries are held. An edit goes through
 * QXWS_ApplyGraphEntry, which makes an old and a new value text, writes the graph, updates
 * dependent entries, repaints and adds an undo unit. Undo and redo send the stored text through
 * the same write functions, for the axis and text object the unit kept.
 */
#include "surface/objects/graph_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "framework/controls/graph_settings.h"
#include "framework/controls/selection_snapshot.h"
#include "framework/controls/undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_strings.h"
#include "platform/qxrse/graph_axis_texts.h"
#include "platform/qxvm/heap_fields.h"
#include "resources/graph_entry_strings.h"
#include "resources/string_ids.h"
#include "surface/objects/graph_object.h"

namespace {

// Indexed by the QXWS_GE_ constants, so the order here has to follow theirs. The names are also
// the keys by which entries are added to and found in the list. A name left out would leave a null
// pointer at the end of the array.
constexpr const char* kEntryNames[QXWS_GE_COUNT] = {
    "Axis",         "Label",          "AutoScale",     "DataType",         "RoundTo",           "RoundToUnit",
    "MinimumValue", "MaximumValue",   "ScaleType",     "MajorDivisions",   "MajorTic",          "MajorGridLine",
    "DropLines",    "DisplayEveryNLabels", "ShadeBackEdge", "MinorDivisions", "MinorTic",     "MinorGridLine",
    "PrimaryLine",  "SecondaryLine",  "OriginLine",    "Frame",            "TextObject",        "FaceName",
    "TextSize",     "Weight",         "Italic",        "UnderLine",        "TextObjectTextColor", "TextObjectBackColor",
    "Escapement",   "FontCharSet",    "FontPitch",     "FontFamily",       "Alignment",         "DisplayExpression",
    "AutoSize",     "Format",         "OverlapPercent", "Spacing",         "Elevation",         "Rotation",
    "Perspective",  "Depth",          "Legend",
};

// Engine graph types that the enabling rules below treat specially; the other types appear there
// as plain numbers.
constexpr LONG kPieGraph = 12, kPie3D = 14, kScatterGraph = 13;

// How an entry shows its value.
enum class Shown { Text, Bool, Value };

// A number kept in a record, reached through the member pointers of Path in turn (a field, or a
// field of a field).
template <auto First, auto... Path>
LONG ReadNumber(const typename QXVM_FieldRecord<decltype(First)>::Type& record) {
    // A left fold over the member pointers: with First alone it is record.*First, with Font and
    // lfHeight it is (record.*Font).*lfHeight.
    return LONG(((record.*First) .* ... .*Path));
}
template <auto First, auto... Path>
void WriteNumber(typename QXVM_FieldRecord<decltype(First)>::Type& record, LONG value) {
    // A reference to the field itself, so the assignment below lands in the record and not in a
    // copy.
    auto& field = ((record.*First) .* ... .*Path);
    // The value is cut to the field's own type without a range check: 300 written to the one-byte
    // lfCharSet is kept as 44.
    field = std::remove_reference_t<decltype(field)>(value);
}

// A setting kept as a number in a Record: its entry, how the entry shows it, and the field.
template <typename Record>
struct NumberRow {
    // The QXWS_GE_ constant of the entry; RowOf searches by it, so the order of the rows is free.
    int index;
    // Bool rows go through SetBool and EntryBool, Value rows through SetLong and GetLong.
    Shown shown;
    // Instances of ReadNumber and WriteNumber for one field, so a row needs no code of its own and
    // the table can be constexpr.
    LONG (*read)(const Record&);
    void (*write)(Record&, LONG);
};
// The member pointers come last as variadic arguments because a font field needs two of them,
// separated by a comma.
#define QXWS_NUMBER_ROW(Record, index, shown, ...) \
    NumberRow<Record> { index, shown, ReadNumber<__VA_ARGS__>, WriteNumber<__VA_ARGS__> }

using AxisNumber = NumberRow<GraphAxisRecord>;
#define QXWS_AXIS_NUMBER(index, shown, field) QXWS_NUMBER_ROW(GraphAxisRecord, index, shown, &GraphAxisRecord::field)
// Label, RoundTo and the two range ends have no row, as they are not plain numbers and have cases
// of their own. Each other entry between Axis and TextObject needs one: AxisChange uses the row it
// finds without a null check.
constexpr AxisNumber kAxisNumbers[] = {
    QXWS_AXIS_NUMBER(QXWS_GE_AUTOSCALE, Shown::Bool, AutoScale),
    QXWS_AXIS_NUMBER(QXWS_GE_DATATYPE, Shown::Value, DataType),
    QXWS_AXIS_NUMBER(QXWS_GE_ROUNDTOUNIT, Shown::Value, RoundToUnit),
    QXWS_AXIS_NUMBER(QXWS_GE_SCALETYPE, Shown::Value, ScaleType),
    QXWS_AXIS_NUMBER(QXWS_GE_MAJORDIVISIONS, Shown::Value, MajorDivisions),
    QXWS_AXIS_NUMBER(QXWS_GE_MAJORTIC, Shown::Value, MajorTic),
    QXWS_AXIS_NUMBER(QXWS_GE_MAJORGRIDLINE, Shown::Value, MajorGridLine),
    QXWS_AXIS_NUMBER(QXWS_GE_DROPLINES, Shown::Value, DropLines),
    QXWS_AXIS_NUMBER(QXWS_GE_EVERYNLABELS, Shown::Value, DisplayEveryNLabels),
    QXWS_AXIS_NUMBER(QXWS_GE_SHADEBACKEDGE, Shown::Bool, ShadeBackEdge),
    QXWS_AXIS_NUMBER(QXWS_GE_MINORDIVISIONS, Shown::Value, MinorDivisions),
    QXWS_AXIS_NUMBER(QXWS_GE_MINORTIC, Shown::Value, MinorTic),
    QXWS_AXIS_NUMBER(QXWS_GE_MINORGRIDLINE, Shown::Value, MinorGridLine),
    QXWS_AXIS_NUMBER(QXWS_GE_PRIMARYLINE, Shown::Value, PrimaryLine),
    QXWS_AXIS_NUMBER(QXWS_GE_SECONDARYLINE, Shown::Value, SecondaryLine),
    QXWS_AXIS_NUMBER(QXWS_GE_ORIGINLINE, Shown::Value, OriginLine),
    QXWS_AXIS_NUMBER(QXWS_GE_FRAME, Shown::Value, Frame),
};
#undef QXWS_AXIS_NUMBER

// A text setting kept as a number: in the text's font or in the text's own fields.
using TextNumber = NumberRow<GraphTextAttributes>;
#define QXWS_FONT_NUMBER(index, shown, field) \
    QXWS_NUMBER_ROW(GraphTextAttributes, index, shown, &GraphTextAttributes::Font, &LOGFONTA::field)
#define QXWS_TEXT_NUMBER(index, shown, field) \
    QXWS_NUMBER_ROW(GraphTextAttributes, index, shown, &GraphTextAttributes::field)
// Pitch and Family share one byte, and both rows read and write it whole; ShowTextEntry takes the
// byte apart and TextChange puts it together. A text entry without a case of its own in TextChange
// must have a row here, since the row is used there without a null check.
constexpr TextNumber kTextNumbers[] = {
    QXWS_FONT_NUMBER(QXWS_GE_TEXTSIZE, Shown::Value, lfHeight),
    QXWS_FONT_NUMBER(QXWS_GE_WEIGHT, Shown::Value, lfWeight),
    QXWS_FONT_NUMBER(QXWS_GE_ITALIC, Shown::Bool, lfItalic),
    QXWS_FONT_NUMBER(QXWS_GE_UNDERLINE, Shown::Bool, lfUnderline),
    QXWS_TEXT_NUMBER(QXWS_GE_TEXTCOLOR, Shown::Value, TextColor),
    QXWS_TEXT_NUMBER(QXWS_GE_BACKCOLOR, Shown::Value, BackColor),
    QXWS_FONT_NUMBER(QXWS_GE_ESCAPEMENT, Shown::Value, lfEscapement),
    QXWS_FONT_NUMBER(QXWS_GE_CHARSET, Shown::Value, lfCharSet),
    QXWS_FONT_NUMBER(QXWS_GE_PITCH, Shown::Value, lfPitchAndFamily),
    QXWS_FONT_NUMBER(QXWS_GE_FAMILY, Shown::Value, lfPitchAndFamily),
    QXWS_TEXT_NUMBER(QXWS_GE_ALIGNMENT, Shown::Value, Alignment),
    QXWS_TEXT_NUMBER(QXWS_GE_AUTOSIZE, Shown::Bool, AutoSize),
};
#undef QXWS_FONT_NUMBER
#undef QXWS_TEXT_NUMBER
#undef QXWS_NUMBER_ROW

// A linear search that gives the first row with the index, or null when the entry is not kept as a
// plain number.
template <typename Row>
const Row* RowOf(const Row* rows, size_t count, int index) {
    for (size_t i = 0; i < count; ++i)
        if (rows[i].index == index) return &rows[i];
    return nullptr;
}
const AxisNumber* AxisNumberOf(int index) { return RowOf(kAxisNumbers, std::size(kAxisNumbers), index); }
const TextNumber* TextNumberOf(int index) { return RowOf(kTextNumbers, std::size(kTextNumbers), index); }

QXWS_GraphEntryState& StateOf(CQXWS_GraphObject* object) { return object->EntryState; }

// Null for an index out of range, for an entry the list did not have, and while no entries are
// held. The setters below test for it, so refresh code can name an entry without asking first
// whether it exists.
IQXWS_PropertyEntry* EntryOf(CQXWS_GraphObject* object, int index) {
    auto& entries = StateOf(object).Entries;
    return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)].Get() : nullptr;
}

void Enable(CQXWS_GraphObject* object, int index, bool on) {
    if (IQXWS_PropertyEntry* entry = EntryOf(object, index)) entry->Enable(on ? TRUE : FALSE);
}
void SetText(CQXWS_GraphObject* object, int index, const std::string& text) {
    if (IQXWS_PropertyEntry* entry = EntryOf(object, index)) entry->SetText(QX_MakeString(text).Get());
}
void SetLong(CQXWS_GraphObject* object, int index, LONG value) {
    if (IQXWS_PropertyEntry* entry = EntryOf(object, index)) entry->SetLong(value);
}
// A Bool entry takes any nonzero number as TRUE.
void Show(CQXWS_GraphObject* object, int index, Shown shown, LONG value) {
    IQXWS_PropertyEntry* entry = EntryOf(object, index);
    if (entry == nullptr) return;
    if (shown == Shown::Bool) entry->SetBool(value != 0 ? TRUE : FALSE);
    else entry->SetLong(value);
}

// A missing entry, a failed call and a null text all read as the empty string.
std::string EntryText(IQXWS_PropertyEntry* entry) {
    IQXVM_String* text = nullptr;
    if (entry == nullptr || FAILED(entry->GetText(&text)) || text == nullptr) return {};
    // Adopt takes over the reference that GetText handed out, so it is released once the text has
    // been copied.
    return QX_TextOf(CQX_StringPtr::Adopt(text).Get());
}
// Failure reads as 0 here and cannot be told from a real 0; AxisChange calls GetLong itself where
// that difference matters.
LONG EntryLong(IQXWS_PropertyEntry* entry) {
    LONG value = 0;
    return entry != nullptr && SUCCEEDED(entry->GetLong(&value)) ? value : 0;
}
// Reduced to 0 or 1, so that the stored text is "0" or "1" whatever nonzero BOOL the entry gives.
LONG EntryBool(IQXWS_PropertyEntry* entry) {
    BOOL value = FALSE;
    return entry != nullptr && SUCCEEDED(entry->GetBool(&value)) && value ? 1 : 0;
}

LONG GraphType(CQXWS_GraphObject* object) { return QXRSE_GraphGetType(object->Graph()); }
bool IsPie(LONG type) { return type == kPieGraph || type == kPie3D; }

// Rebuilds an entry with another description, the list's reference let go.
void Rebuild(CQXWS_GraphObject* object, int index, UINT descriptionId) {
    // The new entry takes the old one's place in Entries, which keeps the pointer comparison in
    // QXWS_ApplyGraphEntry working. It is a fresh entry, so callers set its value right after the
    // rebuild. Entries must be filled before the call, as the index is not checked.
    QXWS_GraphEntryState& state = StateOf(object);
    if (!state.PropertyList) return;
    CQX_IfacePtr<IQXWS_PropertyEntry>& place = state.Entries[size_t(index)];
    // The list is told to remove the entry while the reference is still held; only then is the
    // place emptied to receive the new one.
    if (place) state.PropertyList->RemoveProperty(place.Get());
    place.Reset();
    state.PropertyList->AddProperty(QX_MakeString(kEntryNames[index]).Get(),
                                    QX_MakeString(QXWS_LoadModuleString(descriptionId, 1024)).Get(), place.Receive());
}

GraphAxisRecord AxisRecord(CQXWS_GraphObject* object, LONG axis) {
    // Starts zeroed, so a field the engine does not fill reads as 0 or null. The texts are plain
    // pointers, which is why the readers test Label for null before use.
    GraphAxisRecord record{};
    QXRSE_GraphGetAxis(object->Graph(), axis, &record);
    return record;
}
GraphTextAttributes TextAttributes(CQXWS_GraphObject* object, LONG textObject) {
    GraphTextAttributes attributes{};
    QXRSE_GraphGetTextAttrs(object->Graph(), textObject, &attributes);
    return attributes;
}

std::string RangeText(CQXWS_GraphObject* object, LONG axis, bool maximum) {
    char buffer[100];
    (maximum ? QXRSE_GraphGetMaximumValue : QXRSE_GraphGetMinimumValue)(object->Graph(), axis, buffer, sizeof buffer);
    return buffer;
}

// The control's design-time window, the owner of the graph's dialogs.
HWND ControlWindow(CQXWS_GraphObject* object) {
    // Null without a definition; the callers then use the screen's device context, or show their
    // dialog without an owner.
    return object->Definition != nullptr ? object->Definition->Window : nullptr;
}

int VerticalResolution(CQXWS_GraphObject* object) {
    HWND window = ControlWindow(object);
    // GetDC with a null window gives the screen's context, so a resolution is still found when the
    // control has no window.
    HDC dc = GetDC(window);
    // 0 means no resolution is known; both font size conversions test for it and then use the
    // number without scaling.
    if (dc == nullptr) return 0;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return dpi;
}

// The points an entry shows for a font height (the height itself without a resolution).
LONG PointsOf(LONG height, int dpi) { return std::labs(dpi != 0 ? -MulDiv(height, 72, dpi) : height); }

// Shows one axis setting of the record in its entry.
void ShowAxisEntry(CQXWS_GraphObject* object, int index, const GraphAxisRecord& axis) {
    // The range ends are read from the engine for the chosen axis and not from the record, so the
    // record passed in has to be that of the chosen axis too.
    const LONG current = StateOf(object).CurrentAxis;
    switch (index) {
    case QXWS_GE_LABEL: return SetText(object, index, axis.Label != nullptr ? axis.Label : "");
    case QXWS_GE_ROUNDTO: return SetText(object, index, qxrse::GeneralNumberText(axis.RoundTo));
    case QXWS_GE_MINIMUM:
    case QXWS_GE_MAXIMUM: return SetText(object, index, RangeText(object, current, index == QXWS_GE_MAXIMUM));
    default:
        if (const AxisNumber* row = AxisNumberOf(index)) Show(object, index, row->shown, row->read(axis));
    }
}

// Shows one text setting of the attributes in its entry.
void ShowTextEntry(CQXWS_GraphObject* object, int index, const GraphTextAttributes& text) {
    switch (index) {
    case QXWS_GE_FACENAME: return SetText(object, index, text.Font.lfFaceName);
    case QXWS_GE_EXPRESSION: return SetText(object, index, text.DisplayExpression != nullptr ? text.DisplayExpression : "");
    case QXWS_GE_FORMAT: return SetText(object, index, text.Format != nullptr ? text.Format : "");
    // The size depends on AutoSize and the resolution, so it is worked out there from freshly read
    // attributes of the chosen text object; the text argument is not used for it.
    case QXWS_GE_TEXTSIZE: return QXWS_RefreshGraphTextSizeEntry(object);
    // The low two bits are the pitch and the high four the family: a byte of 0x22 shows pitch 2
    // and family 2.
    case QXWS_GE_PITCH: return SetLong(object, index, LONG(text.Font.lfPitchAndFamily & 3));
    case QXWS_GE_FAMILY: return SetLong(object, index, LONG(text.Font.lfPitchAndFamily >> 4));
    default:
        if (const TextNumber* row = TextNumberOf(index)) Show(object, index, row->shown, row->read(text));
    }
}

// Writes a value text into an axis setting of the engine's graph: numbers through atol, RoundTo
// through strtod, the range with the other end's current text. Nonzero when the engine refused
// the range.
LONG WriteAxisValue(CQXWS_GraphObject* object, int index, LONG axis, const std::string& value) {
    QXRSE_GRAPH graph = object->Graph();
    // The engine takes both ends of the range in one call, so the end that is not being changed is
    // read back as text and passed along unchanged.
    if (index == QXWS_GE_MINIMUM) return QXRSE_GraphSetMinMaxText(graph, axis, value.c_str(), RangeText(object, axis, true).c_str());
    if (index == QXWS_GE_MAXIMUM) return QXRSE_GraphSetMinMaxText(graph, axis, RangeText(object, axis, false).c_str(), value.c_str());
    // QXRSE_GraphSetAxis takes a whole record, so the current one is read first and one field is
    // replaced; starting from an empty record would reset the axis's other settings.
    GraphAxisRecord record = AxisRecord(object, axis);
    // Points into value without owning it; value stays alive until the call below has returned.
    if (index == QXWS_GE_LABEL) record.Label = const_cast<char*>(value.c_str());
    else if (index == QXWS_GE_ROUNDTO) record.RoundTo = std::strtod(value.c_str(), nullptr);
    else if (const AxisNumber* row = AxisNumberOf(index)) row->write(record, std::atol(value.c_str()));
    QXRSE_GraphSetAxis(graph, axis, &record);
    return 0;
}

// Writes a value text into a text setting of the engine's graph. FaceName is cut to the face
// name's 31 characters; AutoSize also gives the font the engine's automatic height.
void WriteTextValue(CQXWS_GraphObject* object, int index, LONG textObject, const std::string& value) {
    // As with the axis record, the attributes are read whole, changed in one field and written
    // back whole.
    GraphTextAttributes text = TextAttributes(object, textObject);
    if (index == QXWS_GE_FACENAME) {
        std::snprintf(text.Font.lfFaceName, sizeof text.Font.lfFaceName, "%s", value.c_str());
    } else if (index == QXWS_GE_EXPRESSION) {
        text.DisplayExpression = const_cast<char*>(value.c_str());
    } else if (index == QXWS_GE_FORMAT) {
        text.Format = const_cast<char*>(value.c_str());
    } else if (const TextNumber* row = TextNumberOf(index)) {
        // This happens whichever way AutoSize is switched. When it is turned off, the text
        // therefore starts from the height the engine had chosen, and that height becomes the one
        // the user can edit.
        if (index == QXWS_GE_AUTOSIZE) text.Font.lfHeight = QXRSE_GraphGetAutoTextSize(object->Graph(), textObject);
        // For Pitch and Family the value is the complete lfPitchAndFamily byte, not the number
        // shown in the entry.
        row->write(text, std::atol(value.c_str()));
    }
    QXRSE_GraphSetTextAttrs(object->Graph(), textObject, &text);
}

// Relies on the order of the constants: what lies strictly between Axis and TextObject belongs to
// an axis. Those two are choosers and are handled before this test is used.
bool IsAxisEntry(int index) { return index > QXWS_GE_AXIS && index < QXWS_GE_TEXTOBJECT; }

void Redraw(CQXWS_GraphObject* object, BOOL on) {
    if (StateOf(object).PropertyList) StateOf(object).PropertyList->SetRedraw(on);
}

// The old and the new value of an entry's change, as the undo step carries them; refused when the
// graph does not take the new one (the refusal's second sentence in refusal, 0 for none).
struct Change {
    // Both are texts in the form WriteAxisValue and WriteTextValue read, so undo can send them
    // back unchanged. When the input is refused, newValue holds what was typed, for the message.
    CQX_StringPtr oldValue, newValue;
    UINT refusal = 0;
    bool refused = false;
};

// Takes the old value, reads the new one from the entry, and writes it to the graph if it can be
// read. On return the graph already holds the new value unless refused is set.
Change AxisChange(CQXWS_GraphObject* object, int index, IQXWS_PropertyEntry* entry) {
    const LONG axis = StateOf(object).CurrentAxis;
    // Read before anything is written, because the undo step needs the old value; the label is
    // copied into a string for the same reason.
    const GraphAxisRecord record = AxisRecord(object, axis);
    Change change;
    switch (index) {
    case QXWS_GE_LABEL:
        change.oldValue = QX_MakeString(record.Label != nullptr ? record.Label : "");
        change.newValue = QX_MakeString(EntryText(entry));
        break;
    case QXWS_GE_ROUNDTO: {
        QXWS_DoubleToString(record.RoundTo, change.oldValue.Receive());
        const std::string typed = EntryText(entry);
        char* end = nullptr;
        const double value = std::strtod(typed.c_str(), &end);
        // Anything left over after the number refuses the input: "1.5x" stops at the x. An empty
        // text leaves nothing over and passes as 0.
        change.refused = *end != '\0';
        if (change.refused) change.newValue = QX_MakeString(typed);
        else QXWS_DoubleToString(value, change.newValue.Receive());
        break;
    }
    case QXWS_GE_MINIMUM:
    case QXWS_GE_MAXIMUM:
        // The range ends stay texts from the entry to the engine; they are not parsed here, and
        // the engine decides whether they are valid.
        change.oldValue = QX_MakeString(RangeText(object, axis, index == QXWS_GE_MAXIMUM));
        change.newValue = QX_MakeString(EntryText(entry));
        break;
    default: {
        // Not null for the entries that get here, as kAxisNumbers has a row for each axis entry
        // without a case above.
        const AxisNumber* row = AxisNumberOf(index);
        QXWS_LongToString(row->read(record), change.oldValue.Receive());
        if (row->shown == Shown::Bool) {
            QXWS_LongToString(EntryBool(entry), change.newValue.Receive());
            break;
        }
        // What gives no number (nor a choice's) is refused, not taken as 0.
        LONG value = 0;
        change.refused = entry == nullptr || FAILED(entry->GetLong(&value));
        if (change.refused) change.newValue = QX_MakeString(EntryText(entry));
        else QXWS_LongToString(value, change.newValue.Receive());
    }
    }
    // Unreadable input leaves here, before the graph is touched.
    if (change.refused) return change;
    // WriteAxisValue gives nonzero for the two range ends alone, so choosing between the minimum
    // and the maximum sentence covers the cases that reach it.
    if (WriteAxisValue(object, index, axis, QX_TextOf(change.newValue.Get())) != 0) {
        change.refused = true;
        change.refusal = index == QXWS_GE_MINIMUM ? QXWS_IDS_GRAPH_MINIMUM_NOT_VALID : QXWS_IDS_GRAPH_MAXIMUM_NOT_VALID;
    }
    return change;
}

// The counterpart of AxisChange for text settings. It never sets refused: an entry that gives no
// number is taken as 0, and the value is written in any case.
Change TextChange(CQXWS_GraphObject* object, int index, IQXWS_PropertyEntry* entry) {
    const LONG textObject = StateOf(object).CurrentTextObject;
    const GraphTextAttributes text = TextAttributes(object, textObject);
    Change change;
    switch (index) {
    case QXWS_GE_FACENAME:
        change.oldValue = QX_MakeString(text.Font.lfFaceName);
        change.newValue = QX_MakeString(EntryText(entry));
        break;
    case QXWS_GE_EXPRESSION:
    case QXWS_GE_FORMAT: {
        // The engine's own text, copied into oldValue before the write below replaces it.
        const char* old = index == QXWS_GE_FORMAT ? text.Format : text.DisplayExpression;
        change.oldValue = QX_MakeString(old != nullptr ? old : "");
        change.newValue = QX_MakeString(EntryText(entry));
        break;
    }
    case QXWS_GE_TEXTSIZE: {
        // The old value is the raw font height, not the points shown, so undo brings back the
        // exact height without rounding.
        QXWS_LongToString(text.Font.lfHeight, change.oldValue.Receive());
        const int dpi = VerticalResolution(object);
        const LONG points = EntryLong(entry);
        // The height is negative because a negative lfHeight asks for character height, while a
        // positive one means cell height. At 96 dpi, 12 points give -16; without a resolution they
        // give -12.
        QXWS_LongToString(dpi != 0 ? -MulDiv(points, dpi, 72) : -points, change.newValue.Receive());
        break;
    }
    case QXWS_GE_PITCH:
    case QXWS_GE_FAMILY: {
        const LONG byte = text.Font.lfPitchAndFamily;
        const LONG value = EntryLong(entry);
        QXWS_LongToString(byte, change.oldValue.Receive());
        // The new value is the whole byte with one part exchanged, so the other part survives.
        // From 0x22, pitch 1 gives 0x21 and family 3 gives 0x32. Undo then restores both parts at
        // once.
        QXWS_LongToString(index == QXWS_GE_PITCH ? ((byte & 0xFC) | (value & 3)) : ((byte & 0x0F) | ((value & 0x0F) << 4)), change.newValue.Receive());
        break;
    }
    default: {
        const TextNumber* row = TextNumberOf(index);
        QXWS_LongToString(row->read(text), change.oldValue.Receive());
        QXWS_LongToString(row->shown == Shown::Bool ? EntryBool(entry) : EntryLong(entry), change.newValue.Receive());
    }
    }
    // Written only after the old value has been stored, from the same text that the undo step will
    // keep.
    WriteTextValue(object, index, textObject, QX_TextOf(change.newValue.Get()));
    return change;
}

// The character set, pitch and family of the text object's font: the font's face comes with
// them, so they are shown with it, for the text object chosen and after a change of the face.
void ShowFontKindEntries(CQXWS_GraphObject* object, const GraphTextAttributes& text) {
    for (int index : {QXWS_GE_CHARSET, QXWS_GE_PITCH, QXWS_GE_FAMILY}) ShowTextEntry(object, index, text);
}

// After a text setting was written: the entries that depend on it.
void AfterTextWrite(CQXWS_GraphObject* object, int index) {
    // The attributes are read again here because the write has just changed them. An axis entry
    // matches none of these tests, so QXWS_ApplyGraphEntry can call this for either sort.
    if (index == QXWS_GE_FACENAME) ShowFontKindEntries(object, TextAttributes(object, StateOf(object).CurrentTextObject));
    if (index == QXWS_GE_FACENAME || index == QXWS_GE_AUTOSIZE) QXWS_RefreshGraphTextSizeEntry(object);
    // The size can be typed only while AutoSize is off; otherwise the entry shows the engine's
    // size and is disabled.
    if (index == QXWS_GE_AUTOSIZE)
        Enable(object, QXWS_GE_TEXTSIZE, TextAttributes(object, StateOf(object).CurrentTextObject).AutoSize == 0);
}

// The expression dialog over the graph's data rowsheet, starting from the entry's text; the
// request receives the confirmed text.
void EditDisplayExpression(CQXWS_GraphObject* object, IQXWS_PropertyEntry* entry, PropertyEditRequest* request) {
    QXRSE_GRAPH graph = object->Graph();
    HWND rowsheet = nullptr;
    // Without a rowsheet there is nothing to edit, and the closing calls at the end are skipped as
    // well.
    if (!QXRSE_GraphGetExpressionRowsheet(graph, ControlWindow(object), &rowsheet, StateOf(object).CurrentTextObject)) return;
    const std::string start = EntryText(entry);
    // QXRSE_Modify hands back a text, which is freed at once.
    QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, QXWS_LoadModuleString(QXWS_IDS_GRAPH_EXPRESSION_TITLE, 260).c_str()));
    // Passed by address: the dialog may leave the pointer on start's buffer or set it to a text of
    // its own, and the comparison below tells which.
    char* text = const_cast<char*>(start.c_str());
    if (QXRSE_EditExpression(rowsheet, ControlWindow(object), nullptr, &text, 0) == 0 && request != nullptr) {
        // The confirmed text is copied into the request before it is freed. The graph is not
        // written here; the text goes back to the caller through the request.
        QX_Replace(&request->editedText, QX_MakeString(text));
        // Only a text made by the engine may be freed this way; start's buffer belongs to the
        // local string.
        if (text != start.c_str()) QXRSE_FreeText(rowsheet, text);
    }
    // The same two calls end QXWS_LoadGraphFormatList, which also works on a rowsheet obtained
    // from the graph.
    QXRSE_GraphOp1192(graph);
    QXRSE_GraphOp1220(graph);
}

// The rowsheet painter library's display formats for the data type, a text on the object's
// heap; null when the library or its entry is missing.
char* LibraryFormats(CQXWS_GraphObject* object, LONG dataType) {
    using GetFormats = char* (*)(HWND window, const char* title, LONG dataType);
    HMODULE library = LoadLibraryA("qxrsp90.dll");
    if (library == nullptr) return nullptr;
    char* formats = nullptr;
    if (auto entry = reinterpret_cast<GetFormats>(reinterpret_cast<void*>(GetProcAddress(library, "shGetFormats"))))
        formats = entry(ControlWindow(object), QXWS_LoadModuleString(QXWS_IDS_GRAPH_MESSAGE_TITLE, 260).c_str(), dataType);
    // The result lies on the heap and not in the library's memory, so it stays valid after the
    // unload. The caller frees it with QXVM_HeapFree.
    FreeLibrary(library);
    return formats;
}

// CQXWS_GraphPropertyUndo: one change of a graph entry. Undo puts the old value back into the
// graph for the axis and text object of the change, Redo the new one, each after swapping the
// selection back to the one of the change.
//
// Ownership: no reference on the object (the painter's undo manager ends with its objects); one
// on each value.
class CQXWS_GraphPropertyUndo final : public CQXWS_UndoUnit {
public:
    // Takes the axis and text object chosen at this moment, so the unit has to be made before
    // either choice changes. The selection is not recorded yet; Init does that.
    CQXWS_GraphPropertyUndo(CQXWS_GraphObject* object, int index, IQXVM_String* oldValue, IQXVM_String* newValue)
        : Object(object),
          EntryIndex(index),
          Axis(object->EntryState.CurrentAxis),
          TextObject(object->EntryState.CurrentTextObject),
          OldValue(oldValue),
          NewValue(newValue),
          Selection(object->ServiceContainer()) {}

    // Kept apart from the constructor because capturing can fail and a constructor has no result
    // to report it with.
    HRESULT Init() { return Selection.Capture() ? S_OK : E_OUTOFMEMORY; }

    HRESULT Undo() override {
        // The selection comes first: QXWS_ApplyStoredGraphValue then checks whether this object's
        // entries are in the list and updates them only if they are.
        Selection.RestoreForUndo();
        QXWS_ApplyStoredGraphValue(Object, EntryIndex, Axis, TextObject, OldValue.Get());
        return S_OK;
    }
    HRESULT Redo() override {
        Selection.RestoreForRedo();
        QXWS_ApplyStoredGraphValue(Object, EntryIndex, Axis, TextObject, NewValue.Get());
        return S_OK;
    }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
    }

private:
    // Private, so the unit cannot live on the stack or be deleted from outside; it ends through
    // the base class.
    ~CQXWS_GraphPropertyUndo() override = default;

    CQXWS_GraphObject* Object;
    int EntryIndex;
    // The axis and text object of the change. By the time of an undo others may be chosen, and the
    // value must still reach these.
    LONG Axis;
    LONG TextObject;
    CQX_StringPtr OldValue;
    CQX_StringPtr NewValue;
    CQXWS_SelectionSnapshot Selection;
};

}  // namespace

const char* QXWS_GraphEntryName(int index) {
    return index >= 0 && index < QXWS_GE_COUNT ? kEntryNames[index] : "";
}

void QXWS_DescribeGraphEntries(CQXWS_GraphObject* object, IQXWS_PropertyList* list, BOOL severalSelected) {
    QXWS_GraphEntryState& state = StateOf(object);
    // The old state is dropped before the checks below, so an early return leaves no entries and
    // later refreshes and changes do nothing.
    state.Entries.clear();
    state.PropertyList.Reset();
    // Assumes that a newly filled list shows the axis group; QXWS_RefreshGraphEntries hides it for
    // a pie.
    state.AxisGroupShown = 1;
    if (severalSelected || list == nullptr || object->Graph() == nullptr) return;
    // Sized once, up front, so a place does not move while the list is writing an entry into it.
    state.Entries.resize(QXWS_GE_COUNT);
    state.PropertyList = CQX_IfacePtr<IQXWS_PropertyList>(list);
    char fontSet[40];
    // Appends the object's address as a decimal number to each own entry's description. The buffer
    // has room: 9 characters of text, at most 11 for a 32-bit long, and the terminator make 21 of
    // 40.
    std::snprintf(fontSet, sizeof fontSet, "\tFontSet=%ld", long(reinterpret_cast<intptr_t>(object)));
    for (int index = 0; index < QXWS_GE_OWN_COUNT; ++index) {
        // The description strings are numbered in entry order, so a new entry needs its string at
        // the matching place.
        const std::string description = QXWS_LoadModuleString(QXWS_IDS_GRAPH_ENTRY_FIRST + UINT(index), 1024) + fontSet;
        list->AddProperty(QX_MakeString(kEntryNames[index]).Get(), QX_MakeString(description).Get(),
                          state.Entries[size_t(index)].Receive());
    }
    // The remaining entries are not added here but looked up by name, so they have to be in the
    // list already. One that is not found stays null, and EntryOf passes that on.
    for (int index = QXWS_GE_OWN_COUNT; index < QXWS_GE_COUNT; ++index)
        list->FindProperty(QX_MakeString(kEntryNames[index]).Get(), state.Entries[size_t(index)].Receive());
    // The choices are set before the refresh, which reads the settings of whatever axis and text
    // object is chosen.
    state.CurrentAxis = QXRSE_AXIS_CATEGORY;
    SetLong(object, QXWS_GE_AXIS, state.CurrentAxis);
    state.CurrentTextObject = QXRSE_TEXT_TITLE;
    SetLong(object, QXWS_GE_TEXTOBJECT, state.CurrentTextObject);
    // A start value meant to differ from the rowsheet's data type, so that the first request for
    // formats loads them.
    state.FormatListType = 0xFFFF;
    QXWS_RefreshGraphEntries(object);
}

void QXWS_RefreshGraphEntries(CQXWS_GraphObject* object) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (state.Entries.empty()) return;
    // Drawing is off until the end, so that the many single changes, the rebuilds among them,
    // appear at once.
    Redraw(object, FALSE);
    QXRSE_GRAPH graph = object->Graph();
    const LONG type = GraphType(object);
    const bool pie = IsPie(type), is3D = QXRSE_GraphIs3D(graph) != 0;
    // A legend is offered for a pie, or once there is more than one series to tell apart.
    Enable(object, QXWS_GE_LEGEND, pie || QXRSE_GraphSeriesCount(graph) > 1);
    Enable(object, QXWS_GE_SPACING, type != 0 && type != 11 && type != kPieGraph && type != kScatterGraph);
    Enable(object, QXWS_GE_OVERLAP, type == 1 || type == 6);
    for (int index : {QXWS_GE_ROTATION, QXWS_GE_ELEVATION, QXWS_GE_PERSPECTIVE, QXWS_GE_DEPTH}) Enable(object, index, is3D);
    const CQX_StringPtr group = QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_GRAPH_AXIS_GROUP, 260));
    if (pie) {
        // AxisGroupShown remembers what the list was last told, so ShowGroup is called only when a
        // graph changes between pie and another type.
        if (state.AxisGroupShown == 1) {
            state.AxisGroupShown = 0;
            state.PropertyList->ShowGroup(group.Get(), FALSE);
        }
    } else {
        if (state.AxisGroupShown == 0) {
            state.AxisGroupShown = 1;
            state.PropertyList->ShowGroup(group.Get(), TRUE);
        }
        if (auto choices = QueryAs<IQXWS_PropertyEntryEdit>(EntryOf(object, QXWS_GE_AXIS))) {
            // The choice is taken out first and added again for a 3D graph, so repeated refreshes
            // do not pile it up. The literal has to match the item that the loaded text makes.
            choices->RemoveItem(QX_MakeString("Series").Get());
            if (is3D) choices->AddItem(QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_GRAPH_SERIES_CHOICE, 260)).Get(), 0);
        }
        // The Series axis is no longer offered: Category is chosen.
        if (!is3D && state.CurrentAxis == QXRSE_AXIS_SERIES) {
            state.CurrentAxis = QXRSE_AXIS_CATEGORY;
            SetLong(object, QXWS_GE_AXIS, state.CurrentAxis);
        }
    }
    QXWS_RefreshGraphAxisEntries(object);
    // The rebuild has to come before the choice is set below, since it replaces the entry that
    // would show it.
    Rebuild(object, QXWS_GE_TEXTOBJECT, pie ? QXWS_IDS_GRAPH_PIE_TEXT_OBJECTS : QXWS_IDS_GRAPH_ENTRY_FIRST + QXWS_GE_TEXTOBJECT);
    // A pie offers the text objects 1, 8 and 9, other graphs 1 to 8. If 9 was chosen on a pie that
    // then becomes another type, the choice falls back to the title.
    const bool offered = pie ? (state.CurrentTextObject == 1 || state.CurrentTextObject == 8 || state.CurrentTextObject == 9)
                             : (state.CurrentTextObject >= 1 && state.CurrentTextObject <= 8);
    if (!offered) state.CurrentTextObject = QXRSE_TEXT_TITLE;
    SetLong(object, QXWS_GE_TEXTOBJECT, state.CurrentTextObject);
    QXWS_RefreshGraphTextEntries(object);
    Redraw(object, TRUE);
}

void QXWS_RefreshGraphAxisEntries(CQXWS_GraphObject* object) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (state.Entries.empty()) return;
    // The record read here is handed to the functions below, so one refresh works from one state
    // of the axis.
    const LONG axis = state.CurrentAxis;
    const GraphAxisRecord record = AxisRecord(object, axis);
    if (auto choices = QueryAs<IQXWS_PropertyEntryEdit>(EntryOf(object, QXWS_GE_DATATYPE))) {
        // Removed and then offered again where it applies: on the Series axis, and on the Category
        // axis of a graph that is not a scatter graph.
        choices->RemoveItem(QX_MakeString("adtText!").Get());
        if (axis == QXRSE_AXIS_SERIES || (axis == QXRSE_AXIS_CATEGORY && GraphType(object) != kScatterGraph))
            choices->AddItem(QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_GRAPH_TEXT_CHOICE, 260)).Get(), 0);
    }
    ShowAxisEntry(object, QXWS_GE_LABEL, record);
    ShowAxisEntry(object, QXWS_GE_DATATYPE, record);
    Enable(object, QXWS_GE_DATATYPE, axis != QXRSE_AXIS_SERIES);
    // Comes before the loop because it rebuilds RoundToUnit. It also sets the range ends, and the
    // loop skips those three so as not to overwrite what was set.
    QXWS_RefreshGraphDataTypeEntries(object, record);
    for (int index = QXWS_GE_ROUNDTO; index < QXWS_GE_TEXTOBJECT; ++index)
        if (index != QXWS_GE_ROUNDTOUNIT && index != QXWS_GE_MINIMUM && index != QXWS_GE_MAXIMUM)
            ShowAxisEntry(object, index, record);
    ShowAxisEntry(object, QXWS_GE_AUTOSCALE, record);
    // Comes last because it has the final word on enabling and on blank range ends, which depend
    // on AutoScale.
    QXWS_RefreshGraphScaleEntries(object, record);
}

void QXWS_RefreshGraphDataTypeEntries(CQXWS_GraphObject* object, const GraphAxisRecord& axis) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (state.Entries.empty()) return;
    struct Unit {
        UINT description;
        LONG value;
        bool disabled;
    };
    // The unit entry's description, the value it shows at first, and whether it is disabled. This
    // default stands for data types without a case below.
    Unit unit{QXWS_IDS_GRAPH_ENTRY_FIRST + QXWS_GE_ROUNDTOUNIT, 0, true};
    switch (axis.DataType) {
    case 2: unit = {QXWS_IDS_GRAPH_ROUND_NUMBER, 8, true}; break;
    case 3: unit = {QXWS_IDS_GRAPH_ROUND_DATETIME, 0, false}; break;
    case 4: unit = {QXWS_IDS_GRAPH_ROUND_DATE, 0, false}; break;
    case 5: unit = {QXWS_IDS_GRAPH_ROUND_TIME, 0, false}; break;
    default: break;
    }
    Rebuild(object, QXWS_GE_ROUNDTOUNIT, unit.description);
    SetLong(object, QXWS_GE_ROUNDTOUNIT, unit.value);
    // Such a category axis has no range to show, so both ends are blank and the unit is disabled.
    const bool categoryOfLines = state.CurrentAxis == QXRSE_AXIS_CATEGORY && GraphType(object) != kScatterGraph;
    SetText(object, QXWS_GE_MINIMUM, categoryOfLines ? "" : RangeText(object, state.CurrentAxis, false));
    SetText(object, QXWS_GE_MAXIMUM, categoryOfLines ? "" : RangeText(object, state.CurrentAxis, true));
    // This only ever disables; a rebuilt entry is otherwise left as it came, and
    // QXWS_RefreshGraphScaleEntries may set it again afterwards.
    if (unit.disabled || categoryOfLines) Enable(object, QXWS_GE_ROUNDTOUNIT, false);
}

void QXWS_RefreshGraphScaleEntries(CQXWS_GraphObject* object, const GraphAxisRecord& axis) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (state.Entries.empty()) return;
    QXRSE_GRAPH graph = object->Graph();
    const LONG type = GraphType(object), current = state.CurrentAxis;
    const bool is3D = QXRSE_GraphIs3D(graph) != 0;
    // A pie and the Series axis of a flat graph have no scale, so their entries are left as they
    // are.
    if (IsPie(type) || (!is3D && current == QXRSE_AXIS_SERIES)) return;
    // Everything about rounding and range is switched off first; the block below switches it on
    // again for an axis that has a scale.
    for (int index : {QXWS_GE_ROUNDTO, QXWS_GE_ROUNDTOUNIT, QXWS_GE_MINIMUM, QXWS_GE_MAXIMUM}) Enable(object, index, false);
    const bool scatter = type == kScatterGraph;
    if (current == QXRSE_AXIS_VALUES || (current == QXRSE_AXIS_CATEGORY && scatter)) {
        // AutoScale decides which pair can be edited. When it is on, the rounding entries are
        // enabled and the range ends blank; when it is off, rounding is disabled and the range
        // ends show the engine's values.
        const bool automatic = axis.AutoScale != 0;
        for (int index : {QXWS_GE_ROUNDTO, QXWS_GE_ROUNDTOUNIT}) Enable(object, index, automatic);
        for (int index : {QXWS_GE_MINIMUM, QXWS_GE_MAXIMUM}) Enable(object, index, !automatic);
        SetText(object, QXWS_GE_MINIMUM, automatic ? "" : RangeText(object, current, false));
        SetText(object, QXWS_GE_MAXIMUM, automatic ? "" : RangeText(object, current, true));
    }
    Enable(object, QXWS_GE_DATATYPE,
           current == QXRSE_AXIS_CATEGORY || (current == QXRSE_AXIS_VALUES && QXRSE_GraphOp1046(graph) == 0));
    // These apply to the Values axis and, on a scatter graph, to whichever axis is chosen.
    for (int index : {QXWS_GE_AUTOSCALE, QXWS_GE_SCALETYPE, QXWS_GE_MAJORDIVISIONS, QXWS_GE_MINORDIVISIONS,
                      QXWS_GE_MINORTIC, QXWS_GE_MINORGRIDLINE, QXWS_GE_ORIGINLINE})
        Enable(object, index, current == QXRSE_AXIS_VALUES || scatter);
    Enable(object, QXWS_GE_DROPLINES,
           current != QXRSE_AXIS_SERIES && (type == 0 || type == 11 || type == 13 || type == 15 || type == 16));
    for (int index : {QXWS_GE_FRAME, QXWS_GE_SHADEBACKEDGE}) Enable(object, index, is3D);
}

void QXWS_RefreshGraphTextEntries(CQXWS_GraphObject* object) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (state.Entries.empty()) return;
    const LONG textObject = state.CurrentTextObject;
    const GraphTextAttributes text = TextAttributes(object, textObject);
    for (int index : {QXWS_GE_FACENAME, QXWS_GE_AUTOSIZE, QXWS_GE_TEXTSIZE, QXWS_GE_WEIGHT, QXWS_GE_ITALIC,
                      QXWS_GE_UNDERLINE, QXWS_GE_TEXTCOLOR, QXWS_GE_BACKCOLOR})
        ShowTextEntry(object, index, text);
    ShowFontKindEntries(object, text);
    Enable(object, QXWS_GE_TEXTSIZE, text.AutoSize == 0);
    // Relies on the text objects from QXRSE_TEXT_SERIES to QXRSE_TEXT_PIE having consecutive
    // numbers. Their alignment is not for the user to set, so the entry is rebuilt with a
    // description of its own, disabled, and shows 4; the graph is not written.
    const bool automatic = textObject >= QXRSE_TEXT_SERIES && textObject <= QXRSE_TEXT_PIE;
    Rebuild(object, QXWS_GE_ALIGNMENT,
            automatic ? QXWS_IDS_GRAPH_AUTO_ALIGNMENT : QXWS_IDS_GRAPH_ENTRY_FIRST + QXWS_GE_ALIGNMENT);
    if (automatic) {
        Enable(object, QXWS_GE_ALIGNMENT, false);
        SetLong(object, QXWS_GE_ALIGNMENT, 4);
    } else {
        ShowTextEntry(object, QXWS_GE_ALIGNMENT, text);
    }
    ShowTextEntry(object, QXWS_GE_ESCAPEMENT, text);
    Enable(object, QXWS_GE_ESCAPEMENT, textObject != QXRSE_TEXT_TITLE && textObject != QXRSE_TEXT_LEGEND);
    ShowTextEntry(object, QXWS_GE_EXPRESSION, text);
    ShowTextEntry(object, QXWS_GE_FORMAT, text);
}

void QXWS_RefreshGraphTextSizeEntry(CQXWS_GraphObject* object) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (state.Entries.empty()) return;
    const GraphTextAttributes text = TextAttributes(object, state.CurrentTextObject);
    // With AutoSize on, the stored height is passed over and the size the engine would choose is
    // shown.
    const LONG size = text.AutoSize != 0 ? QXRSE_GraphGetAutoTextSize(object->Graph(), state.CurrentTextObject)
                                         : text.Font.lfHeight;
    // At 96 dpi a height of -16 shows as 12 points, and so does 16, because the sign is dropped.
    SetLong(object, QXWS_GE_TEXTSIZE, PointsOf(size, VerticalResolution(object)));
}

bool QXWS_GraphEntriesShown(CQXWS_GraphObject* object) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (!state.PropertyList || state.Entries.empty() || !state.Entries[QXWS_GE_OVERLAP]) return false;
    CQX_IfacePtr<IQXWS_PropertyEntry> found;
    if (FAILED(state.PropertyList->FindProperty(QX_MakeString(kEntryNames[QXWS_GE_OVERLAP]).Get(), found.Receive())))
        return false;
    // The list may meanwhile have been filled for another object with entries of the same names.
    // Finding the name is therefore not enough: the entry must be the very one held here.
    return found.Get() == state.Entries[QXWS_GE_OVERLAP].Get();
}

void QXWS_ApplyGraphEntry(CQXWS_GraphObject* object, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (severalSelected || entry == nullptr || state.Entries.empty()) return;
    // The entry is identified by its pointer. Entries from QXWS_GE_OWN_COUNT on are not this
    // code's to write, so a change of one of them ends here.
    int index = 0;
    while (index < QXWS_GE_OWN_COUNT && state.Entries[size_t(index)].Get() != entry) ++index;
    if (index == QXWS_GE_OWN_COUNT) return;
    // Choosing an axis or text object changes what the list shows and not the graph, so there is
    // no repaint and no undo step.
    if (index == QXWS_GE_AXIS || index == QXWS_GE_TEXTOBJECT) {
        (index == QXWS_GE_AXIS ? state.CurrentAxis : state.CurrentTextObject) = EntryLong(entry);
        Redraw(object, FALSE);
        (index == QXWS_GE_AXIS ? QXWS_RefreshGraphAxisEntries : QXWS_RefreshGraphTextEntries)(object);
        Redraw(object, TRUE);
        return;
    }
    // The graph is already written when this returns, unless the change was refused; what follows
    // brings the list, the window and the undo manager into line.
    const Change change = IsAxisEntry(index) ? AxisChange(object, index, entry) : TextChange(object, index, entry);
    if (change.refused) {
        QXWS_ReportInvalidGraphEntry(object, index, change.newValue.Get(), change.oldValue.Get(), change.refusal);
        return;
    }
    if (index == QXWS_GE_DATATYPE) {
        Redraw(object, FALSE);
        // The record is read again after the write, so the entries follow the new data type.
        QXWS_RefreshGraphDataTypeEntries(object, AxisRecord(object, state.CurrentAxis));
        QXWS_GraphChanged(object);
        Redraw(object, TRUE);
    } else {
        if (index == QXWS_GE_AUTOSCALE) QXWS_RefreshGraphScaleEntries(object, AxisRecord(object, state.CurrentAxis));
        AfterTextWrite(object, index);
        QXWS_GraphChanged(object);
    }
    // Added last, and for accepted changes only; a refused one has left nothing to undo.
    QXWS_AddGraphPropertyUndo(object, index, change.oldValue.Get(), change.newValue.Get());
}

void QXWS_EditGraphEntry(CQXWS_GraphObject* object, IQXWS_PropertyEntry* entry, BOOL severalSelected, LONG kind,
                         PropertyEditRequest* request) {
    // A null entry is turned away here, so it cannot match an absent entry, which EntryOf also
    // gives as null, in the comparisons below.
    if (severalSelected || entry == nullptr || kind != QXDEV_EDIT_BUTTON || StateOf(object).Entries.empty()) return;
    if (entry == EntryOf(object, QXWS_GE_EXPRESSION)) EditDisplayExpression(object, entry, request);
    else if (entry == EntryOf(object, QXWS_GE_FORMAT)) QXWS_LoadGraphFormatList(object);
}

void QXWS_LoadGraphFormatList(CQXWS_GraphObject* object) {
    QXWS_GraphEntryState& state = StateOf(object);
    QXRSE_GRAPH graph = object->Graph();
    HWND rowsheet = nullptr;
    if (!QXRSE_GraphGetDataRowsheet(graph, &rowsheet)) return;
    const LONG dataType = QXRSE_GetColumnDataType(rowsheet, QXRSE_GraphGetTextColumn(graph, state.CurrentTextObject));
    // The list is reloaded only when the data type differs from the last one. The type is noted
    // before loading, so after a failed load there is no second try until the type changes or the
    // entries are described anew.
    if (dataType != state.FormatListType) {
        state.FormatListType = dataType;
        char* formats = LibraryFormats(object, dataType);
        auto choices = QueryAs<IQXWS_PropertyEntryEdit>(EntryOf(object, QXWS_GE_FORMAT));
        // Without formats the choices already in the list are kept.
        if (formats != nullptr && choices) {
            choices->RemoveAll();
            choices->AddItem(QX_MakeString(formats).Get(), 0);
        }
        // Freed whether or not the entry could take the choices.
        if (formats != nullptr) QXVM_HeapFree(object->Heap(), formats);
    }
    QXRSE_GraphOp1192(graph);
    QXRSE_GraphOp1220(graph);
}

namespace {

void ApplyStoredValue(CQXWS_GraphObject* object, int index, LONG axis, LONG textObject, const std::string& text, bool shown) {
    QXWS_GraphEntryState& state = StateOf(object);
    if (IsAxisEntry(index)) {
        // Written to the axis of the change, even if another one is chosen now; the entries are
        // touched only when that axis is the one they show.
        WriteAxisValue(object, index, axis, text);
        const bool current = shown && axis == state.CurrentAxis;
        if (current) ShowAxisEntry(object, index, AxisRecord(object, axis));
        // Follows the showing of the entry itself, since switching AutoScale changes which entries
        // are enabled and which range ends are blank.
        if (current && index == QXWS_GE_AUTOSCALE) QXWS_RefreshGraphScaleEntries(object, AxisRecord(object, axis));
        if (index == QXWS_GE_DATATYPE && current) QXWS_RefreshGraphDataTypeEntries(object, AxisRecord(object, axis));
    } else {
        WriteTextValue(object, index, textObject, text);
        if (shown && textObject == state.CurrentTextObject) {
            ShowTextEntry(object, index, TextAttributes(object, textObject));
            AfterTextWrite(object, index);
        }
    }
    // Done whether or not the entries are shown, because the graph was written in both cases.
    QXWS_GraphChanged(object);
}

}  // namespace

void QXWS_ApplyStoredGraphValue(CQXWS_GraphObject* object, int index, LONG axis, LONG textObject, IQXVM_String* value) {
    const std::string text = QX_TextOf(value);
    const bool shown = QXWS_GraphEntriesShown(object);
    // The entries take the value with the list's drawing off; turned on again, the list shows it.
    Redraw(object, FALSE);
    ApplyStoredValue(object, index, axis, textObject, text, shown);
    Redraw(object, TRUE);
}


void QXWS_LongToString(LONG value, IQXVM_String** place) {
    if (place == nullptr) return;
    // What place held before is replaced; a null place is ignored.
    QX_Replace(place, QX_MakeString(std::to_string(value)));
}

void QXWS_DoubleToString(double value, IQXVM_String** place) {
    if (place == nullptr) return;
    // Uses the same number format that ShowAxisEntry uses for RoundTo, so stored and shown texts
    // agree.
    QX_Replace(place, QX_MakeString(qxrse::GeneralNumberText(value)));
}

void QXWS_GraphChanged(CQXWS_GraphObject* object) {
    CQXWS_ControlPainter* painter = object->Painter();
    // Undo and redo come through here too, so they also mark the painter as modified.
    if (painter != nullptr) painter->Modified = 1;
    QXWS_UtilReadGraphSettings(painter, object->Definition);
    if (object->Definition != nullptr && object->Definition->Window != nullptr) {
        InvalidateRect(object->Definition->Window, kWholeClientArea, kKeepBackground);
        // Makes the window paint now instead of when its message queue is next empty.
        UpdateWindow(object->Definition->Window);
    }
}

void QXWS_AddGraphPropertyUndo(CQXWS_GraphObject* object, int index, IQXVM_String* oldValue, IQXVM_String* newValue) {
    CQXWS_ControlPainter* painter = object->Painter();
    // Without a painter or an undo manager the change stands, but cannot be undone.
    if (painter == nullptr || !painter->undoManager) return;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(QXWS_MakeUndoUnit<CQXWS_GraphPropertyUndo>(&unit, object, index, oldValue, newValue)) && unit)
        painter->undoManager->Add(unit.Get());
}

void QXWS_ReportInvalidGraphEntry(CQXWS_GraphObject* object, int index, IQXVM_String* newValue,
                                  IQXVM_String* oldValue, UINT messageId) {
    std::string message = QXWS_LoadModuleString(QXWS_IDS_GRAPH_ENTRY_NOT_VALID, 260);
    const size_t place = message.find("%s");
    // The placeholder is replaced as text and not through a format call, so a percent sign in what
    // was typed is shown as it is.
    if (place != std::string::npos) message.replace(place, 2, QX_TextOf(newValue));
    // The second sentence, if there is one, stands below a blank line; 0 adds nothing.
    if (messageId != 0) message += "\n\n" + QXWS_LoadModuleString(messageId, 260);
    MessageBoxA(ControlWindow(object), message.c_str(), QXWS_LoadModuleString(QXWS_IDS_GRAPH_MESSAGE_TITLE, 260).c_str(), MB_ICONEXCLAMATION);
    if (IQXWS_PropertyEntry* entry = EntryOf(object, index)) {
        // Once the message is closed, the entry gets the old value back as text, also where it
        // holds a number, so it again agrees with the unchanged graph.
        entry->SetText(oldValue);
        entry->Refresh();
    }
}

