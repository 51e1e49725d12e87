/*
 * Turns date-time records into text by a format string, and text back into records.
 * ExpandDateFormat comes first, as FormatDateText does not know bracketed names; the formatter
 * then cuts the format into tokens, settles whether an m or mm is a month or a minute, and appends
 * the text of each token. Reading follows no format string: small readers share one position that
 * moves along the text, and a record is given only when the whole text was used. In the records
 * years count from 1900 and months from 0.
 */
#include "platform/qxvm/date_format.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace qxvm {
namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct BracketName {
    std::string_view name;
    std::string_view fields;
};
// The fields go into the expanded format as they stand and are not searched for brackets again.
constexpr BracketName kBracketNames[] = {
    {"SHORTDATE", "m/d/yy"},
    {"LONGDATE", "dddd, mmmm d, yyyy"},
    {"TIME", "h:mm:ss"},
};
constexpr std::string_view kGeneral = "[GENERAL]";
constexpr std::string_view kGeneralDate = "mm/dd/yy";  // what "[GENERAL]" shows of a date
constexpr std::string_view kAmPm = "am/pm";

// ReadToken never gives the minute fields itself: FormatDateText makes them out of Month1 and
// Month2.
enum class Field {
    Literal, Quoted, Year4, Year2, MonthName, MonthShort, Month2, Month1, Minute2, Minute1,
    DayName, DayShort, Day2, Day1, Hour2, Hour1, Second2, Second1, Fraction, AmPm,
};

struct Token {
    Field field;
    size_t length;  // characters of the format it takes
};

// Ignores case. The casts matter because std::toupper is undefined for a negative char.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The field that starts at text, by its longest run of one letter.
Token ReadToken(std::string_view text) {
    size_t run = 1;
    while (run < text.size() && text[run] == text[0]) ++run;
    // A run longer than the list is cut at its size and the rest becomes the next token: mmmmm
    // gives MonthName, then Month1 for the last letter.
    auto pick = [run](std::initializer_list<Field> byRun) {  // fields for runs of 1, 2, 3, 4
        const size_t length = run < byRun.size() ? run : byRun.size();
        return Token{byRun.begin()[length - 1], length};
    };
    switch (text[0]) {
    // One y is no field, so yyy gives Year2 and then a literal y.
    case 'y': return run >= 4 ? Token{Field::Year4, 4} : run >= 2 ? Token{Field::Year2, 2} : Token{Field::Literal, 1};
    case 'm': return pick({Field::Month1, Field::Month2, Field::MonthShort, Field::MonthName});
    case 'd': return pick({Field::Day1, Field::Day2, Field::DayShort, Field::DayName});
    case 'h': return pick({Field::Hour1, Field::Hour2});
    case 's': return pick({Field::Second1, Field::Second2});
    case 'f': return Token{Field::Fraction, run < 6 ? run : 6};
    case '"': {
        // The length counts both quotes. ExpandDateFormat refuses a format with an unclosed one.
        const size_t end = text.find('"', 1);
        return Token{Field::Quoted, end == std::string_view::npos ? text.size() : end + 1};
    }
    default:
        // The other field letters match in lower case only, am/pm in either. Near the end substr
        // gives a shorter piece, which SameLetters turns down by its length.
        return SameLetters(text.substr(0, kAmPm.size()), kAmPm) ? Token{Field::AmPm, kAmPm.size()} : Token{Field::Literal, 1};
    }
}

bool IsHour(Field field) { return field == Field::Hour1 || field == Field::Hour2; }
bool IsSecond(Field field) { return field == Field::Second1 || field == Field::Second2; }
bool IsShown(Field field) { return field != Field::Literal && field != Field::Quoted; }

// "m" and "mm" are the minutes when the field before is the hour or the one after the second.
bool MeansMinutes(std::string_view format, size_t at, size_t length, Field previous) {
    if (IsHour(previous)) return true;
    // Literals and quoted text are stepped over, so the colon in mm:ss does not hide the seconds;
    // the first shown field decides.
    for (size_t i = at + length; i < format.size();) {
        Token next = ReadToken(format.substr(i));
        if (IsShown(next.field)) return IsSecond(next.field);
        i += next.length;
    }
    return false;
}

std::string Digits(unsigned value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*u", width, value);
    return buffer;
}

// Sunday 0; the record's month counts from 0.
unsigned Weekday(unsigned year, unsigned month, unsigned day) {
    static constexpr unsigned kShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 1 January 2024 the sum is 2023 + 505 - 20 + 5 + 0 + 1 = 2514, remainder 1,
    // a Monday.
    if (month < 2) --year;
    return (year + year / 4 - year / 100 + year / 400 + kShift[month] + day) % 7;
}

