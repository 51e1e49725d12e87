/*
 * A reader walks one rowsheet object and copies its attributes into records of text pointers.
 * Opening takes a reference and makes the walk's state; that state keeps the column, band and
 * object places and owns the copied texts until closing frees it all. Tables pair attribute names
 * with record fields, and one template fills a record from such a table, so most getters only
 * choose a table and a kind. Objects are read within the current band, so a band must be read
 * before its objects.
 */
#include "platform/qxrse/rowsheet_reader.h"

#include <charconv>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_window.h"

namespace qxrse {

// One walk: the object (a reference held), the texts handed out and the places reached.
struct ReaderState {
    RowsheetObject* object = nullptr;
    // A deque keeps its elements where they are when more are added at the end, so pointers
    // already handed out stay good. In a vector, growth could move short strings and leave those
    // pointers dangling.
    std::deque<std::string> texts;
    // Index of the next column to read; it equals the number of columns once the walk is done.
    size_t column = 0;
    // Place of the band last read, -1 before the first.
    int band = -1;
    // Index of the next object to look at in the whole z-order list, not a count within the band.
    size_t objectAt = 0;

    // Copies the attribute's text into the state and returns a pointer to the copy, or null when
    // the attribute is absent. A list value has its items written out after its text. Each call
    // that finds a value adds another copy, so reading the same record again uses more memory
    // until the reader closes.
    const char* Keep(const Attributes& attributes, std::string_view name) {
        const std::optional<Value> value = attributes.Find(name);
        if (!value) return nullptr;
        std::string text = value->text;
        if (value->kind == Value::Kind::List) WriteItems(value->items, text);
        return texts.emplace_back(std::move(text)).c_str();
    }
};

}  // namespace qxrse

