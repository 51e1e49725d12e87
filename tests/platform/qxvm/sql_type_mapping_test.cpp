/*
 * Feeds each row of one table to QXVM_MapDeclaredType and checks the three fields of the
 * SqlColumnType it returns. The column text is built from the declared numbers: DECIMAL(10,2)
 * keeps its scale as decimal(2) and VARCHAR(40) its length as char(40). Numbers beyond the range
 * are capped, not refused, so a scale of 99 becomes 18 and a length of 99999999999 becomes 32767.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"

#include <string>

namespace {

struct TypeCase {
    const char* declared;
    int databaseType;
    const char* columnType;
    int valueType;
};

// SQLite's affinity order decides: "INT" anywhere wins over the names, "CHAR" over "BLOB".
const TypeCase kTypeCases[] = {
    {"INTEGER", 5, "long", 12},
    {"bigint", 5, "long", 12},
    {"SMALLINT", 5, "long", 12},
    {"INT", 5, "long", 12},
    {"REAL", 3, "number", 2},
    {"float", 3, "number", 2},
    {"DOUBLE PRECISION", 3, "number", 2},
    {"DECIMAL(10,2)", 17, "decimal(2)", 10},
    {"numeric(8, 3)", 17, "decimal(3)", 10},
    {"NUMERIC", 17, "decimal(0)", 10},
    {"DECIMAL(5,99)", 17, "decimal(18)", 10},
    {"DATE", 7, "date", 4},
    {"time", 8, "time", 5},
    {"DATETIME", 9, "datetime", 3},
    {"TIMESTAMP", 9, "datetime", 3},
    {"BLOB", 21, "", 0},
    {"VARCHAR(40)", 2, "char(40)", 1},
    {"CHAR( 3 )", 2, "char(3)", 1},
    {"TEXT", 2, "char(255)", 1},
    {"CHARACTER VARYING(0)", 2, "char(255)", 1},
    {"VARCHAR(99999999999)", 2, "char(32767)", 1},
    {"CHARBLOB", 2, "char(255)", 1},
    {"BOOLEAN", 2, "char(255)", 1},
    {"", 2, "char(255)", 1},
    {"DATE TIME", 2, "char(255)", 1},
};

TEST(SqlTypeMapping, DeclaredTypesFollowTheAffinityRules) {
    for (const TypeCase& c : kTypeCases) {
        const SqlColumnType mapped = QXVM_MapDeclaredType(c.declared);
        EXPECT_EQ(mapped.DatabaseType, c.databaseType) << c.declared;
        EXPECT_EQ(mapped.ColumnType, c.columnType) << c.declared;
        EXPECT_EQ(mapped.ValueType, c.valueType) << c.declared;
    }
}

// Null is answered like the empty declaration in the table, and like a length of 0: the text falls
// back to 255 characters.
TEST(SqlTypeMapping, NoDeclaredTypeIsText) {
    EXPECT_EQ(QXVM_MapDeclaredType(nullptr).ColumnType, "char(255)");
}

}  // namespace
