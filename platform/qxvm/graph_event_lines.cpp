/*
 * Fills a graph record from text lines of the form target=value. Each line is trimmed and split at
 * its first "=", its target is matched against the sub-object prefixes, and the name left after
 * the prefix picks the field that the decoded value goes into. Lines and names that match nothing
 * are passed over, so the record must hold its defaults before the reading starts. Texts are
 * duplicated into the caller's heap.
 */
#include "platform/qxvm/graph_event_lines.h"

#include "platform/qxvm/catalog/enumerations.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The sizes are compared first because this form of std::equal reads as many characters of b as a
// has.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The sub-objects by prefix, longest first so that "Category.DispAttr." is not taken for "Category.".
struct Prefix {
    std::string_view text;
    LONG textObject;  // 0: an axis's own attributes
    // Read when textObject is 0; the rows with a text object hold -1 here.
    LONG axis;
};
constexpr Prefix kPrefixes[] = {
    {"Series.LabelDispAttr.", QXRSE_TEXT_SERIES_LABEL, -1},   {"Category.LabelDispAttr.", QXRSE_TEXT_CATEGORY_LABEL, -1},
    {"Values.LabelDispAttr.", QXRSE_TEXT_VALUES_LABEL, -1},   {"Series.DispAttr.", QXRSE_TEXT_SERIES, -1},
    {"Category.DispAttr.", QXRSE_TEXT_CATEGORY, -1},          {"Values.DispAttr.", QXRSE_TEXT_VALUES, -1},
    {"TitleDispAttr.", QXRSE_TEXT_TITLE, -1},                 {"LegendDispAttr.", QXRSE_TEXT_LEGEND, -1},
    {"PieDispAttr.", QXRSE_TEXT_PIE, -1},                     {"Series.", 0, QXRSE_AXIS_SERIES},
    {"Category.", 0, QXRSE_AXIS_CATEGORY},                    {"Values.", 0, QXRSE_AXIS_VALUES},
};

// A value as the writer spells it: a quoted text (tilde escapes undone), a word ending "!", a
// number, true or false.
struct LineValue {
    std::string text;
    // Reading stops at the first character that is not part of the number, and a text without a
    // number gives 0.
    LONG Number() const { return LONG(std::strtol(text.c_str(), nullptr, 10)); }
    double Double() const { return std::strtod(text.c_str(), nullptr); }
    BOOL Flag() const { return SameText(text, "true"); }
    // The answer is the word's position in the list, which callers store as the field's value:
    // "dot" in kLineStyles gives 2. A word not in the list gives -1.
    LONG WordIn(std::initializer_list<std::string_view> words) const {
        LONG index = 0;
        for (std::string_view word : words) {
            if (SameText(word, text)) return index;
            ++index;
        }
        return -1;
    }
};

LineValue ValueOf(std::string_view written) {
    LineValue value;
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"') {
        written = written.substr(1, written.size() - 2);
        for (size_t i = 0; i < written.size(); ++i) {
            char c = written[i];
            // The character after a tilde is consumed with it, so "~~" gives one tilde and "~"" a
            // quote, while "~n" gives a line feed. A tilde at the very end stands for itself.
            if (c == '~' && i + 1 < written.size()) {
                c = written[++i];
                c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
            }
            value.text += c;
        }
        // Quoted text leaves here, so a "!" at its end is kept as part of the text; the mark is
        // dropped below from unquoted words, where "Center!" becomes "Center".
        return value;
    }
    if (!written.empty() && written.back() == '!') written.remove_suffix(1);
    value.text = written;
    return value;
}

// Without a heap the answer is null, and the field it is assigned to then loses the pointer it
// held.
char* HeapText(QXVM_HEAP heap, const std::string& text) { return heap != nullptr ? QXVM_HeapStrDup(heap, text.c_str(), 0) : nullptr; }

// "DateTime(yyyy-mm-dd,hh:mm:ss.ffffff)".
bool DateTimeOf(const std::string& text, QXVM_DateTime& value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    long micro = 0;
    // Six fields are enough, so a time without a fraction is read with 0 microseconds. With fewer,
    // value is left as it was, which is why the callers can ignore the answer.
    if (std::sscanf(text.c_str(), "DateTime(%d-%d-%d,%d:%d:%d.%ld)", &year, &month, &day, &hour, &minute, &second, &micro) < 6)
        return false;
    // The record counts years from 1900 and months from 0: 2024-03-05 is stored as year 124, month
    // 2, day 5.
    value = {LONG(micro), WORD(year - 1900), BYTE(month - 1), BYTE(day), BYTE(hour), BYTE(minute), BYTE(second), 0};
    return true;
}

