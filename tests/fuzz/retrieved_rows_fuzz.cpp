// Retrieved rows of any values: up to eight rows of a text, a whole number, a real number and a
// blob column, each value any bytes (a NULL, a text with quotes, line ends and zero bytes, a
// number of any size, a blob), are retrieved through a rowsheet's SELECT as the database holds
// them: one row each, in order, every value as its text up to its first zero byte ("" for NULL).
//
// Input: for each value a byte choosing NULL, a text, a whole or a real number or a blob, then
// its bytes up to a byte 1.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_retrieve.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_database.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int kColumns = 4;
constexpr const char kSyntax[] =
    "release 1;\r\n"
    "table(column=(type=char(40) name=t dbname=\"v.t\") column=(type=long name=n dbname=\"v.n\") "
    "column=(type=number name=r dbname=\"v.r\") column=(type=char(40) name=b dbname=\"v.b\") "
    "retrieve=\"SELECT( TABLE(NAME=~\"v~\" ) COLUMN(NAME=~\"v.t~\") COLUMN(NAME=~\"v.n~\") COLUMN(NAME=~\"v.r~\") "
    "COLUMN(NAME=~\"v.b~\") )\")\r\n";

// Binds the value the input gives; false when the input has none left.
bool BindValue(qxfuzz::FuzzInput& input, sqlite3_stmt* statement, int place) {
    if (input.Empty()) return false;
    const uint8_t kind = input.Byte() % 5;
    const std::string bytes = input.Text('\x01');
    switch (kind) {
    case 0: sqlite3_bind_null(statement, place); break;
    case 1: sqlite3_bind_text(statement, place, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT); break;
    case 2: {
        int64_t whole = 0;
        std::memcpy(&whole, bytes.data(), std::min(bytes.size(), sizeof whole));
        sqlite3_bind_int64(statement, place, whole);
        break;
    }
    case 3: {
        double real = 0;
        std::memcpy(&real, bytes.data(), std::min(bytes.size(), sizeof real));
        sqlite3_bind_double(statement, place, real);
        break;
    }
    default: sqlite3_bind_blob(statement, place, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT); break;
    }
    return true;
}

// The rows as the database reads them back, every value as text up to its first zero.
std::vector<std::vector<std::string>> Stored(sqlite3* db) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT t, n, r, b FROM v", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < kColumns; ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qxfuzz::FuzzDatabase database;
    static QXRSE_OBJECT object = QXRSE_CreateFromSyntax(kSyntax, nullptr, 0, 0);
    QX_FUZZ_CHECK(object != nullptr);
    qxfuzz::FuzzInput input(data, size);
    std::vector<std::vector<std::string>> expected;
    const bool made = database.Make([&](sqlite3* db) {
        if (sqlite3_exec(db, "CREATE TABLE v (t TEXT, n INTEGER, r REAL, b BLOB)", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO v VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        for (int row = 0; row < 8 && !input.Empty(); ++row) {
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
            for (int place = 1; place <= kColumns; ++place) BindValue(input, insert, place);
            QX_FUZZ_CHECK(sqlite3_step(insert) == SQLITE_DONE);
        }
        sqlite3_finalize(insert);
        expected = Stored(db);
        return true;
    });
    QX_FUZZ_CHECK(made);
    QXRSE_RetrievedRows rows;
    std::string error;
    QX_FUZZ_CHECK(QXRSE_Retrieve(object, database.transaction.Connection, &rows, &error));
    QX_FUZZ_CHECK(rows.Columns == (std::vector<std::string>{"t", "n", "r", "b"}));
    QX_FUZZ_CHECK(rows.Rows == expected);
    return 0;
}
