/*
 * Reads the schema of a SQLite database over a read-only connection and turns it into records of
 * tables, columns and keys. QXVM_DbConnect has to succeed first; QXVM_FormOp5337 then lists the
 * tables without their columns, and QXVM_DbDescribeTable fills in one table on request. The
 * catalog queries go through Statement, where a query that cannot be prepared looks like one
 * without rows. QXVM_DbDescribeSelect works apart from the catalog and reads result columns from a
 * statement it prepares but does not run.
 */
#include "platform/qxdts/database_catalog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace {

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* connection, const std::string& sql) {
        sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the argument need not outlive this call.
        if (statement_) sqlite3_bind_text(statement_, index, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    bool Step() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
    // Integer and Text read the current row, so they are valid only after Step has returned true.
    int Integer(int column) const { return sqlite3_column_int(statement_, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// An identifier in double quotes, its own quotes doubled.
std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    // For example, a"b becomes "a""b", which SQL reads back as the one name a"b.
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool SameName(const std::string& left, const std::string& right) {
    // The sizes are compared first because std::equal takes no end for the right side and would
    // run past a shorter name.
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

constexpr const char kExcludedPrefix[] = "qx_";

std::vector<std::string> SchemaNames(sqlite3* connection) {
    std::vector<std::string> schemas;
    Statement statement(connection, "SELECT name FROM pragma_database_list WHERE name <> 'temp' ORDER BY seq");
    while (statement.Step()) schemas.push_back(statement.Text(0));
    return schemas;
}

void AddSchemaTables(sqlite3* connection, const std::string& schema, TableCatalog& catalog) {
    // An underscore is a wildcard in LIKE, so it is escaped: sqlite_sequence is left out, but a
    // table called sqliteX is still listed. The schema name cannot be bound as a parameter here,
    // hence the quoting.
    Statement statement(connection, "SELECT name, type FROM " + QuoteIdentifier(schema) +
                                        ".sqlite_schema WHERE type IN ('table', 'view')"
                                        " AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name");
    while (statement.Step()) {
        CatalogTable table;
        table.Name = statement.Text(0);
        table.Owner = schema;
        table.IsView = statement.Text(1) == "view";
        // Searching from position 0 backwards finds the prefix only at the start of the name. Such
        // tables stay in the catalog and are merely marked.
        table.Excluded = table.Name.rfind(kExcludedPrefix, 0) == 0 ? 1 : 0;
        catalog.Tables.push_back(std::move(table));
    }
}

// The 1-based position of a column of the table, or 0.
int ColumnPosition(const CatalogTable& table, const std::string& name) {
    const auto found = std::find_if(table.Columns.begin(), table.Columns.end(),
                                    [&](const CatalogColumn& column) { return SameName(column.Name, name); });
    return found == table.Columns.end() ? 0 : static_cast<int>(found - table.Columns.begin()) + 1;
}

// Columns and the primary key's positions in key order; false when the table is unknown.
bool ReadColumns(sqlite3* connection, CatalogTable& table) {
    Statement statement(connection, "SELECT name, type, pk FROM pragma_table_info(?1, ?2) ORDER BY cid");
    statement.Bind(1, table.Name);
    statement.Bind(2, table.Owner);
    std::vector<std::pair<int, int>> keyOrder;  // key sequence, position
    while (statement.Step()) {
        CatalogColumn column;
        column.Name = statement.Text(0);
        column.DeclaredType = statement.Text(1);
        column.Type = QXVM_MapDeclaredType(column.DeclaredType.c_str());
        column.DatabaseType = column.Type.DatabaseType;
        table.Columns.push_back(std::move(column));
        // pk is 0 for a column outside the key, else its 1-based place in the key. With columns a,
        // b, c and PRIMARY KEY (c, a) the pairs are (2,1) and (1,3); sorting them gives Positions
        // 3, 1.
        if (statement.Integer(2) > 0) keyOrder.emplace_back(statement.Integer(2), static_cast<int>(table.Columns.size()));
    }
    if (!keyOrder.empty()) {
        std::sort(keyOrder.begin(), keyOrder.end());
        CatalogKey key;
        for (const auto& entry : keyOrder) key.Positions.push_back(entry.second);
        key.ColumnCount = static_cast<int>(key.Positions.size());
        table.PrimaryKey = std::move(key);
    }
    return !table.Columns.empty();
}

void ReadForeignKeys(sqlite3* connection, CatalogTable& table) {
    Statement statement(connection,
                        "SELECT id, \"table\", \"from\" FROM pragma_foreign_key_list(?1, ?2) ORDER BY id, seq");
    statement.Bind(1, table.Name);
    statement.Bind(2, table.Owner);
    int currentId = -1;
    while (statement.Step()) {
        // Rows come ordered by id, so a change of id starts a new key and further rows add columns
        // to it. Ids start at 0, so -1 makes the first row open a key.
        if (statement.Integer(0) != currentId) {
            currentId = statement.Integer(0);
            table.ForeignKeys.push_back(CatalogKey{0, {}, statement.Text(1)});
        }
        CatalogKey& key = table.ForeignKeys.back();
        // Looks the name up in table.Columns, so ReadColumns must have run first; a name not found
        // there gives position 0.
        key.Positions.push_back(ColumnPosition(table, statement.Text(2)));
        key.ColumnCount = static_cast<int>(key.Positions.size());
    }
}

bool StartsWithKeyword(const char* text, const char* keyword) {
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    const size_t length = std::strlen(keyword);
    // The comparison succeeds only if text has at least length characters, so text[length] is at
    // worst the NUL. SELECT* matches, while SELECTED does not, because a letter follows the
    // keyword.
    return strncasecmp(text, keyword, length) == 0 && !std::isalnum(static_cast<unsigned char>(text[length])) &&
           text[length] != '_';
}

bool OnlyBlanks(const char* text) {
    return std::all_of(text, text + std::strlen(text), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

BOOL QXVM_DbConnect(DbTransaction* transaction, const char* path, std::string& reason) {
    // The old connection goes first, so a failed connect leaves the transaction disconnected
    // rather than on its former database.
    QXVM_DbDisconnect(transaction);
    sqlite3* connection = nullptr;
    int status = sqlite3_open_v2(path, &connection, SQLITE_OPEN_READONLY, nullptr);
    if (status == SQLITE_OK) {
        // SQLite opens files lazily, so a file that is not a database may only show itself at the
        // first read. This query forces that read now.
        status = sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (status != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // usually still yields a handle that must be closed.
        reason = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(status);
        sqlite3_close(connection);
        return FALSE;
    }
    transaction->Connection = connection;
    transaction->Path = path;
    return TRUE;
}

// Each pointer is nulled after its release, so disconnecting again, as QXVM_DbConnect does on
// every call, frees nothing twice.
void QXVM_DbDisconnect(DbTransaction* transaction) {
    QXVM_DbFreeCatalog(nullptr, transaction->Catalog);
    transaction->Catalog = nullptr;
    QXVM_HashTableFree(transaction->DisplayFormats);
    transaction->DisplayFormats = nullptr;
    QXVM_HashTableFree(transaction->NamedStyles);
    transaction->NamedStyles = nullptr;
    transaction->Status = 0;
    sqlite3_close(transaction->Connection);
    transaction->Connection = nullptr;
    transaction->Path.clear();
}

// On success the caller owns the catalog and releases it with QXVM_DbFreeCatalog. On FALSE the out
// parameter is left as it was.
BOOL QXVM_FormOp5337(DbTransaction* transaction, TableCatalog** catalog) {
    if (!transaction || !transaction->Connection || !catalog) return FALSE;
    auto loaded = std::make_unique<TableCatalog>();
    for (const std::string& schema : SchemaNames(transaction->Connection)) {
        AddSchemaTables(transaction->Connection, schema, *loaded);
    }
    *catalog = loaded.release();
    return TRUE;
}

BOOL QXVM_DbDescribeTable(DbTransaction* transaction, CatalogTable* table, int /*flag*/) {
    if (!transaction || !transaction->Connection || !table) return FALSE;
    // A described table is answered from its record, so later schema changes do not show in it.
    // After a failure the flag stays unset and the next call reads again.
    if (table->Described) return TRUE;
    table->Columns.clear();
    table->PrimaryKey.reset();
    table->ForeignKeys.clear();
    if (!ReadColumns(transaction->Connection, *table)) return FALSE;
    ReadForeignKeys(transaction->Connection, *table);
    table->Described = true;
    return TRUE;
}

void QXVM_DbFreeCatalog(void* /*heap*/, TableCatalog* catalog) { delete catalog; }

// Returns the primary key's column names in key order, each ended by a NUL, with one more NUL
// closing the list. Key columns id and line give id, NUL, line, NUL, NUL: 9 bytes. A table without
// a primary key gives a single NUL and TRUE. The caller frees the block with QXVM_DbOp5373.
BOOL QXVM_DbOp5372(DbTransaction* transaction, const char* table, const char* owner, char** names) {
    if (!names) return FALSE;
    *names = nullptr;
    CatalogTable described;
    described.Name = table ? table : "";
    described.Owner = owner && *owner ? owner : "main";
    if (!QXVM_DbDescribeTable(transaction, &described, 1)) return FALSE;
    std::string list;
    if (described.PrimaryKey) {
        for (int position : described.PrimaryKey->Positions) list += described.Columns[size_t(position) - 1].Name + '\0';
    }
    list += '\0';
    *names = new char[list.size()];
    // The list contains NULs, so it is copied by its size; a C string copy would stop after the
    // first name.
    std::memcpy(*names, list.data(), list.size());
    return TRUE;
}

void QXVM_DbOp5373(DbTransaction* /*transaction*/, char* names) { delete[] names; }

BOOL QXVM_DbDescribeSelect(DbTransaction* transaction, const char* select, std::vector<SelectColumn>& columns,
                           std::string& reason) {
    columns.clear();
    if (!transaction || !transaction->Connection) {
        reason = "no database is connected";
        return FALSE;
    }
    if (!select || !(StartsWithKeyword(select, "SELECT") || StartsWithKeyword(select, "WITH"))) {
        reason = "only a SELECT can be described";
        return FALSE;
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(transaction->Connection, select, -1, &raw, &tail) != SQLITE_OK) {
        reason = sqlite3_errmsg(transaction->Connection);
        return FALSE;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    // tail points just past the first statement, so a closing semicolon passes but anything except
    // blanks after it is refused, even a comment.
    if (!statement || !OnlyBlanks(tail) || !sqlite3_stmt_readonly(raw) || sqlite3_column_count(raw) == 0) {
        reason = "only one SELECT can be described";
        return FALSE;
    }
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
        // SQLite gives a declared type only for a result that is directly a table column; an
        // expression such as count(*) gives null and is mapped from empty text.
        const char* declared = sqlite3_column_decltype(raw, i);
        SelectColumn column{sqlite3_column_name(raw, i), declared ? declared : "", {}};
        column.Type = QXVM_MapDeclaredType(column.DeclaredType.c_str());
        columns.push_back(std::move(column));
    }
    return TRUE;
}
