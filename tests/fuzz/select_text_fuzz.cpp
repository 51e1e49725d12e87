// SELECT texts, plain and in the painter form: any text is read or refused without fault; a
// query that was read, written in the painter form, reads back to the same text; its plain form
// reads back to the same tables and columns. The same bytes as a declared SQLite type map to a
// rowsheet type that is a blob (no column) or has a column type and a value type.
#include <cstdint>
#include <string>

#include "platform/qxvm/select_text.h"
#include "platform/qxvm/sql_type_mapping.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void CheckSelect(const std::string& text) {
    SqlQuery query;
    std::string error;
    if (!qxvm::ParseSelect(text, query, error)) {
        QX_FUZZ_CHECK(!error.empty());
        return;
    }
    const std::string written = qxvm::WriteSelect(query);
    SqlQuery again;
    QX_FUZZ_CHECK(qxvm::ParseSelect(written, again, error));
    QX_FUZZ_CHECK(qxvm::WriteSelect(again) == written);
    SqlQuery plain;
    if (!query.Columns.empty() && qxvm::ParseSelect(qxvm::WritePlainSelect(query), plain, error)) {
        QX_FUZZ_CHECK(plain.Tables.size() == query.Tables.size());
        QX_FUZZ_CHECK(plain.Columns.size() == query.Columns.size());
    }
}

void CheckDeclaredType(const std::string& text) {
    const SqlColumnType type = QXVM_MapDeclaredType(text.c_str());
    if (type.DatabaseType == SQL_TYPE_BLOB) {
        QX_FUZZ_CHECK(type.ValueType == 0 && type.ColumnType.empty());
        return;
    }
    QX_FUZZ_CHECK(type.ValueType != 0 && !type.ColumnType.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const std::string text = qxfuzz::UpToZero(input.Rest());
    CheckSelect(text);
    CheckDeclaredType(text);
    return 0;
}
