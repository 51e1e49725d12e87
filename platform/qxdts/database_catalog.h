// The data source of the designer: a SQLite database file opened read-only, held in the
// transaction block, and the catalog of its tables (with their columns and keys) that the form
// painter reads. The block owns its connection and its catalog; the caller owns the block.
// Every text that names a table or a schema reaches SQLite as a bound parameter or a quoted
// identifier, so a name never changes what a statement does.
#pragma once

#include "platform/qxvm/keyed_table.h"
#include "platform/qxvm/sql_type_mapping.h"
#include "platform/win32/windows.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct CatalogColumn {
    std::string Name;
    std::string DeclaredType;
    int DatabaseType = SQL_TYPE_CHAR;
    SqlColumnType Type;
};

// A primary key (positions in key order) or a foreign key (positions of the referencing
// columns and the table it references).
struct CatalogKey {
    int ColumnCount = 0;
    std::vector<int> Positions;  // 1-based, in the table's column list
    std::string ReferencedTable;
};

struct CatalogTable {
    std::string Name;
    std::string Owner;  // "main" or the schema name of an attached database
    int Excluded = 0;   // the designer's own tables ("qx_…"): hidden from every look-up
    bool IsView = false;
    bool Described = false;
    std::vector<CatalogColumn> Columns;
    std::optional<CatalogKey> PrimaryKey;
    std::vector<CatalogKey> ForeignKeys;
};

struct TableCatalog {
    std::vector<CatalogTable> Tables;
};

// The transaction block: the open connection and what is known of its database.
struct DbTransaction {
    sqlite3* Connection = nullptr;  // opened read-only
    std::string Path;
    std::string CurrentUser = "main";
    DWORD Status = 0;                // nonzero when reading the display formats failed
    TableCatalog* Catalog = nullptr;  // loaded on first use
    QXVM_HashTable* DisplayFormats = nullptr;  // QXVM_DisplayFormat values, loaded on first use
    QXVM_HashTable* NamedStyles = nullptr;     // QXVM_NamedStyle values, loaded on first use
};

// A column of a SELECT's result: its name and declared type (empty for an expression).
struct SelectColumn {
    std::string Name;
    std::string DeclaredType;
    SqlColumnType Type;
};

// Opens the database file read-only into the block (closing what it held); a missing file, a
// file that is not a SQLite database or one that cannot be read fails with the reason.
BOOL QXVM_DbConnect(DbTransaction* transaction, const char* path, std::string& reason);
// Closes the connection and frees the catalog, the display formats and the named styles.
void QXVM_DbDisconnect(DbTransaction* transaction);

// Loads the catalog of the connection's tables and views (columns not yet described).
BOOL QXVM_FormOp5337(DbTransaction* transaction, TableCatalog** catalog);
// Fills a table's columns, primary key and foreign keys.
BOOL QXVM_DbDescribeTable(DbTransaction* transaction, CatalogTable* table, int flag);
void QXVM_DbFreeCatalog(void* heap, TableCatalog* catalog);
// The primary key's column names in key order: consecutive zero-terminated names ended by an
// empty name (only the end for a table without a key); freed with QXVM_DbOp5373.
BOOL QXVM_DbOp5372(DbTransaction* transaction, const char* table, const char* owner, char** names);
void QXVM_DbOp5373(DbTransaction* transaction, char* names);

// The columns a SELECT of the user would give, without running it: one read-only SELECT (or
// WITH) statement is accepted; anything else fails with the reason.
BOOL QXVM_DbDescribeSelect(DbTransaction* transaction, const char* select, std::vector<SelectColumn>& columns,
                           std::string& reason);
