// SQL services not built yet, or without a counterpart in SQLite: each answers failure.
#include "platform/qxsql/sql_painter.h"

// The SQL painter window is not built yet: none opens, and the block stays the caller's.
HWND QXSQL_OpenSqlPainter(HWND, DWORD, DWORD, DWORD, ContextRecord*, HANDLE, DWORD) { return nullptr; }

// SQLite has no stored procedures: there is none to choose.
BOOL QXSQL_SelectRemoteProcedures(ContextRecord*, HWND, char* buffer, DWORD size) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return FALSE;
}
