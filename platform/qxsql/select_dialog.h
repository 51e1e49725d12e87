// The SQL services' table selection ("Quick Select"): the catalog's tables, the chosen table's
// columns (BLOB columns are never offered), and the SELECT of the choice in its painter form.
// The caller checks the choice through its callback before the dialog ends: the key columns of
// the table, the columns left out, and whether every key column is selected.
//
// Ownership: the records handed to the callback are the dialog's, alive for the call; the
// SELECT answered is on the context heap, in the caller's allocation group.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

struct ContextRecord;
struct DbTransaction;

inline constexpr UINT QXSQL_DIALOG_QUICK_SELECT = 100;
inline constexpr int QXSQL_ITEM_TABLES = 101;
inline constexpr int QXSQL_ITEM_COLUMNS = 102;

struct QXSQL_SelectColumn {
    std::string Name;
    int DatabaseType = 0;
    int Included = 0;
    int Key = 0;
};

struct QXSQL_SelectTable {
    std::string Name;
    std::string Owner;
    std::vector<QXSQL_SelectColumn> Columns;
};

// What the caller of the dialog checks; every operation answers 0.
class IQXSQL_TableSelectCallback {
public:
    virtual int SetCaption(HWND dialog) = 0;
    virtual int CheckSingleTableKeys(int* flag, std::vector<QXSQL_SelectTable>* tables, DbTransaction* connection) = 0;
    virtual int CheckUnselectedType21(int* flag, std::vector<QXSQL_SelectTable>* tables) = 0;
    virtual int CheckKeyColumnsSelected(HWND list, int* flag, int* count, std::vector<int>* positions, const char* table,
                                        const char* owner, std::vector<QXSQL_SelectColumn>* columns,
                                        DbTransaction* connection) = 0;

protected:
    ~IQXSQL_TableSelectCallback() = default;
};

// The SELECT chosen (heap text, group), or null on Cancel or without a connection. With the
// flag 1 one table is chosen; the dialog offers one table in either case.
char* QXSQL_RunSelectDialog(ContextRecord* context, HWND owner, IQXSQL_TableSelectCallback* callback, DWORD group,
                            int singleTable);