namespace {

using qxrse::Attributes;
using qxrse::FormItem;
using qxrse::ReaderState;

// One row of a table: the attribute's name and the record member that receives its text. Only
// const char* members fit; fields of other types are set by separate code.
template <typename Record>
struct Field {
    std::string_view attribute;
    const char* Record::*field;
};

// Writes every field the table names, with null for an attribute the object lacks. Members outside
// the table are left as they were.
template <typename Record, size_t N>
void Fill(ReaderState& state, const Attributes& attributes, const Field<Record> (&fields)[N], Record& record) {
    for (const Field<Record>& row : fields) record.*row.field = state.Keep(attributes, row.attribute);
}

// Shared by all records that have a Font member; FillObject applies it after the record's own
// table.
constexpr Field<QXRSE_FontRecord> kFontFields[] = {
    {"font.height", &QXRSE_FontRecord::Height},       {"font.width", &QXRSE_FontRecord::Width},
    {"font.weight", &QXRSE_FontRecord::Weight},       {"font.italic", &QXRSE_FontRecord::Italic},
    {"font.underline", &QXRSE_FontRecord::Underline}, {"font.strikethrough", &QXRSE_FontRecord::Strikethrough},
    {"font.charset", &QXRSE_FontRecord::CharSet},     {"font.pitch", &QXRSE_FontRecord::Pitch},
    {"font.family", &QXRSE_FontRecord::Family},       {"font.face", &QXRSE_FontRecord::Face},
};

constexpr Field<QXRSE_TextRecord> kTextFields[] = {
    {"band", &QXRSE_TextRecord::Band},
    {"name", &QXRSE_TextRecord::Name},
    {"background.mode", &QXRSE_TextRecord::BackgroundMode},
    {"background.color", &QXRSE_TextRecord::BackgroundColor},
    {"color", &QXRSE_TextRecord::Color},
    {"alignment", &QXRSE_TextRecord::Alignment},
    {"x", &QXRSE_TextRecord::X},
    {"y", &QXRSE_TextRecord::Y},
    {"width", &QXRSE_TextRecord::Width},
    {"height", &QXRSE_TextRecord::Height},
    {"text", &QXRSE_TextRecord::Text},
    {"border", &QXRSE_TextRecord::Border},
};

constexpr Field<QXRSE_ComputeRecord> kComputeFields[] = {
    {"band", &QXRSE_ComputeRecord::Band},
    {"name", &QXRSE_ComputeRecord::Name},
    {"background.mode", &QXRSE_ComputeRecord::BackgroundMode},
    {"background.color", &QXRSE_ComputeRecord::BackgroundColor},
    {"color", &QXRSE_ComputeRecord::Color},
    {"x", &QXRSE_ComputeRecord::X},
    {"y", &QXRSE_ComputeRecord::Y},
    {"width", &QXRSE_ComputeRecord::Width},
    {"height", &QXRSE_ComputeRecord::Height},
    {"format", &QXRSE_ComputeRecord::Format},
    {"expression", &QXRSE_ComputeRecord::Expression},
    {"alignment", &QXRSE_ComputeRecord::Alignment},
    {"border", &QXRSE_ComputeRecord::Border},
};

// EditStyleCode and TabSequence are numbers, so they have no row here; QXRSE_GetColumnAttrs
// derives them after the fill.
constexpr Field<QXRSE_ColumnObjectRecord> kColumnObjectFields[] = {
    {"band", &QXRSE_ColumnObjectRecord::Band},
    {"name", &QXRSE_ColumnObjectRecord::Name},
    {"id", &QXRSE_ColumnObjectRecord::Id},
    {"background.mode", &QXRSE_ColumnObjectRecord::BackgroundMode},
    {"background.color", &QXRSE_ColumnObjectRecord::BackgroundColor},
    {"color", &QXRSE_ColumnObjectRecord::Color},
    {"width", &QXRSE_ColumnObjectRecord::Width},
    {"height", &QXRSE_ColumnObjectRecord::Height},
    {"x", &QXRSE_ColumnObjectRecord::X},
    {"y", &QXRSE_ColumnObjectRecord::Y},
    {"alignment", &QXRSE_ColumnObjectRecord::Alignment},
    {"border", &QXRSE_ColumnObjectRecord::Border},
    {"format", &QXRSE_ColumnObjectRecord::Format},
    {"edit.style", &QXRSE_ColumnObjectRecord::EditStyle},
};

constexpr Field<QXRSE_LineRecord> kLineFields[] = {
    {"band", &QXRSE_LineRecord::Band},
    {"name", &QXRSE_LineRecord::Name},
    {"pen.style", &QXRSE_LineRecord::PenStyle},
    {"pen.width", &QXRSE_LineRecord::PenWidth},
    {"pen.color", &QXRSE_LineRecord::PenColor},
    {"background.mode", &QXRSE_LineRecord::BackgroundMode},
    {"background.color", &QXRSE_LineRecord::BackgroundColor},
    {"x1", &QXRSE_LineRecord::X1},
    {"y1", &QXRSE_LineRecord::Y1},
    {"x2", &QXRSE_LineRecord::X2},
    {"y2", &QXRSE_LineRecord::Y2},
};

constexpr Field<QXRSE_ShapeRecord> kShapeFields[] = {
    {"band", &QXRSE_ShapeRecord::Band},
    {"name", &QXRSE_ShapeRecord::Name},
    {"pen.style", &QXRSE_ShapeRecord::PenStyle},
    {"pen.width", &QXRSE_ShapeRecord::PenWidth},
    {"pen.color", &QXRSE_ShapeRecord::PenColor},
    {"brush.color", &QXRSE_ShapeRecord::BrushColor},
    {"brush.hatch", &QXRSE_ShapeRecord::BrushHatch},
    {"background.mode", &QXRSE_ShapeRecord::BackgroundMode},
    {"background.color", &QXRSE_ShapeRecord::BackgroundColor},
    {"x", &QXRSE_ShapeRecord::X},
    {"y", &QXRSE_ShapeRecord::Y},
    {"width", &QXRSE_ShapeRecord::Width},
    {"height", &QXRSE_ShapeRecord::Height},
};

constexpr Field<QXRSE_BitmapRecord> kBitmapFields[] = {
    {"band", &QXRSE_BitmapRecord::Band},     {"name", &QXRSE_BitmapRecord::Name},
    {"filename", &QXRSE_BitmapRecord::FileName}, {"x", &QXRSE_BitmapRecord::X},
    {"y", &QXRSE_BitmapRecord::Y},           {"width", &QXRSE_BitmapRecord::Width},
    {"height", &QXRSE_BitmapRecord::Height}, {"invert", &QXRSE_BitmapRecord::Invert},
    {"border", &QXRSE_BitmapRecord::Border},
};

// The type attribute has no row because no field holds its text: ReadColumn splits it into
// ValueType and Length.
constexpr Field<QXRSE_ColumnRecord> kTableColumnFields[] = {
    {"name", &QXRSE_ColumnRecord::Name},         {"dbname", &QXRSE_ColumnRecord::DbName},
    {"key", &QXRSE_ColumnRecord::Key},           {"update", &QXRSE_ColumnRecord::Update},
    {"values", &QXRSE_ColumnRecord::Values},     {"validation", &QXRSE_ColumnRecord::Validation},
    {"validationmsg", &QXRSE_ColumnRecord::ValidationMsg}, {"initial", &QXRSE_ColumnRecord::Initial},
};

constexpr Field<QXRSE_BandRecord> kBandFields[] = {{"height", &QXRSE_BandRecord::Height}, {"color", &QXRSE_BandRecord::Color}};

// Pairs the word of an edit style with the code reported for it.
struct EditStyle {
    std::string_view word;
    WORD code;
};
// A column that names no edit style edits its values in an edit box.
constexpr WORD kPlainEditStyle = 1;
constexpr EditStyle kEditStyles[] = {{"edit", 1}, {"ddlb", 2}, {"checkbox", 4}, {"radiobuttons", 8}, {"ddrs", 16}, {"editmask", 32}};

// Reads the decimal number at the start of the text and ignores what follows, so "30)" gives 30.
// The fallback comes back for null, for text that does not start with a number and for one too
// large for a long, because from_chars then leaves its target unchanged. Leading spaces and a plus
// sign are not accepted.
long NumberIn(const char* text, long fallback = 0) {
    long number = fallback;
    if (text != nullptr) std::from_chars(text, text + std::char_traits<char>::length(text), number);
    return number;
}

// Null for a missing reader and for one that is closed or failed to open, so one test in the
// callers covers these cases.
ReaderState* StateOf(QXRSE_Reader* reader) { return reader != nullptr ? reader->state : nullptr; }

// The handle is the address of a FormItem that the rowsheet object owns. It is good only while
// that item stays in the object; the reader's reference does not keep a destroyed item alive.
const FormItem* ItemOf(QXRSE_READER_OBJECT object) { return static_cast<const FormItem*>(object); }

// The object's record when it is of the kind; the fields named by the table, then the font.
template <typename Record, size_t N>
BOOL FillObject(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, std::string_view kind, const Field<Record> (&fields)[N],
                Record* record) {
    ReaderState* state = StateOf(reader);
    const FormItem* item = ItemOf(object);
    // All checks come before the record is cleared, so a FALSE answer leaves the caller's record
    // untouched.
    if (state == nullptr || item == nullptr || record == nullptr || item->kind != qxrse::ObjectKindOf(kind)) return FALSE;
    *record = Record{};
    Fill(*state, item->attributes, fields, *record);
    // Decided at compile time: records without a Font member, such as lines and bitmaps, skip this
    // step.
    if constexpr (requires { record->Font; }) Fill(*state, item->attributes, kFontFields, record->Font);
    return TRUE;
}

// Reads the column at the current place and moves on. Past the last column it returns FALSE
// without moving, so further calls keep returning FALSE.
BOOL ReadColumn(QXRSE_Reader* reader, QXRSE_ColumnRecord* record) {
    ReaderState* state = StateOf(reader);
    if (state == nullptr || record == nullptr || state->column >= state->object->columns.size()) return FALSE;
    const Attributes& column = state->object->columns[state->column++];
    *record = QXRSE_ColumnRecord{};
    Fill(*state, column, kTableColumnFields, *record);
    const char* type = state->Keep(column, "type");
    // A column without a type is passed on as empty text, since a std::string must not be built
    // from null.
    const std::string typeText = type != nullptr ? type : "";
    record->ValueType = SHORT(qxrse::ValueTypeOf(typeText));
    // For "char(30)" the bracket is at 4, so reading starts at "30)" and Length becomes 30. A type
    // without a bracket gets 0.
    const size_t open = typeText.find('(');
    record->Length = open != std::string::npos ? DWORD(NumberIn(typeText.c_str() + open + 1)) : 0;
    record->IsKey = record->Key != nullptr && qxrse::SameName(record->Key, "yes");
    return TRUE;
}

// Moves to the next band and reads it. After the footer (place 3) it returns FALSE and stays
// there, so object reads still refer to the footer.
BOOL ReadBand(QXRSE_Reader* reader, QXRSE_BandRecord* record) {
    ReaderState* state = StateOf(reader);
    if (state == nullptr || record == nullptr || state->band + 1 >= int(qxrse::kBandNames.size())) return FALSE;
    ++state->band;
    // Each band scans the object list from its start, because the objects of all bands share that
    // one list.
    state->objectAt = 0;
    *record = QXRSE_BandRecord{};
    Fill(*state, state->object->bands[size_t(state->band)], kBandFields, *record);
    // The names are string literals, so data() is zero-terminated here, and this pointer outlives
    // the reader, unlike the copied texts.
    record->Name = qxrse::kBandNames[size_t(state->band)].data();
    record->Code = SHORT(state->band + 1);
    return TRUE;
}

// Scans on from the last place and skips objects of other bands. With objects in header, detail,
// header and the header as current band, it returns the first, then the third, then null. Before
// any band is read it returns null.
QXRSE_READER_OBJECT ReadObject(QXRSE_Reader* reader) {
    ReaderState* state = StateOf(reader);
    if (state == nullptr || state->band < 0) return nullptr;
    const auto& objects = state->object->Objects();
    while (state->objectAt < objects.size()) {
        const FormItem* item = objects[state->objectAt++].get();
        if (item->Band() == state->band) return item;
    }
    return nullptr;
}

}  // namespace