std::string FieldText(Token token, std::string_view format, const QXVM_DateTime& value, bool twelveHours) {
    const unsigned year = 1900u + value.Year;
    const unsigned micro = value.Microsecond >= 0 && value.Microsecond <= 999999 ? unsigned(value.Microsecond) : 0u;
    // Guards the month names and the shift table in Weekday, each with twelve entries; a month
    // beyond them gives empty names.
    const bool named = value.Month < 12;
    // On the twelve-hour clock 0 and 12 both show as 12, and 13 as 1.
    const unsigned hour = twelveHours ? (value.Hour % 12 == 0 ? 12u : value.Hour % 12u) : value.Hour;
    auto part = [](const char* name, size_t length) { return std::string(name).substr(0, length); };
    switch (token.field) {
    case Field::Year4: return Digits(year, 4);
    case Field::Year2: return Digits(year % 100, 2);
    case Field::MonthName: return named ? kMonthNames[value.Month] : "";
    case Field::MonthShort: return named ? part(kMonthNames[value.Month], 3) : "";
    case Field::Month2: return Digits(value.Month + 1u, 2);
    case Field::Month1: return Digits(value.Month + 1u, 1);
    case Field::Minute2: return Digits(value.Minute, 2);
    case Field::Minute1: return Digits(value.Minute, 1);
    case Field::DayName: return named ? kDayNames[Weekday(year, value.Month, value.Day)] : "";
    case Field::DayShort: return named ? part(kDayNames[Weekday(year, value.Month, value.Day)], 3) : "";
    case Field::Day2: return Digits(value.Day, 2);
    case Field::Day1: return Digits(value.Day, 1);
    case Field::Hour2: return Digits(hour, 2);
    case Field::Hour1: return Digits(hour, 1);
    case Field::Second2: return Digits(value.Second, 2);
    case Field::Second1: return Digits(value.Second, 1);
    // Cut, not rounded: 45000 microseconds become 045000, of which fff shows 045.
    case Field::Fraction: return Digits(micro, 6).substr(0, token.length);
    case Field::AmPm: {
        // The format passed in starts at this token, so its first letter sets the case of the
        // answer.
        const bool upper = format[0] == 'A';
        return value.Hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
    }
    case Field::Quoted: return std::string(format.substr(1, token.length - 2));
    case Field::Literal: break;
    }
    return std::string(format.substr(0, token.length));
}

