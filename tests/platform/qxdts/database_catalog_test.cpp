/*
 * Builds small SQLite files in a temporary directory, connects a transaction block to them and
 * checks what the catalog calls report about tables, columns, keys and SELECT statements. The
 * helpers turn each structured answer into short text, so that a table of cases can hold the
 * expected result as a literal. A test that needs data calls Connect first; those that skip it
 * check the refusals. TearDown disconnects in both situations, before the directory member is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"
#include "tests/support/temporary_directory.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

// Holds one example of each shape the tests ask about: a key whose order differs from the column
// order, a foreign key, a table without a key, a table the catalog marks as excluded, names with a
// space and a quote, and a view.
constexpr const char kShopSchema[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city TEXT, photo BLOB);"
    "CREATE TABLE orders (order_id INTEGER, line INTEGER, cust_id INTEGER REFERENCES customers(cust_id),"
    " total DECIMAL(10,2), placed DATE, PRIMARY KEY (line, order_id));"
    "CREATE TABLE notes (body TEXT);"
    "CREATE TABLE qx_settings (k TEXT);"
    "CREATE TABLE \"odd \"\"name\" (\"a b\" INT PRIMARY KEY);"
    "CREATE VIEW big_orders AS SELECT order_id, total FROM orders WHERE total > 100;";

// A database made for the test, connected through a transaction block.
class DatabaseCatalog : public ::testing::Test {
protected:
    // Closes its own handle before returning, so the file is complete and unlocked when the code
    // under test opens it.
    std::string MakeDatabase(const char* name, const char* schema) {
        const std::string path = (directory / name).string();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        return path;
    }

    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves this function but not
    // the test that called it.
    void Connect() {
        std::string reason;
        ASSERT_TRUE(QXVM_DbConnect(&transaction, MakeDatabase("shop.db", kShopSchema).c_str(), reason)) << reason;
    }

    // "owner.name [view] [excluded]" per table, in catalog order.
    std::vector<std::string> TableLines() {
        TableCatalog* catalog = nullptr;
        EXPECT_TRUE(QXVM_FormOp5337(&transaction, &catalog));
        std::vector<std::string> lines;
        for (const CatalogTable& table : catalog->Tables) {
            lines.push_back(table.Owner + "." + table.Name + (table.IsView ? " view" : "") +
                            (table.Excluded ? " excluded" : ""));
        }
        // The catalog belongs to the caller and is given back once its text has been copied out.
        QXVM_DbFreeCatalog(nullptr, catalog);
        return lines;
    }

    // The described table as text: columns with their types, then its keys.
    std::string Described(const char* name, const char* owner = "main") {
        CatalogTable table;
        table.Name = name;
        table.Owner = owner;
        if (!QXVM_DbDescribeTable(&transaction, &table, 1)) return "<none>";
        std::string text;
        for (const CatalogColumn& column : table.Columns) text += column.Name + ":" + std::to_string(column.DatabaseType) + " ";
        // Writes a key as its column count, the column positions in key order and the referenced
        // table. The key (line, order_id) of orders becomes "2(2,1,)", because line is the second
        // column and order_id the first, counted from 1.
        auto keyText = [](const CatalogKey& key) {
            std::string positions;
            for (int position : key.Positions) positions += std::to_string(position) + ",";
            return std::to_string(key.ColumnCount) + "(" + positions + ")" + key.ReferencedTable;
        };
        text += "pk " + (table.PrimaryKey ? keyText(*table.PrimaryKey) : std::string("-"));
        for (const CatalogKey& key : table.ForeignKeys) text += " fk " + keyText(key);
        return text;
    }

    std::vector<std::string> KeyNames(const char* table, const char* owner) {
        char* names = nullptr;
        if (!QXVM_DbOp5372(&transaction, table, owner, &names)) return {"<none>"};
        std::vector<std::string> list;
        for (const char* name = names; *name; name += std::strlen(name) + 1) list.push_back(name);
        QXVM_DbOp5373(&transaction, names);
        return list;
    }

    // Also runs after tests that did not connect, so disconnecting an unconnected block has to
    // work.
    void TearDown() override { QXVM_DbDisconnect(&transaction); }

    qxtest::TemporaryDirectory directory;
    DbTransaction transaction;
};

TEST_F(DatabaseCatalog, ConnectRefusesWhatIsNotAReadableDatabase) {
    qxtest::WriteFile(directory / "text.db", "this is not a database, it is a plain text file of some length\n");
    // A missing file must be refused and not created, a text file fails on its content, and a
    // directory fails on reading.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(directory / "missing.db").string(), "unable to open database file"},
        {(directory / "text.db").string(), "file is not a database"},
        {directory.Path().string(), "disk I/O error"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(QXVM_DbConnect(&transaction, c.path.c_str(), reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        // A refused connect leaves the block unconnected, so the next case can use it again.
        EXPECT_EQ(transaction.Connection, nullptr);
    }
}

TEST_F(DatabaseCatalog, ConnectionIsReadOnly) {
    Connect();
    // The table notes exists and the statement is valid, so the failure comes from the connection
    // and not from the SQL.
    EXPECT_NE(sqlite3_exec(transaction.Connection, "INSERT INTO notes VALUES ('x')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(transaction.CurrentUser, "main");
}

TEST_F(DatabaseCatalog, CatalogListsTablesAndViewsOfEverySchema) {
    Connect();
    const std::string other = MakeDatabase("other.db", "CREATE TABLE t (id INTEGER PRIMARY KEY, shop_id INT);");
    sqlite3_stmt* attach = nullptr;
    // The path is bound as a parameter, so it needs no quoting whatever characters the temporary
    // directory has in its name.
    sqlite3_prepare_v2(transaction.Connection, "ATTACH ?1 AS other", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, other.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(attach), SQLITE_DONE);
    sqlite3_finalize(attach);
    // Sorted by owner and then by name, with the view among the tables. The excluded table is
    // listed and marked, not left out.
    EXPECT_EQ(TableLines(), (std::vector<std::string>{"main.big_orders view", "main.customers", "main.notes",
                                                      "main.odd \"name", "main.orders", "main.qx_settings excluded",
                                                      "other.t"}));
    EXPECT_EQ(Described("t", "other"), "id:5 shop_id:5 pk 1(1,)");
    // SQLite by itself would find a bare t in the attached database, so this shows that the owner
    // limits the search.
    EXPECT_EQ(Described("t"), "<none>");
}

TEST_F(DatabaseCatalog, TablesAreDescribedWithTheirKeys) {
    Connect();
    // The foreign key of orders reads "1(3,)customers": one column, the third, cust_id. The view
    // reports the column types of the table behind it but has no key. The last two names exist
    // nowhere, and text that looks like SQL is looked up as a name like the others.
    const struct {
        const char* table;
        const char* described;
    } cases[] = {
        {"customers", "cust_id:5 cust_name:2 city:2 photo:21 pk 1(1,)"},
        {"orders", "order_id:5 line:5 cust_id:5 total:17 placed:7 pk 2(2,1,) fk 1(3,)customers"},
        {"notes", "body:2 pk -"},
        {"big_orders", "order_id:5 total:17 pk -"},
        {"odd \"name", "a b:5 pk 1(1,)"},
        {"missing", "<none>"},
        {"customers'; DROP TABLE customers; --", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Described(c.table), c.described) << c.table;
    // Asks for the first case again, to show that the odd names in between changed nothing.
    EXPECT_EQ(Described("customers"), "cust_id:5 cust_name:2 city:2 photo:21 pk 1(1,)");
}

TEST_F(DatabaseCatalog, KeyNamesComeInKeyOrder) {
    Connect();
    // orders answers in the order of its key, line before order_id, though its columns are
    // declared the other way round. An empty owner still finds customers, while an unknown owner
    // fails just like a missing table.
    const struct {
        const char* table;
        const char* owner;
        std::vector<std::string> names;
    } cases[] = {
        {"orders", "main", {"line", "order_id"}},
        {"customers", "", {"cust_id"}},
        {"notes", "main", {}},
        {"missing", "main", {"<none>"}},
        {"customers", "nowhere", {"<none>"}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyNames(c.table, c.owner), c.names) << c.table << " " << c.owner;
}

TEST_F(DatabaseCatalog, SelectsAreDescribedWithoutRunning) {
    Connect();
    // VARCHAR(40) keeps its length and DECIMAL(10,2) its scale, while TEXT and an expression
    // without a declared type become char(255). Outer spaces, lower case and one closing semicolon
    // are accepted. SELECTED shows that the keyword has to be a whole word; a WITH passes that
    // first check, so a DELETE behind it is refused with the other message.
    const struct {
        const char* select;
        bool described;
        const char* columns;  // "name:coltype " per column, or the reason
    } cases[] = {
        {"SELECT cust_id, cust_name FROM customers", true, "cust_id:long cust_name:char(40) "},
        {"  select o.total, c.city AS town, 1 + 2 FROM orders o, customers c ;  ", true,
         "total:decimal(2) town:char(255) 1 + 2:char(255) "},
        {"WITH x AS (SELECT placed FROM orders) SELECT * FROM x", true, "placed:date "},
        {"SELECT missing FROM customers", false, "no such column: missing"},
        {"SELECT 1; DELETE FROM notes", false, "only one SELECT can be described"},
        {"DELETE FROM notes", false, "only a SELECT can be described"},
        {"SELECTED FROM notes", false, "only a SELECT can be described"},
        {"WITH x AS (SELECT 1) DELETE FROM notes", false, "only one SELECT can be described"},
        {"", false, "only a SELECT can be described"},
    };
    for (const auto& c : cases) {
        std::vector<SelectColumn> columns;
        std::string reason;
        EXPECT_EQ(bool(QXVM_DbDescribeSelect(&transaction, c.select, columns, reason)), c.described) << c.select;
        // Starts as the reason, which is what a refused statement is compared by; a described one
        // replaces it with its columns.
        std::string text = reason;
        if (c.described) {
            text.clear();
            for (const SelectColumn& column : columns) text += column.Name + ":" + column.Type.ColumnType + " ";
        }
        EXPECT_EQ(text, c.columns) << c.select;
    }
}

TEST_F(DatabaseCatalog, NothingIsAnsweredWithoutAConnection) {
    TableCatalog* catalog = nullptr;
    EXPECT_FALSE(QXVM_FormOp5337(&transaction, &catalog));
    // The failed call must leave the pointer null, so there is nothing to free.
    EXPECT_EQ(catalog, nullptr);
    std::vector<SelectColumn> columns;
    std::string reason;
    EXPECT_FALSE(QXVM_DbDescribeSelect(&transaction, "SELECT 1", columns, reason));
    EXPECT_EQ(reason, "no database is connected");
    EXPECT_EQ(KeyNames("t", "main"), std::vector<std::string>{"<none>"});
}

}  // namespace
