// Declared column types: any text maps to one of the catalog's database types, its value type
// and column type agree with it, and a sized type's size stays within its bounds.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

struct Expected {
    int databaseType;
    int valueType;
    const char* columnPrefix;
};

constexpr Expected kExpected[] = {
    {SQL_TYPE_INTEGER, 12, "long"}, {SQL_TYPE_REAL, 2, "number"},     {SQL_TYPE_DECIMAL, 10, "decimal("},
    {SQL_TYPE_DATE, 4, "date"},     {SQL_TYPE_TIME, 5, "time"},       {SQL_TYPE_DATETIME, 3, "datetime"},
    {SQL_TYPE_BLOB, 0, ""},         {SQL_TYPE_CHAR, 1, "char("},
};

// The number in "name(N)", or -1.
int SizeOf(const std::string& columnType) {
    int size = -1;
    return std::sscanf(columnType.c_str() + columnType.find('(') + 1, "%d", &size) == 1 ? size : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string declared = qxfuzz::UpToZero(input.Rest());
    const SqlColumnType mapped = QXVM_MapDeclaredType(declared.c_str());
    const Expected* expected = nullptr;
    for (const Expected& candidate : kExpected) {
        if (candidate.databaseType == mapped.DatabaseType) expected = &candidate;
    }
    QX_FUZZ_CHECK(expected != nullptr);
    QX_FUZZ_CHECK(mapped.ValueType == expected->valueType);
    QX_FUZZ_CHECK(mapped.ColumnType.rfind(expected->columnPrefix, 0) == 0);
    if (mapped.DatabaseType == SQL_TYPE_CHAR) {
        const int length = SizeOf(mapped.ColumnType);
        QX_FUZZ_CHECK(length >= 1 && length <= kSqlMaxCharLength);
    }
    if (mapped.DatabaseType == SQL_TYPE_DECIMAL) {
        const int scale = SizeOf(mapped.ColumnType);
        QX_FUZZ_CHECK(scale >= 0 && scale <= kSqlMaxDecimalScale);
    }
    return 0;
}