// The position of a word in these lists is the value stored in the record, so reordering them or
// inserting a word in the middle changes what existing texts mean.
const std::initializer_list<std::string_view> kLineStyles = {"continuous", "dash", "dot", "dashdot", "dashdotdot", "transparent"};
const std::initializer_list<std::string_view> kTics = {"NoTic", "Inside", "Outside", "Straddle"};

// The value of the word in the system enumeration of that name; -1 for a word it lacks.
LONG EnumerationValue(std::string_view enumeration, const LineValue& v) {
    for (const qxvm::catalog::EnumDef& known : qxvm::catalog::Enumerations())
        if (SameText(known.name, enumeration))
            for (const qxvm::catalog::EnumValueDef& value : known.values)
                if (SameText(value.name, v.text)) return value.value;
    return -1;
}

// The character set, the pitch (low 2 bits of the pitch-and-family byte) and the family (its
// high 4 bits) of the font.
void TakeFontKind(LOGFONTA& font, std::string_view name, const LineValue& v) {
    // The enumeration look-up answers -1 for an unknown word, and the font then keeps the value it
    // had.
    if (SameText(name, "FontCharSet")) {
        if (const LONG value = EnumerationValue("fontcharset", v); value >= 0) font.lfCharSet = BYTE(value);
    } else if (SameText(name, "FontPitch")) {
        // The mask keeps the upper six bits, so the family survives: a byte of 0x22 with pitch 1
        // becomes 0x21.
        if (const LONG value = EnumerationValue("fontpitch", v); value >= 0)
            font.lfPitchAndFamily = BYTE((font.lfPitchAndFamily & 0xFC) | (value & 3));
    } else if (SameText(name, "FontFamily")) {
        // The value moves into the high four bits and the low four stay: a byte of 0x02 with
        // family 1 becomes 0x12. Pitch and family lines can therefore come in either order.
        if (const LONG value = EnumerationValue("fontfamily", v); value >= 0)
            font.lfPitchAndFamily = BYTE((font.lfPitchAndFamily & 0x0F) | ((value & 0x0F) << 4));
    }
}

// The name is tried against each attribute in turn without an early return; the names differ, so
// at most one field is set.
void TakeTextAttribute(GraphTextAttributes& a, std::string_view name, const LineValue& v, QXVM_HEAP heap) {
    TakeFontKind(a.Font, name, v);
    struct Number {
        std::string_view name;
        LONG* field;
    };
    // The number is stored as written, sign included, so a negative TextSize reaches lfHeight
    // negative.
    const Number numbers[] = {{"TextSize", &a.Font.lfHeight}, {"Weight", &a.Font.lfWeight}, {"Escapement", &a.Font.lfEscapement}};
    for (const Number& row : numbers)
        if (SameText(row.name, name)) *row.field = v.Number();
    // A face name longer than the field is cut to fit and still gets its terminator.
    if (SameText(name, "FaceName")) std::snprintf(a.Font.lfFaceName, sizeof a.Font.lfFaceName, "%s", v.text.c_str());
    if (SameText(name, "Italic")) a.Font.lfItalic = BYTE(v.Flag());
    if (SameText(name, "Underline")) a.Font.lfUnderline = BYTE(v.Flag());
    if (SameText(name, "AutoSize")) a.AutoSize = v.Flag();
    // Colours are read as unsigned, to match COLORREF.
    if (SameText(name, "TextColor")) a.TextColor = COLORREF(std::strtoul(v.text.c_str(), nullptr, 10));
    if (SameText(name, "BackColor")) a.BackColor = COLORREF(std::strtoul(v.text.c_str(), nullptr, 10));
    // An unknown word becomes 0, the same as "Left"; the axis words below leave their field alone
    // in that case.
    if (SameText(name, "Alignment")) a.Alignment = std::max(LONG(0), v.WordIn({"Left", "Center", "Right"}));
    if (SameText(name, "Format")) a.Format = HeapText(heap, v.text);
    if (SameText(name, "DisplayExpression")) a.DisplayExpression = HeapText(heap, v.text);
}

