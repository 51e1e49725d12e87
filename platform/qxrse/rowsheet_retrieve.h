// Retrieval: a rowsheet object's rows read from a database through the SELECT its table part
// keeps ("retrieve", in the painter form). The SELECT is turned into plain SQL with every name
// quoted and run as one read-only statement; nothing else of the object changes. Its retrieval
// arguments (":name" in the SELECT) are bound in the order the SELECT declares them.
//
// Ownership: the rows are the caller's values; a RowReader owns its statement and needs its
// connection open while it lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_objects.h"

struct sqlite3;
struct sqlite3_stmt;

using QXRSE_Row = std::vector<std::string>;  // each value as text, "" for NULL

struct QXRSE_RetrievedRows {
    std::vector<std::string> Columns;  // the result's column names, in order
    std::vector<QXRSE_Row> Rows;
};

// Fills rows from the connection; FALSE with the reason in error when the object has no SELECT,
// its SELECT cannot be read, asks for retrieval arguments or the database refuses it.
BOOL QXRSE_Retrieve(QXRSE_OBJECT object, sqlite3* connection, QXRSE_RetrievedRows* rows, std::string* error);

namespace qxrse {

// The retrieval arguments the object's SELECT declares; none when it has no SELECT it can read.
size_t RetrievalArgumentCount(QXRSE_OBJECT object);

// A retrieval read a stretch of rows at a time, so that only the rows asked for are held: Open
// has the database count the SELECT's rows, reading none; Read steps on to the rows asked for,
// or starts the statement again for rows before its place.
class RowReader {
public:
    RowReader();
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Prepares the object's SELECT with the arguments (one for each it declares, "" for NULL)
    // and counts its rows; false with the reason.
    bool Open(QXRSE_OBJECT object, sqlite3* connection, const std::vector<std::string>& arguments, std::string& error);
    const std::vector<std::string>& Columns() const { return columns_; }
    size_t RowCount() const { return count_; }
    // The rows from first on, at most count of them (fewer past the end); false with the reason
    // when the database fails on the way.
    bool Read(size_t first, size_t count, std::vector<QXRSE_Row>& rows, std::string& error);

private:
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    // Steps over rows up to row `first`; false with the reason.
    bool SkipTo(size_t first, std::string& error);

    std::unique_ptr<sqlite3_stmt, StatementCloser> statement_;
    sqlite3* connection_ = nullptr;
    std::vector<std::string> columns_;
    size_t count_ = 0;
    size_t next_ = 0;  // the row the next step gives
};

}  // namespace qxrse
