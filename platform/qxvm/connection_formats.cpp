/*
 * Fills a transaction's display-format table either from the qx_formats rows of its SQLite
 * database or from a fixed list. A load first swaps the old table for an empty one and clears the
 * status, then chooses the source, so nothing of an earlier load remains.
 */
#include "platform/qxvm/connection_formats.h"

#include "platform/qxdts/database_catalog.h"

#include <sqlite3.h>

namespace {

struct BuiltInFormat {
    const char* format;
    LONG kind;
};
constexpr BuiltInFormat kBuiltInFormats[] = {
    {"[General]", 80},      {"#,##0", 81},       {"#,##0.00", 81},    {"$#,##0.00;($#,##0.00)", 81},
    {"0%", 81},             {"mm/dd/yy", 82},    {"dd/mm/yyyy", 82},  {"[SHORTDATE]", 82},
    {"mmm d, yyyy", 82},    {"hh:mm", 83},       {"[TIME]", 83},      {"mm/dd/yy hh:mm", 84},
};

// Pairs with the new in Add, so a value put in the table has to be allocated the same way.
void FreeFormat(void* value) { delete static_cast<QXVM_DisplayFormat*>(value); }

void Add(QXVM_HashTable* table, const char* name, const char* format, LONG kind) {
    QXVM_HashTableSet(table, name, new QXVM_DisplayFormat{name, format, kind});
}

// A query that fails also answers false, so such a connection gets the built-in list and status 0.
bool HasFormatTable(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    bool found = sqlite3_prepare_v2(connection, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'qx_formats'",
                                    -1, &statement, nullptr) == SQLITE_OK &&
                 sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// False when the table cannot be read.
bool ReadFormatTable(sqlite3* connection, QXVM_HashTable* table) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT name, format, kind FROM qx_formats ORDER BY rowid", -1, &statement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(statement, column);
            // SQL NULL arrives as a null pointer, from which std::string cannot be built, so it
            // becomes empty text.
            return value != nullptr ? reinterpret_cast<const char*>(value) : "";
        };
        if (sqlite3_column_type(statement, 0) == SQLITE_NULL) continue;  // a row without a name has no key
        Add(table, text(0), text(1), static_cast<LONG>(sqlite3_column_int(statement, 2)));
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error; SQLITE_DONE alone means that the last row was reached.
    return step == SQLITE_DONE;
}

}  // namespace

void QXVM_LoadFormatList(DbTransaction* transaction) {
    if (transaction == nullptr) return;
    QXVM_HashTableFree(transaction->DisplayFormats);
    transaction->DisplayFormats = QXVM_HashTableNew(FreeFormat);
    transaction->Status = 0;
    if (transaction->Connection == nullptr || !HasFormatTable(transaction->Connection)) {
        // A built-in format's text doubles as its name, so "0%" is both key and format.
        for (const BuiltInFormat& row : kBuiltInFormats) Add(transaction->DisplayFormats, row.format, row.format, row.kind);
        return;
    }
    if (ReadFormatTable(transaction->Connection, transaction->DisplayFormats)) return;
    // Rows added before the failure go with the old table, leaving no partial list.
    QXVM_HashTableFree(transaction->DisplayFormats);
    transaction->DisplayFormats = QXVM_HashTableNew(FreeFormat);
    transaction->Status = 1;
}
