// Retrieval: a rowsheet object's rows read from a database through the SELECT its table part
// keeps ("retrieve", in the painter form). The SELECT is turned into plain SQL with every name
// quoted and run as one read-only statement; nothing else of the object changes.
//
// Ownership: the rows are the caller's values.
#pragma once

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_objects.h"

struct sqlite3;

struct QXRSE_RetrievedRows {
    std::vector<std::string> Columns;            // the result's column names, in order
    std::vector<std::vector<std::string>> Rows;  // each value as text, "" for NULL
};

// Fills rows from the connection; FALSE with the reason in error when the object has no SELECT,
// its SELECT cannot be read, asks for retrieval arguments or the database refuses it.
BOOL QXRSE_Retrieve(QXRSE_OBJECT object, sqlite3* connection, QXRSE_RetrievedRows* rows, std::string* error);