BOOL QXRSE_OpenReader(QXRSE_OBJECT object, QXRSE_Reader* reader) {
    if (reader == nullptr) return FALSE;
    // Cleared before the object is checked, so a failed open leaves a reader that the other calls,
    // closing included, accept. The old value is never looked at: the record may start
    // uninitialised, but an open reader must be closed before it is opened again.
    reader->state = nullptr;
    if (object == nullptr) return FALSE;
    reader->state = new ReaderState;
    reader->state->object = object;
    object->AddRef();
    return TRUE;
}

// Ends the life of every text pointer copied into records. The state is set to null last, so
// closing the same reader twice does nothing the second time.
void QXRSE_CloseReader(QXRSE_Reader* reader) {
    ReaderState* state = StateOf(reader);
    if (state == nullptr) return;
    state->object->Release();
    delete state;
    reader->state = nullptr;
}

BOOL QXRSE_GetRowsheetAttrs(QXRSE_Reader* reader, QXRSE_RowsheetRecord* record) {
    ReaderState* state = StateOf(reader);
    if (state == nullptr || record == nullptr) return FALSE;
    // The initialiser below follows the declaration order of QXRSE_RowsheetRecord, so reordering
    // its fields would silently mix up the texts. Color is given as a number, 0xFFFFFF when it is
    // missing or does not start with a decimal number.
    const Attributes& settings = state->object->settings;
    *record = {state->Keep(settings, "units"),        DWORD(NumberIn(state->Keep(settings, "color"), 0xFFFFFF)),
               state->Keep(settings, "grid.lines"),   state->Keep(settings, "pointer"),
               state->Keep(settings, "show.definition"), state->Keep(settings, "help.file")};
    return TRUE;
}

