// SQL services without a counterpart in SQLite: each answers failure.
#include "platform/qxsql/sql_painter.h"

// SQLite has no stored procedures: there is none to choose.
BOOL QXSQL_SelectRemoteProcedures(ContextRecord*, HWND, char* buffer, DWORD size) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return FALSE;
}
