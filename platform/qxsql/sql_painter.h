// The SQL painter, a window of its own ("SQL Select") that edits a SELECT and reports it back
// to the painter that opened it (messages 0x425 to 0x427), and the database's remote procedures.
//
// Ownership: the painter that opens it hands it a shareable block (QXSQL_SelectRequest) that
// stays the sender's; the SQL painter copies what it needs at once. Its report is a new block
// (QXSQL_SelectResult, flag QXVM_SHARED_FREE_AFTER_USE) whose SELECT text and parsed query the
// receiver frees; the receiver frees the block.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/qxvm/shared_blocks.h"
#include "platform/win32/windows.h"

struct ContextRecord;
struct SqlQuery;

// The painter's frame answers: 0x425 (wParam the frame to report to); it sends that frame 0x426
// (wParam the SQL painter window, lParam the result block) and 0x427 when it goes.
inline constexpr UINT QXSQL_REPORT_TO = 0x425;
inline constexpr UINT QXSQL_RESULT = 0x426;
inline constexpr UINT QXSQL_CLOSED = 0x427;
// The Type word of the blocks below: a SELECT, not a plain text.
inline constexpr WORD QXSQL_SHARED_SELECT = 2;

inline constexpr int QXSQL_ITEM_WHERE = 103;
inline constexpr int QXSQL_ITEM_RETURN = 104;

// What a painter hands the SQL painter to start from.
struct QXSQL_SelectRequest {
    QXVM_SharedTextData Header;  // Type QXSQL_SHARED_SELECT, Text unused
    DWORD Reserved;
    SqlQuery* Query;  // the parsed SELECT, null for none
    char* Select;     // its text, null for none
    QXVM_HEAP Heap;   // where the report's SELECT text goes
    DWORD Group;
    char Title[256];  // the caption of the sender's frame
    BYTE Spare[32];
};

// What the SQL painter reports: the new SELECT and what changed against the one it was given.
struct DataSourcePoke {
    DWORD Reserved;
    SqlQuery* Query;       // the parsed new SELECT (QXVM_SqlFreeQuery)
    char* Select;          // the new SELECT in the painter form, on the request's heap and group
    QXVM_HEAP Heap;
    DWORD Group;
    DWORD ColumnsChanged;  // the column list differs from the request's
    DWORD TextOnly;        // only the rest of the text (the WHERE part) changed
    DWORD TextOnlyAgain;   // read as TextOnly; the SQL painter leaves it 0
    DWORD Reserved2;
    DWORD Rebuild;         // rebuild the table part without asking; the SQL painter leaves it 0
};
struct QXSQL_SelectResult {
    QXVM_SharedTextData Header;  // Type QXSQL_SHARED_SELECT, flag QXVM_SHARED_FREE_AFTER_USE
    DataSourcePoke Poke;
};

// What the script view hands the SQL painter for a statement: zero but for its flag (the SQL
// painter frees it) and the heap of the script; a block of QXSQL_STATEMENT_REQUEST_SIZE bytes.
struct QXSQL_StatementRequest {
    QXVM_SharedTextData Header;  // Flags QXVM_SHARED_FREE_AFTER_USE, Type 0, Text unused
    QXVM_HEAP Heap;
};
inline constexpr SIZE_T QXSQL_STATEMENT_REQUEST_SIZE = 314;
static_assert(sizeof(QXSQL_StatementRequest) <= QXSQL_STATEMENT_REQUEST_SIZE);

// The SQL painter's window over the block's SELECT (a block handle, or null to start empty);
// null when none opened (no database connection). For a script statement mode (painterId, see
// script_statement.h) the block is a QXSQL_StatementRequest and Return reports the statement
// as text: a block of type QXVM_SHARED_TEXT whose text lies inside the block.
HWND QXSQL_OpenSqlPainter(HWND owner, DWORD painterId, DWORD kind, DWORD flags, ContextRecord* context, HANDLE block,
                          DWORD reserved);
// The database's stored procedures for the script view's Paste: FALSE, SQLite has none.
BOOL QXSQL_SelectRemoteProcedures(ContextRecord* context, HWND owner, char* buffer, DWORD size);