// Rewinds to column 0 before reading, so a walk can be restarted at any time. On a fresh reader
// QXRSE_NextColumn begins at the same place.
BOOL QXRSE_FirstColumn(QXRSE_Reader* reader, QXRSE_ColumnRecord* record) {
    if (ReaderState* state = StateOf(reader)) state->column = 0;
    return ReadColumn(reader, record);
}
BOOL QXRSE_NextColumn(QXRSE_Reader* reader, QXRSE_ColumnRecord* record) { return ReadColumn(reader, record); }

// Going back to -1 makes ReadBand step to place 0, the header, and restart the object scan.
BOOL QXRSE_FirstBand(QXRSE_Reader* reader, QXRSE_BandRecord* record) {
    if (ReaderState* state = StateOf(reader)) state->band = -1;
    return ReadBand(reader, record);
}
BOOL QXRSE_NextBand(QXRSE_Reader* reader, QXRSE_BandRecord* record) { return ReadBand(reader, record); }

// Restarts the scan within the current band without changing the band. Straight after a band is
// read, QXRSE_NextObject gives the same object, as ReadBand has already reset the place.
QXRSE_READER_OBJECT QXRSE_FirstObject(QXRSE_Reader* reader) {
    if (ReaderState* state = StateOf(reader)) state->objectAt = 0;
    return ReadObject(reader);
}
QXRSE_READER_OBJECT QXRSE_NextObject(QXRSE_Reader* reader) { return ReadObject(reader); }