// A number of one to `most` digits at text[at], moving at past it.
std::optional<unsigned> ReadNumber(std::string_view text, size_t& at, size_t most) {
    // The position moves only on success. Digits past the limit stay in the text for the caller's
    // next check to meet.
    size_t end = at;
    while (end < text.size() && end - at < most && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    unsigned value = 0;
    if (end == at || std::from_chars(text.data() + at, text.data() + end, value).ec != std::errc()) return std::nullopt;
    at = end;
    return value;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

unsigned DaysIn(unsigned year, unsigned month) {  // month 1 to 12
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ReadDate(std::string_view text, size_t& at, QXVM_DateTime& out) {
    const size_t start = at;
    auto first = ReadNumber(text, at, 4);
    if (!first) return false;
    std::optional<unsigned> year, month, day;
    // The digit count of the first number picks the layout: 2024-3-5 is year first, 3/5/2024 month
    // first.
    if (at - start == 4) {  // yyyy-mm-dd
        year = first;
        if (!Expect(text, at, '-') || !(month = ReadNumber(text, at, 2)) || !Expect(text, at, '-') ||
            !(day = ReadNumber(text, at, 2)))
            return false;
    } else {
        month = first;
        if (!Expect(text, at, '/') || !(day = ReadNumber(text, at, 2)) || !Expect(text, at, '/')) return false;
        const size_t yearAt = at;
        // Digits are counted, so 05 is a two-digit year while 005 is refused. Two digits below 50
        // fall in the 2000s: 49 is 2049, 50 is 1950.
        if (!(year = ReadNumber(text, at, 4)) || (at - yearAt != 2 && at - yearAt != 4)) return false;
        if (at - yearAt == 2) *year += *year < 50 ? 2000 : 1900;
    }
    // The month must be checked before DaysIn uses it as an index, and a year before 1900 would
    // wrap in the record's unsigned offset.
    if (*year < 1900 || *year > 1900 + 0xFFFF || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month))
        return false;
    // Written once every check has passed: 5 March 2024 becomes Year 124, Month 2, Day 5.
    out.Year = static_cast<WORD>(*year - 1900);
    out.Month = static_cast<BYTE>(*month - 1);
    out.Day = static_cast<BYTE>(*day);
    return true;
}

bool ReadTime(std::string_view text, size_t& at, QXVM_DateTime& out) {
    auto hour = ReadNumber(text, at, 2);
    // The second starts at 0, so 9:30 is accepted; after another colon digits must follow.
    std::optional<unsigned> minute, second = 0u;
    if (!hour || !Expect(text, at, ':') || !(minute = ReadNumber(text, at, 2))) return false;
    if (Expect(text, at, ':') && !(second = ReadNumber(text, at, 2))) return false;
    unsigned micro = 0;
    if (Expect(text, at, '.')) {
        const size_t fractionAt = at;
        auto fraction = ReadNumber(text, at, 6);
        if (!fraction) return false;
        micro = *fraction;
        // Scales the digits read to millionths: .25 gives 25 from two digits, then 250000.
        for (size_t digits = at - fractionAt; digits < 6; ++digits) micro *= 10;
    }
    if (*hour > 23 || *minute > 59 || *second > 59) return false;
    out.Hour = static_cast<BYTE>(*hour);
    out.Minute = static_cast<BYTE>(*minute);
    out.Second = static_cast<BYTE>(*second);
    out.Microsecond = static_cast<LONG>(micro);
    return true;
}

}  // namespace

std::optional<std::string> ExpandDateFormat(std::string_view format) {
    // Holds for the whole format only; within a longer one this name is not in the bracket table
    // and is refused.
    if (SameLetters(format, kGeneral)) return std::string(kGeneralDate);
    std::string expanded;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '"') {
            const size_t end = format.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            // The quotes are kept, since ReadToken needs them to tell this text from field
            // letters. Brackets inside them are copied unread.
            expanded.append(format.substr(i, end + 1 - i));
            i = end;
        } else if (format[i] == '[') {
            const size_t end = format.find(']', i);
            if (end == std::string_view::npos) return std::nullopt;
            const std::string_view name = format.substr(i + 1, end - i - 1);
            const BracketName* found = nullptr;
            for (const BracketName& row : kBracketNames)
                if (SameLetters(name, row.name)) found = &row;
            if (found == nullptr) return std::nullopt;
            expanded.append(found->fields);
            i = end;
        } else {
            expanded += format[i];
        }
    }
    if (expanded.empty()) return std::nullopt;
    return expanded;
}

std::string FormatDateText(std::string_view format, const QXVM_DateTime& value) {
    bool twelveHours = false;
    // A pass of its own, since am/pm may stand after the hour it changes. Going token by token
    // keeps an am/pm inside quotes from counting.
    for (size_t i = 0; i < format.size(); i += ReadToken(format.substr(i)).length)
        twelveHours = twelveHours || ReadToken(format.substr(i)).field == Field::AmPm;
    std::string text;
    Field previous = Field::Literal;
    for (size_t i = 0; i < format.size();) {
        Token token = ReadToken(format.substr(i));
        if ((token.field == Field::Month1 || token.field == Field::Month2) && MeansMinutes(format, i, token.length, previous))
            token.field = token.field == Field::Month1 ? Field::Minute1 : Field::Minute2;
        text += FieldText(token, format.substr(i), value, twelveHours);
        // Set after the month or minute choice and left alone by literals: in h:mm the hour is
        // still the previous field at mm, while in h:mm mm the last mm follows a minute and stays
        // a month.
        if (IsShown(token.field)) previous = token.field;
        i += token.length;
    }
    return text;
}

std::optional<QXVM_DateTime> ReadDateTimeText(std::string_view text, int kind) {
    // Fields that are not read stay 0, so a date alone gets the time 0:00:00.
    QXVM_DateTime value{};
    size_t at = 0;
    auto blanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    blanks();
    switch (kind) {
    case QXVM_PARSE_DATETIME:
        if (!ReadDate(text, at, value)) return std::nullopt;
        // At least one blank must part the date from the time.
        if (at == text.size() || text[at] != ' ') return std::nullopt;
        blanks();
        if (!ReadTime(text, at, value)) return std::nullopt;
        break;
    case QXVM_PARSE_DATE:
        if (!ReadDate(text, at, value)) return std::nullopt;
        break;
    case QXVM_PARSE_TIME:
        if (!ReadTime(text, at, value)) return std::nullopt;
        break;
    default: return std::nullopt;
    }
    blanks();
    // Anything left over refuses the whole text, such as the seventh digit of a fraction.
    if (at != text.size()) return std::nullopt;
    return value;
}

}  // namespace qxvm
