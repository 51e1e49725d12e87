#include "platform/qxvm/display_format.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

// A prepared format is one kind byte followed by the format text.
namespace {

constexpr char kNumberKind = 'N';
constexpr char kDateKind = 'D';
constexpr std::string_view kGeneral = "[GENERAL]";
constexpr char kGeneralDate[] = "mm/dd/yy";  // what "[GENERAL]" shows of a date

enum class Field { Literal, Year4, Year2, Month, Minute, Day, Hour, Second, Fraction };

struct Token {
    Field field;
    size_t length;  // characters of the format it takes
};

// The field that starts at text, by its longest run of one letter.
Token ReadToken(std::string_view text) {
    size_t run = 1;
    while (run < text.size() && text[run] == text[0]) ++run;
    switch (text[0]) {
    case 'y': return run >= 4 ? Token{Field::Year4, 4} : run >= 2 ? Token{Field::Year2, 2} : Token{Field::Literal, 1};
    case 'm': return run >= 2 ? Token{Field::Month, 2} : Token{Field::Literal, 1};
    case 'd': return run >= 2 ? Token{Field::Day, 2} : Token{Field::Literal, 1};
    case 'h': return run >= 2 ? Token{Field::Hour, 2} : Token{Field::Literal, 1};
    case 's': return run >= 2 ? Token{Field::Second, 2} : Token{Field::Literal, 1};
    case 'f': return Token{Field::Fraction, run < 6 ? run : 6};
    default: return Token{Field::Literal, 1};
    }
}

// "mm" is the minutes when the field before it is hh or the one after it is ss.
bool MeansMinutes(std::string_view format, size_t at, Field previous) {
    if (previous == Field::Hour) return true;
    for (size_t i = at + 2; i < format.size();) {
        Token next = ReadToken(format.substr(i));
        if (next.field != Field::Literal) return next.field == Field::Second;
        i += next.length;
    }
    return false;
}

int Prepare(char kind, char* prepared, const char* format, int size) {
    if (prepared == nullptr || format == nullptr) return -1;
    size_t length = std::strlen(format);
    if (size < 0 || length + 2 > static_cast<size_t>(size)) return -1;
    prepared[0] = kind;
    std::memcpy(prepared + 1, format, length + 1);
    return 0;
}

int Refuse(char* out, int size) {
    if (out != nullptr && size > 0) out[0] = '\0';
    return -1;
}

int Deliver(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0) return -1;
    if (text.size() + 1 > static_cast<size_t>(size)) return Refuse(out, size);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

std::string Digits(unsigned value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*u", width, value);
    return buffer;
}

std::string FieldText(Field field, size_t length, const QXVM_DateTime& value) {
    unsigned year = 1900u + value.Year;
    unsigned micro = value.Microsecond >= 0 && value.Microsecond <= 999999 ? unsigned(value.Microsecond) : 0u;
    switch (field) {
    case Field::Year4: return Digits(year, 4);
    case Field::Year2: return Digits(year % 100, 2);
    case Field::Month: return Digits(value.Month + 1u, 2);
    case Field::Minute: return Digits(value.Minute, 2);
    case Field::Day: return Digits(value.Day, 2);
    case Field::Hour: return Digits(value.Hour, 2);
    case Field::Second: return Digits(value.Second, 2);
    case Field::Fraction: return Digits(micro, 6).substr(0, length);
    case Field::Literal: break;
    }
    return {};
}

}  // namespace

int QXVM_PrepareNumberFormat(char* prepared, const char* format, int size) {
    if (format == nullptr || kGeneral != format) return -1;
    return Prepare(kNumberKind, prepared, format, size);
}

int QXVM_PrepareDateFormat(char* prepared, const char* format, int size) {
    if (format != nullptr && kGeneral == format) return Prepare(kDateKind, prepared, kGeneralDate, size);
    if (format == nullptr || *format == '\0' || std::strchr(format, '[') != nullptr) return -1;
    return Prepare(kDateKind, prepared, format, size);
}

int QXVM_FormatNumber(char* out, int size, const char* prepared, double value, int) {
    if (prepared == nullptr || prepared[0] != kNumberKind) return Refuse(out, size);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return Deliver(buffer, out, size);
}

int QXVM_FormatLongLong(char* out, int size, const char* prepared, LONGLONG value, int) {
    if (prepared == nullptr || prepared[0] != kNumberKind) return Refuse(out, size);
    return Deliver(std::to_string(value), out, size);
}

int QXVM_FormatDateTime(char* out, int size, const char* prepared, const QXVM_DateTime* value, int) {
    if (prepared == nullptr || prepared[0] != kDateKind || value == nullptr) return Refuse(out, size);
    std::string_view format(prepared + 1);
    std::string text;
    Field previous = Field::Literal;
    for (size_t i = 0; i < format.size();) {
        Token token = ReadToken(format.substr(i));
        if (token.field == Field::Month && MeansMinutes(format, i, previous)) token.field = Field::Minute;
        if (token.field == Field::Literal) text.append(format.substr(i, token.length));
        else text += FieldText(token.field, token.length, *value);
        if (token.field != Field::Literal) previous = token.field;
        i += token.length;
    }
    return Deliver(text, out, size);
}
