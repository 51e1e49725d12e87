/*
 * Turns values into display text in two steps: a Prepare function checks a format and stores it
 * behind a kind byte, and the matching Format function accepts only a block of its own kind.
 * Because the check is done once, formatting relies on it, for example for paired quotes. Results
 * go out through Deliver or Refuse, so the caller gets either the whole text and its length or -1.
 */
#include "platform/qxvm/display_format.h"

#include "platform/qxvm/date_format.h"
#include "platform/qxvm/number_format.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

// A prepared format is one kind byte followed by the format text (a date format with its
// bracketed names replaced).
namespace {

constexpr char kNumberKind = 'N';
constexpr char kDateKind = 'D';
constexpr char kTextKind = 'S';
constexpr std::string_view kGeneral = "[GENERAL]";

// Compares without regard to case, as kGeneral is in capitals.
bool IsGeneral(std::string_view format) {
    if (format.size() != kGeneral.size()) return false;
    for (size_t i = 0; i < format.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(format[i])) != kGeneral[i]) return false;
    return true;
}

// The block needs two bytes beyond the format, for the kind and the closing zero: "0.00" takes 6.
// When it does not fit, nothing is written.
int Prepare(char kind, char* prepared, std::string_view format, int size) {
    if (prepared == nullptr || size < 0 || format.size() + 2 > static_cast<size_t>(size)) return -1;
    prepared[0] = kind;
    std::memcpy(prepared + 1, format.data(), format.size());
    prepared[format.size() + 1] = '\0';
    return 0;
}

// Leaves an empty text where there is room for one, so a caller that ignores the -1 does not show
// old buffer contents.
int Refuse(char* out, int size) {
    if (out != nullptr && size > 0) out[0] = '\0';
    return -1;
}

// A text that does not fit is refused whole and not cut: "12.50" needs a size of 6 and answers 5.
int Deliver(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0) return -1;
    if (text.size() + 1 > static_cast<size_t>(size)) return Refuse(out, size);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

// The format of a prepared block of the kind, or none.
const char* PreparedText(const char* prepared, char kind) {
    return prepared != nullptr && prepared[0] == kind ? prepared + 1 : nullptr;
}

// Each "@" takes the next character of the text (both bytes of a double-byte one); quoted text
// and every other character stand as they are.
std::string TextInFormat(std::string_view format, std::string_view text) {
    std::string shown;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '"') {
            // The closing quote must exist, which QXVM_PrepareStringFormat ensures by its count;
            // without it i would wrap to 0 and the loop would start over.
            const size_t end = format.find('"', i + 1);
            shown.append(format.substr(i + 1, end - i - 1));
            i = end;
        } else if (format[i] == '@') {
            // Once the text is used up, further "@" give nothing but other characters still
            // appear: "@@@-@@@@" shows "5551234" as "555-1234" and "555" as "555-". Text left
            // after the last "@" is not shown.
            if (next == text.size()) continue;
            // A lead byte at the very end of the text has no partner and is taken alone.
            const size_t width = IsDBCSLeadByte(static_cast<BYTE>(text[next])) && next + 1 < text.size() ? 2 : 1;
            shown.append(text.substr(next, width));
            next += width;
        } else {
            shown += format[i];
        }
    }
    return shown;
}

}  // namespace

int QXVM_PrepareNumberFormat(char* prepared, const char* format, int size) {
    if (format == nullptr || (!IsGeneral(format) && !qxvm::IsNumberFormat(format))) return -1;
    // The general format is stored in capitals whatever its spelling, because the Format functions
    // compare it exactly.
    return Prepare(kNumberKind, prepared, IsGeneral(format) ? kGeneral : format, size);
}

int QXVM_PrepareDateFormat(char* prepared, const char* format, int size) {
    const auto expanded = format != nullptr ? qxvm::ExpandDateFormat(format) : std::nullopt;
    return expanded ? Prepare(kDateKind, prepared, *expanded, size) : -1;
}

int QXVM_PrepareStringFormat(char* prepared, const char* format, int size) {
    if (format == nullptr || *format == '\0') return -1;
    if (IsGeneral(format)) return Prepare(kTextKind, prepared, kGeneral, size);
    size_t quotes = 0;
    for (const char* c = format; *c != '\0'; ++c) quotes += *c == '"';
    // An odd count means an unclosed quote, which TextInFormat could not handle.
    return quotes % 2 == 0 ? Prepare(kTextKind, prepared, format, size) : -1;
}

int QXVM_FormatNumber(char* out, int size, const char* prepared, double value, int) {
    const char* format = PreparedText(prepared, kNumberKind);
    if (format == nullptr) return Refuse(out, size);
    // This compares the characters, not the pointers, since kGeneral is a string_view.
    if (kGeneral == format) {
        char buffer[40];
        // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 shows as 0.3.
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return Deliver(buffer, out, size);
    }
    const auto text = qxvm::FormatNumberText(format, value);
    return text ? Deliver(*text, out, size) : Refuse(out, size);
}

int QXVM_FormatLongLong(char* out, int size, const char* prepared, LONGLONG value, int flags) {
    const char* format = PreparedText(prepared, kNumberKind);
    if (format == nullptr) return Refuse(out, size);
    // The general format skips the conversion to double, so 9007199254740993, which a double
    // cannot hold, keeps its last digit.
    if (kGeneral == format) return Deliver(std::to_string(value), out, size);
    return QXVM_FormatNumber(out, size, prepared, static_cast<double>(value), flags);
}

int QXVM_FormatDateTime(char* out, int size, const char* prepared, const QXVM_DateTime* value, int) {
    const char* format = PreparedText(prepared, kDateKind);
    if (format == nullptr || value == nullptr) return Refuse(out, size);
    return Deliver(qxvm::FormatDateText(format, *value), out, size);
}

int QXVM_FormatString(char* out, int size, const char* prepared, const char* text, int) {
    const char* format = PreparedText(prepared, kTextKind);
    if (format == nullptr || text == nullptr) return Refuse(out, size);
    return Deliver(kGeneral == format ? std::string(text) : TextInFormat(format, text), out, size);
}

// The output is written only after a successful reading, so on -1 it keeps its former value.
int QXVM_ParseDateTime(QXVM_DateTime* out, const char* text, int kind) {
    const auto value = out != nullptr && text != nullptr ? qxvm::ReadDateTimeText(text, kind) : std::nullopt;
    if (!value) return -1;
    *out = *value;
    return 0;
}
