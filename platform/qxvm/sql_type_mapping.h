// How a column's declared SQLite type becomes a rowsheet column: SQLite's affinity rules pick
// the family (integer, real, text, blob, numeric), and within the numeric family the type's
// name picks decimal, date, time or datetime. One table of rules, one table of results.
#pragma once

#include <string>

// Database type codes of the catalog, the rowsheet's column types and value types.
enum SqlDatabaseType : int {
    SQL_TYPE_CHAR = 2,
    SQL_TYPE_REAL = 3,
    SQL_TYPE_INTEGER = 5,
    SQL_TYPE_DATE = 7,
    SQL_TYPE_TIME = 8,
    SQL_TYPE_DATETIME = 9,
    SQL_TYPE_DECIMAL = 17,
    SQL_TYPE_BLOB = 21,
};

constexpr int kSqlDefaultCharLength = 255;
constexpr int kSqlMaxCharLength = 32767;
constexpr int kSqlMaxDecimalScale = 18;

struct SqlColumnType {
    int DatabaseType = SQL_TYPE_CHAR;
    int ValueType = 1;       // 0 for a blob: not offered as a column
    std::string ColumnType;  // "long", "char(20)", "decimal(2)" …; empty for a blob
};

// The mapping of a declared type (any text, empty for a column without one).
SqlColumnType QXVM_MapDeclaredType(const char* declared);
