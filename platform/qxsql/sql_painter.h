// The SQL painter, a window of its own that edits a SELECT and reports it back to the painter
// that opened it (messages 0x425 to 0x427), and the database's remote procedures.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

// The painter's frame answers: 0x425 (wParam the frame to report to); it sends that frame 0x426
// with the shareable block of its result and 0x427 when it goes.
inline constexpr UINT QXSQL_REPORT_TO = 0x425;
inline constexpr UINT QXSQL_RESULT = 0x426;
inline constexpr UINT QXSQL_CLOSED = 0x427;

// The SQL painter's window over the block's SELECT; null when none opened.
HWND QXSQL_OpenSqlPainter(HWND owner, DWORD painterId, DWORD kind, DWORD flags, ContextRecord* context, HANDLE block,
                          DWORD reserved);
// The database's stored procedures for the script view's Paste: FALSE, SQLite has none.
BOOL QXSQL_SelectRemoteProcedures(ContextRecord* context, HWND owner, char* buffer, DWORD size);