void TakeAxisAttribute(GraphAxisRecord& a, std::string_view name, const LineValue& v, QXVM_HEAP heap) {
    struct Word {
        std::string_view name;
        LONG* field;
        std::initializer_list<std::string_view> words;
    };
    // Each row ties an attribute name to its field and to the words it accepts. A new word
    // attribute needs one row here, with its words in the order of their stored values.
    const Word words[] = {
        {"Frame", &a.Frame, kLineStyles},           {"PrimaryLine", &a.PrimaryLine, kLineStyles},
        {"SecondaryLine", &a.SecondaryLine, kLineStyles}, {"MajorGridLine", &a.MajorGridLine, kLineStyles},
        {"MinorGridLine", &a.MinorGridLine, kLineStyles}, {"DropLines", &a.DropLines, kLineStyles},
        {"OriginLine", &a.OriginLine, kLineStyles}, {"MajorTic", &a.MajorTic, kTics},
        {"MinorTic", &a.MinorTic, kTics},           {"ScaleType", &a.ScaleType, {"Linear", "Log10", "LogE"}},
        {"ScaleValue", &a.ScaleValue, {"Actual", "Cumulative", "Percentage", "CumulativePercent"}},
        {"DataType", &a.DataType, {"adtDefault", "adtText", "adtDouble", "adtDateTime", "adtDate", "adtTime"}},
    };
    // The word is looked up before the field is written, so one that is not in the row's list does
    // not store -1.
    for (const Word& row : words)
        if (SameText(row.name, name) && v.WordIn(row.words) >= 0) *row.field = v.WordIn(row.words);
    struct Real {
        std::string_view name;
        double* field;
    };
    const Real reals[] = {{"MinimumValue", &a.MinimumValue}, {"MaximumValue", &a.MaximumValue}, {"RoundTo", &a.RoundTo}};
    for (const Real& row : reals)
        if (SameText(row.name, name)) *row.field = v.Double();
    if (SameText(name, "MajorDivisions")) a.MajorDivisions = SHORT(v.Number());
    if (SameText(name, "MinorDivisions")) a.MinorDivisions = SHORT(v.Number());
    if (SameText(name, "AutoScale")) a.AutoScale = v.Flag();
    if (SameText(name, "ShadeBackEdge")) a.ShadeBackEdge = v.Flag();
    if (SameText(name, "Label")) a.Label = HeapText(heap, v.text);
    // A text that does not read as a date and time leaves the field unchanged.
    if (SameText(name, "MinValDateTime")) DateTimeOf(v.text, a.MinValDateTime);
    if (SameText(name, "MaxValDateTime")) DateTimeOf(v.text, a.MaxValDateTime);
}

void TakeLine(std::string_view line, QXVM_HEAP heap, GraphRecord& record) {
    // Splitting at the first "=" leaves later ones in the value, as in Series.Label="a=b".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view target = line.substr(0, equals);
    for (const Prefix& prefix : kPrefixes) {
        // A target that is nothing but the prefix is passed over as well, so the name taken below
        // has at least one character.
        if (target.size() <= prefix.text.size() || !SameText(target.substr(0, prefix.text.size()), prefix.text)) continue;
        const std::string_view name = target.substr(prefix.text.size());
        const LineValue value = ValueOf(line.substr(equals + 1));
        // The pointer answered for the sub-object is used without a test, so the ids in kPrefixes
        // must be ones that the record's accessors know.
        if (prefix.textObject != 0) TakeTextAttribute(*GraphTextAttributesOf(record, prefix.textObject), name, value, heap);
        else TakeAxisAttribute(*GraphAxisOf(record, prefix.axis), name, value, heap);
        // The first matching prefix settles the line. Going on would offer
        // "Series.DispAttr.Italic" to the "Series." axis too, under the name "DispAttr.Italic".
        return;
    }
}

}  // namespace

namespace qxvm {

void ReadGraphEventLines(std::string_view createEvent, QXVM_HEAP heap, GraphRecord& record) {
    while (!createEvent.empty()) {
        const size_t end = createEvent.find('\n');
        std::string_view line = createEvent.substr(0, end);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        TakeLine(line, heap, record);
        // The last line may lack a line feed. Leaving here matters, because npos + 1 wraps to 0,
        // nothing would be removed and the loop would read the same line for ever.
        if (end == std::string_view::npos) break;
        createEvent.remove_prefix(end + 1);
    }
}

}  // namespace qxvm
