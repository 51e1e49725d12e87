/*
 * Turns a declared type into a rowsheet column by two table lookups. The upper-cased text runs
 * through kTypeRules until one matches, and the database type that gives picks the row of
 * kTypeResults. The size parsed from the text's parentheses then fills the row's format. No input
 * is refused: null, empty or unknown text still yields a column type.
 */
#include "platform/qxvm/sql_type_mapping.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

// How a rule compares its pattern with the declared type.
enum class Match { Contains, NameIs };

struct TypeRule {
    Match match;
    const char* pattern;
    int databaseType;
};

// In order: SQLite's affinity rules first (integer, text, blob, real), then the names of the
// numeric family. A declared type no rule takes is text.
constexpr TypeRule kTypeRules[] = {
    {Match::Contains, "INT", SQL_TYPE_INTEGER},   {Match::Contains, "CHAR", SQL_TYPE_CHAR},
    {Match::Contains, "CLOB", SQL_TYPE_CHAR},     {Match::Contains, "TEXT", SQL_TYPE_CHAR},
    {Match::Contains, "BLOB", SQL_TYPE_BLOB},     {Match::Contains, "REAL", SQL_TYPE_REAL},
    {Match::Contains, "FLOA", SQL_TYPE_REAL},     {Match::Contains, "DOUB", SQL_TYPE_REAL},
    {Match::NameIs, "DECIMAL", SQL_TYPE_DECIMAL}, {Match::NameIs, "NUMERIC", SQL_TYPE_DECIMAL},
    {Match::NameIs, "DATE", SQL_TYPE_DATE},       {Match::NameIs, "TIME", SQL_TYPE_TIME},
    {Match::NameIs, "DATETIME", SQL_TYPE_DATETIME}, {Match::NameIs, "TIMESTAMP", SQL_TYPE_DATETIME},
};

// The rowsheet's side of each database type: value type and column type; "%d" takes the
// declared size (char length or decimal scale).
struct TypeResult {
    int databaseType;
    int valueType;
    const char* columnType;
};

// Needs a row for every database type the rules can give and for SQL_TYPE_CHAR, because the lookup
// uses the found row without testing for the end.
constexpr TypeResult kTypeResults[] = {
    {SQL_TYPE_INTEGER, 12, "long"},    {SQL_TYPE_REAL, 2, "number"},  {SQL_TYPE_DECIMAL, 10, "decimal(%d)"},
    {SQL_TYPE_DATE, 4, "date"},        {SQL_TYPE_TIME, 5, "time"},    {SQL_TYPE_DATETIME, 3, "datetime"},
    {SQL_TYPE_BLOB, 0, ""},            {SQL_TYPE_CHAR, 1, "char(%d)"},
};

std::string UpperCase(const char* text) {
    std::string upper = text ? text : "";
    // toupper is undefined for negative values, hence the unsigned char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The type's name: the words before "(", blanks trimmed.
std::string_view TypeName(std::string_view upper) {
    upper = upper.substr(0, upper.find('('));
    const auto first = upper.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = upper.find_last_not_of(" \t\r\n");
    return upper.substr(first, last - first + 1);
}

// Contains searches the whole text, so "POINT" is taken by "INT". NameIs wants the entire name:
// "DECIMAL(10,2)" matches DECIMAL, but "DATETIME" does not match DATE.
bool RuleTakes(const TypeRule& rule, std::string_view upper) {
    if (rule.match == Match::Contains) return upper.find(rule.pattern) != std::string_view::npos;
    return TypeName(upper) == rule.pattern;
}

// The first (index 0) or second (index 1) number inside the parentheses, or -1.
long SizeArgument(std::string_view upper, int index) {
    size_t at = upper.find('(');
    if (at != std::string_view::npos && index == 1) at = upper.find(',', at + 1);
    if (at == std::string_view::npos) return -1;
    // With nothing but blanks left this is npos, the loop is skipped and -1 stands.
    at = upper.find_first_not_of(' ', at + 1);
    long value = -1;
    for (; at < upper.size() && std::isdigit(static_cast<unsigned char>(upper[at])); ++at) {
        // The first digit lifts -1 to 0, so "20" goes -1, 2, 20. Capping at each step, one above
        // the longest length, keeps a long run of digits from overflowing.
        value = std::min<long>(std::max(value, 0L) * 10 + (upper[at] - '0'), kSqlMaxCharLength + 1L);
    }
    return value;
}

// "DECIMAL(10,2)" gives scale 2 and "DECIMAL(10)" gives 0, as the missing second number is -1. For
// the other types a missing or zero length gives 255, and 40000 gives 32767.
int DeclaredSize(int databaseType, std::string_view upper) {
    if (databaseType == SQL_TYPE_DECIMAL) {
        return static_cast<int>(std::clamp<long>(SizeArgument(upper, 1), 0, kSqlMaxDecimalScale));
    }
    const long length = SizeArgument(upper, 0);
    return length < 1 ? kSqlDefaultCharLength : static_cast<int>(std::min<long>(length, kSqlMaxCharLength));
}

}  // namespace

SqlColumnType QXVM_MapDeclaredType(const char* declared) {
    const std::string upper = UpperCase(declared);
    const auto rule = std::find_if(std::begin(kTypeRules), std::end(kTypeRules),
                                   [&](const TypeRule& candidate) { return RuleTakes(candidate, upper); });
    const int databaseType = rule == std::end(kTypeRules) ? SQL_TYPE_CHAR : rule->databaseType;
    const auto result = std::find_if(std::begin(kTypeResults), std::end(kTypeResults),
                                     [&](const TypeResult& candidate) { return candidate.databaseType == databaseType; });
    SqlColumnType mapped;
    mapped.DatabaseType = databaseType;
    mapped.ValueType = result->valueType;
    char columnType[32];
    // Formats without "%d" ignore the size. The longest results, such as "char(32767)", fit the
    // buffer easily.
    std::snprintf(columnType, sizeof columnType, result->columnType, DeclaredSize(databaseType, upper));
    mapped.ColumnType = columnType;
    return mapped;
}