// Needs no reader: the kind is stored in the item itself.
SHORT QXRSE_GetObjectKind(QXRSE_Reader*, QXRSE_READER_OBJECT object) { return object != nullptr ? SHORT(ItemOf(object)->kind) : SHORT(-1); }

BOOL QXRSE_GetBitmapAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_BitmapRecord* record) {
    return FillObject(reader, object, "bitmap", kBitmapFields, record);
}
BOOL QXRSE_GetColumnAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ColumnObjectRecord* record) {
    if (!FillObject(reader, object, "column", kColumnObjectFields, record)) return FALSE;
    // Three outcomes: no style named gives 1, a known word gives its code ("ddlb" gives 2), and an
    // unknown word keeps the 0 that FillObject set when it cleared the record.
    if (record->EditStyle == nullptr) record->EditStyleCode = kPlainEditStyle;
    for (const EditStyle& style : kEditStyles)
        if (record->EditStyle != nullptr && qxrse::SameName(style.word, record->EditStyle)) record->EditStyleCode = style.code;
    // StateOf cannot be null here, since FillObject has succeeded. A missing or unreadable
    // tabsequence gives 0.
    record->TabSequence = SHORT(NumberIn(StateOf(reader)->Keep(ItemOf(object)->attributes, "tabsequence")));
    return TRUE;
}
BOOL QXRSE_GetComputeAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ComputeRecord* record) {
    return FillObject(reader, object, "compute", kComputeFields, record);
}
// Ellipses, rectangles and round rectangles share one table and record type; only the kind word
// tells them apart, so a rectangle handed to this call gives FALSE.
BOOL QXRSE_GetEllipseAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ShapeRecord* record) {
    return FillObject(reader, object, "ellipse", kShapeFields, record);
}
BOOL QXRSE_GetLineAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_LineRecord* record) {
    return FillObject(reader, object, "line", kLineFields, record);
}
BOOL QXRSE_GetRectangleAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ShapeRecord* record) {
    return FillObject(reader, object, "rectangle", kShapeFields, record);
}
BOOL QXRSE_GetRoundRectAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ShapeRecord* record) {
    return FillObject(reader, object, "roundrectangle", kShapeFields, record);
}
BOOL QXRSE_GetTextAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_TextRecord* record) {
    return FillObject(reader, object, "text", kTextFields, record);
}
