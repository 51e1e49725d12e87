/*
 * Turns result values into the text that a rowsheet column shows. ColumnDisplays pairs result
 * columns with table columns by position, then lets the column objects add a prepared format and
 * check box values; Shown later works from what was stored there. A format that cannot be
 * prepared, or a value that cannot be read or formatted, leaves the value as it stands.
 */
#include "platform/qxrse/column_display.h"

#include <charconv>
#include <cstring>

#include "platform/qxrse/rowsheet_window.h"
#include "platform/qxvm/display_format.h"

namespace {

// Value types (ValueTypeOf) by the formats that read them.
enum ValueKind : int { kChar = 1, kNumber = 2, kDateTime = 3, kDate = 4, kTime = 5, kDecimal = 10, kULong = 11, kLong = 12, kReal = 13 };

bool IsNumberKind(int kind) { return kind == kNumber || kind == kDecimal || kind == kULong || kind == kLong || kind == kReal; }
bool IsDateKind(int kind) { return kind == kDateTime || kind == kDate || kind == kTime; }

// A date format's bracketed names grow at most to twice their length when prepared.
constexpr size_t kPreparedSlack = 16;
constexpr size_t kFirstOutput = 64, kLargestOutput = 1 << 16;

// The format prepared for the kind; empty when the column has none or the library cannot read it.
std::string Prepared(std::string_view format, int kind) {
    // A kind outside the text, number and date groups gets no format, and the empty result makes
    // Shown pass values through.
    if (format.empty() || !(kind == kChar || IsNumberKind(kind) || IsDateKind(kind))) return {};
    const std::string text(format);
    std::string prepared(2 * text.size() + kPreparedSlack, '\0');
    const int size = int(prepared.size());
    const int done = IsNumberKind(kind) ? QXVM_PrepareNumberFormat(prepared.data(), text.c_str(), size)
                     : IsDateKind(kind) ? QXVM_PrepareDateFormat(prepared.data(), text.c_str(), size)
                                        : QXVM_PrepareStringFormat(prepared.data(), text.c_str(), size);
    // The zero-filled tail stays in the string, so its size is not the format's length; the
    // formatters get c_str(), which ends at the first null.
    return done == 0 ? prepared : std::string();
}

// The text of a whole value read as a number.
bool ReadNumber(const std::string& value, double& number) {
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, number);
    // Leftover characters fail the read: "12" is a number, "12 kg" is not.
    return fault == std::errc() && stop == end;
}

// The check box's "on" value and its text, from the table column's values ("text\ton/text\toff").
void ReadCheckBoxValues(std::string_view values, std::string& text, std::string& on) {
    // Only the part before the first "/" counts: "Yes\t1/No\t0" gives the text "Yes" and the on
    // value "1".
    const std::string_view first = values.substr(0, values.find('/'));
    const size_t tab = first.find('\t');
    text = std::string(first.substr(0, tab));
    on = tab != std::string_view::npos ? std::string(first.substr(tab + 1)) : std::string();
}

}  // namespace

namespace qxrse {

std::string ColumnDisplay::Shown(const std::string& value) const {
    if (prepared_.empty() || value.empty()) return value;
    double number = 0;
    QXVM_DateTime when{};
    const int parseKind = kind_ == kDate ? QXVM_PARSE_DATE : kind_ == kTime ? QXVM_PARSE_TIME : QXVM_PARSE_DATETIME;
    // Text kinds need no reading; for numbers and dates an unreadable value is returned before a
    // formatter sees it.
    if (IsNumberKind(kind_) ? !ReadNumber(value, number) : IsDateKind(kind_) && QXVM_ParseDateTime(&when, value.c_str(), parseKind) != 0)
        return value;
    // A negative length is answered by trying again with twice the room, from 64 up to 65536
    // bytes, before the value is shown unformatted.
    for (size_t size = kFirstOutput; size <= kLargestOutput; size *= 2) {
        std::string out(size, '\0');
        const int length = IsNumberKind(kind_) ? QXVM_FormatNumber(out.data(), int(size), prepared_.c_str(), number, 0)
                           : IsDateKind(kind_) ? QXVM_FormatDateTime(out.data(), int(size), prepared_.c_str(), &when, 0)
                                               : QXVM_FormatString(out.data(), int(size), prepared_.c_str(), value.c_str(), 0);
        if (length >= 0) return out.substr(0, size_t(length));
    }
    return value;
}

std::vector<ColumnDisplay> ColumnDisplays(RowsheetObject& object, const std::vector<std::string>& resultColumns) {
    std::vector<ColumnDisplay> displays(resultColumns.size());
    for (size_t i = 0; i < displays.size(); ++i) displays[i].name = resultColumns[i];
    // Places correspond only when the widths agree. Returning here leaves kind 0 and no format, so
    // Shown changes nothing.
    if (object.columns.size() != resultColumns.size()) return displays;
    for (size_t i = 0; i < displays.size(); ++i) {
        const Attributes& column = object.columns[i];
        if (column.Has("name")) displays[i].name = std::string(column.TextOf("name"));
        displays[i].kind_ = int(ValueTypeOf(std::string(column.TextOf("type"))));
    }
    // Each column object gives its table column's display its format and edit style.
    for (const std::unique_ptr<FormItem>& item : object.Objects()) {
        const Attributes* column = item->kind == ObjectKindOf("column") ? object.ColumnOf(*item) : nullptr;
        if (column == nullptr) continue;
        // The subtraction gives the column's index, which relies on ColumnOf answering an element
        // of object.columns itself.
        ColumnDisplay& display = displays[size_t(column - object.columns.data())];
        // Needs kind_, set in the loop above. When several column objects show the same table
        // column, the last one's format stays.
        display.prepared_ = Prepared(item->attributes.TextOf("format"), display.kind_);
        display.checkBox = SameName(item->attributes.TextOf("edit.style"), "checkbox");
        if (display.checkBox) ReadCheckBoxValues(column->TextOf("values"), display.checkBoxText, display.onValue_);
    }
    return displays;
}

}  // namespace qxrse
