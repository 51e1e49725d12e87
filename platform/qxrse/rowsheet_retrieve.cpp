/*
 * Turns the SELECT kept in a rowsheet object's table attributes into plain SQL, runs it on the
 * caller's SQLite connection and hands the result back as text. RowReader does the work: Open
 * prepares one statement for the rows and a second that counts them, both with the same arguments,
 * and Read steps the first one onward from the row in next_. Open must succeed before Read gives
 * rows, and a later Open drops what the earlier one set up. QXRSE_Retrieve is a single pass of
 * that reader over the whole result, for a SELECT without arguments.
 */
#include "platform/qxrse/rowsheet_retrieve.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>

#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxvm/select_text.h"

namespace {

// The SELECT as the database runs it, or "" with the reason; query keeps what it declares.
std::string PlainSelectOf(const qxrse::RowsheetObject& object, SqlQuery& query, std::string& error) {
    const std::string retrieve(object.tableAttributes.TextOf("retrieve"));
    if (retrieve.empty()) {
        error = "The rowsheet has no SELECT.";
        return {};
    }
    if (!qxvm::ParseSelect(retrieve, query, error)) return {};
    return qxvm::WritePlainSelect(query);
}

// A number argument bound as a whole number or a real one, as its text reads; any other as text.
int BindArgument(sqlite3_stmt* statement, int index, const SqlQueryArgument& declared, const std::string& value) {
    // An empty value stands for NULL, so an argument cannot carry an empty text.
    if (value.empty()) return sqlite3_bind_null(statement, index);
    const char* end = value.data() + value.size();
    if (declared.Type == "number") {
        sqlite3_int64 whole = 0;
        // The number must use up the whole text: "12" binds as the integer 12, "12.5" stops at the
        // point and goes on to the real reading, and "12abc" fails both and is bound as text. A
        // whole number too large for 64 bits also goes on to the real reading.
        if (const auto read = std::from_chars(value.data(), end, whole); read.ec == std::errc() && read.ptr == end)
            return sqlite3_bind_int64(statement, index, whole);
        double real = 0;
        if (const auto read = std::from_chars(value.data(), end, real); read.ec == std::errc() && read.ptr == end)
            return sqlite3_bind_double(statement, index, real);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the value need not outlive this call.
    return sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
}

// The statement of the SQL with the arguments bound by name; null with the reason. It is one
// statement that only reads: what the text holds beyond it is never run.
sqlite3_stmt* Prepared(sqlite3* connection, const std::string& sql, const SqlQuery& query, const std::vector<std::string>& arguments,
                       std::string& error) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
        error = sqlite3_errmsg(connection);
        sqlite3_finalize(statement);
        return nullptr;
    }
    // The statement is null without an error when the text holds no SQL, such as a lone comment. A
    // tail that does not point at the closing zero means that text follows the first statement.
    if (statement == nullptr || !sqlite3_stmt_readonly(statement) || (tail != nullptr && *tail != '\0')) {
        error = "The SELECT is not a single query.";
        sqlite3_finalize(statement);
        return nullptr;
    }
    // The loop indexes query.Arguments by the position in arguments, so the two must be equally
    // long; Open checks that before it calls here.
    for (size_t i = 0; i < arguments.size(); ++i) {
        // SQLite knows a named parameter with its colon. An index of 0 means the SQL has no such
        // parameter, and that argument is passed over without an error.
        const int index = sqlite3_bind_parameter_index(statement, (":" + query.Arguments[i].Name).c_str());
        if (index > 0 && BindArgument(statement, index, query.Arguments[i], arguments[i]) != SQLITE_OK) {
            error = sqlite3_errmsg(connection);
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    return statement;
}

}  // namespace

BOOL QXRSE_Retrieve(QXRSE_OBJECT object, sqlite3* connection, QXRSE_RetrievedRows* rows, std::string* error) {
    std::string reason;
    auto fail = [&](std::string text) {
        if (error != nullptr) *error = std::move(text);
        return FALSE;
    };
    // Emptied before any check, so a failed call leaves no rows of an earlier one behind.
    if (rows != nullptr) *rows = {};
    if (object == nullptr || rows == nullptr) return fail("There is no rowsheet object.");
    // This function has no way to take argument values. A SELECT that cannot be read counts as 0
    // arguments here, and its reason then comes from Open.
    if (qxrse::RetrievalArgumentCount(object) > 0) return fail("The SELECT asks for retrieval arguments.");
    qxrse::RowReader reader;
    if (!reader.Open(object, connection, {}, reason) || !reader.Read(0, reader.RowCount(), rows->Rows, reason)) {
        // Read appends row by row, so a failure part way leaves rows that must be dropped.
        rows->Rows.clear();
        return fail(reason);
    }
    rows->Columns = reader.Columns();
    return TRUE;
}

namespace qxrse {

size_t RetrievalArgumentCount(QXRSE_OBJECT object) {
    SqlQuery query;
    std::string ignored;
    return object != nullptr && !PlainSelectOf(*object, query, ignored).empty() ? query.Arguments.size() : 0;
}

void RowReader::StatementCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

RowReader::RowReader() = default;
RowReader::~RowReader() = default;

bool RowReader::Open(QXRSE_OBJECT object, sqlite3* connection, const std::vector<std::string>& arguments, std::string& error) {
    // The old retrieval is dropped before anything can fail, so Read after a failed Open reports
    // an error instead of giving rows of the earlier SELECT.
    statement_.reset();
    columns_.clear();
    count_ = next_ = 0;
    // Kept because Read and SkipTo fetch their error texts from the connection.
    connection_ = connection;
    if (object == nullptr) {
        error = "There is no rowsheet object.";
        return false;
    }
    if (connection == nullptr) {
        error = "There is no database connection.";
        return false;
    }
    // A quoted name the database lacks is an error, never a text in its place.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    SqlQuery query;
    const std::string sql = PlainSelectOf(*object, query, error);
    if (sql.empty()) return false;
    if (arguments.size() != query.Arguments.size()) {
        error = "The SELECT asks for " + std::to_string(query.Arguments.size()) + " retrieval arguments, not " +
                std::to_string(arguments.size()) + ".";
        return false;
    }
    statement_.reset(Prepared(connection, sql, query, arguments, error));
    if (statement_ == nullptr) return false;
    // The count without reading a row's values: the database counts the SELECT's rows.
    std::unique_ptr<sqlite3_stmt, StatementCloser> counting(Prepared(connection, "SELECT count(*) FROM (" + sql + ")", query, arguments, error));
    // When counting is null, Prepared has already given the reason; when the step fails, it is
    // taken from the connection. Either way the row statement goes too, as Read cannot work
    // without a count.
    if (counting == nullptr || sqlite3_step(counting.get()) != SQLITE_ROW) {
        if (counting != nullptr) error = sqlite3_errmsg(connection);
        statement_.reset();
        return false;
    }
    count_ = size_t(std::max<sqlite3_int64>(0, sqlite3_column_int64(counting.get(), 0)));
    const int width = sqlite3_column_count(statement_.get());
    for (int i = 0; i < width; ++i) columns_.emplace_back(sqlite3_column_name(statement_.get(), i));
    return true;
}

bool RowReader::SkipTo(size_t first, std::string& error) {
    // A statement only steps forward, so an earlier row means a new start. With next_ at 10, a
    // first of 4 resets and steps over four rows, while a first of 12 steps over two. The reset
    // keeps the bound arguments.
    if (first < next_ || next_ >= count_) {
        sqlite3_reset(statement_.get());
        next_ = 0;
    }
    for (; next_ < first; ++next_) {
        if (sqlite3_step(statement_.get()) == SQLITE_ROW) continue;
        error = "The rows changed while they were read: " + std::string(sqlite3_errmsg(connection_));
        return false;
    }
    return true;
}

bool RowReader::Read(size_t first, size_t count, std::vector<QXRSE_Row>& rows, std::string& error) {
    if (statement_ == nullptr) {
        error = "The rows were not retrieved.";
        return false;
    }
    // A start at or past the end is no fault: it succeeds and adds no rows.
    if (first >= count_) return true;
    if (!SkipTo(first, error)) return false;
    const int width = int(columns_.size());
    // The end is cut to the counted rows: with 10 rows, a first of 8 and a count of 5, it is 10
    // and two rows are read. They are appended to what rows already holds.
    for (const size_t end = std::min(count_, first + count); next_ < end; ++next_) {
        // No row before count_ is reached means that the result no longer matches the count or
        // that the database failed. Rows read up to here stay in rows, and the caller decides
        // about them.
        if (sqlite3_step(statement_.get()) != SQLITE_ROW) {
            error = "The rows changed while they were read: " + std::string(sqlite3_errmsg(connection_));
            return false;
        }
        QXRSE_Row& row = rows.emplace_back();
        row.reserve(size_t(width));
        for (int i = 0; i < width; ++i) {
            // SQLite turns numbers into text here and gives null for NULL. The pointer lasts until
            // the next step at most, so the text is copied into the row at once.
            const unsigned char* text = sqlite3_column_text(statement_.get(), i);
            row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    }
    return true;
}

}  // namespace qxrse
