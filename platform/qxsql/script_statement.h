// The embedded SQL statements the SQL painter writes for a script: from the table, the columns
// and the WHERE part a person chose, one statement of the mode, names in double quotes and the
// script's variables as ":name". A placeholder between "/*" and "*/" stands where the script must
// name something the painter cannot know (the cursor).
#pragma once

#include <string>

#include "platform/qxvm/select_text.h"
#include "platform/win32/windows.h"

// The painter modes of the script view's statements.
inline constexpr DWORD QXSQL_MODE_CURSOR_DECLARE = 1000;
inline constexpr DWORD QXSQL_MODE_CURSOR_FETCH = 1001;
inline constexpr DWORD QXSQL_MODE_CURSOR_UPDATE = 1002;
inline constexpr DWORD QXSQL_MODE_CURSOR_DELETE = 1003;
inline constexpr DWORD QXSQL_MODE_SELECT = 1004;
inline constexpr DWORD QXSQL_MODE_INSERT = 1005;
inline constexpr DWORD QXSQL_MODE_UPDATE = 1006;
inline constexpr DWORD QXSQL_MODE_DELETE = 1007;
// The stored procedures' statements: the data source (SQLite) has none, so no painter opens.
inline constexpr DWORD QXSQL_MODE_PROCEDURE_DECLARE = 1020;
inline constexpr DWORD QXSQL_MODE_PROCEDURE_FETCH = 1021;

namespace qxsql {
// Whether the mode is one of the statements above.
bool IsScriptStatementMode(DWORD mode);
// The statement, lines ended by CR LF but the last, which ends with ";".
std::string ScriptStatement(DWORD mode, const SqlQuery& chosen);
// The script variable of a column: its name with every character other than a letter, a digit
// or "_" turned into "_".
std::string ScriptVariable(const std::string& column);
}  // namespace qxsql
