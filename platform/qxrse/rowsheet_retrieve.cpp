#include "platform/qxrse/rowsheet_retrieve.h"

#include <sqlite3.h>

#include <memory>

#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxvm/select_text.h"

namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The SELECT as the database runs it, or "" with the reason.
std::string PlainSelectOf(const qxrse::RowsheetObject& object, std::string& error) {
    const std::string retrieve(object.tableAttributes.TextOf("retrieve"));
    if (retrieve.empty()) {
        error = "The rowsheet has no SELECT.";
        return {};
    }
    SqlQuery query;
    if (!qxvm::ParseSelect(retrieve, query, error)) return {};
    if (!query.Arguments.empty()) {
        error = "The SELECT asks for retrieval arguments.";
        return {};
    }
    return qxvm::WritePlainSelect(query);
}

}  // namespace

BOOL QXRSE_Retrieve(QXRSE_OBJECT object, sqlite3* connection, QXRSE_RetrievedRows* rows, std::string* error) {
    std::string reason;
    auto fail = [&](std::string text) {
        if (error != nullptr) *error = std::move(text);
        return FALSE;
    };
    if (rows != nullptr) *rows = {};
    if (object == nullptr || rows == nullptr) return fail("There is no rowsheet object.");
    if (connection == nullptr) return fail("There is no database connection.");
    // A quoted name the database lacks is an error, never a text in its place.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    const std::string sql = PlainSelectOf(*object, reason);
    if (sql.empty()) return fail(reason);
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()), &prepared, &tail) != SQLITE_OK)
        return fail(sqlite3_errmsg(connection));
    Statement statement(prepared);
    // One statement that only reads: what the text holds beyond it is never run.
    if (statement == nullptr || !sqlite3_stmt_readonly(statement.get()) || (tail != nullptr && *tail != '\0'))
        return fail("The SELECT is not a single query.");
    const int count = sqlite3_column_count(statement.get());
    for (int i = 0; i < count; ++i) rows->Columns.emplace_back(sqlite3_column_name(statement.get(), i));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<std::string>& row = rows->Rows.emplace_back();
        for (int i = 0; i < count; ++i) {
            const unsigned char* text = sqlite3_column_text(statement.get(), i);
            row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (step != SQLITE_DONE) {
        *rows = {};
        return fail(sqlite3_errmsg(connection));
    }
    return TRUE;
}
