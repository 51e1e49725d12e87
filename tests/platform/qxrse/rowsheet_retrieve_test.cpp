/*
 * Runs the SELECT kept in a rowsheet's table part against a small database set up by the fixtures.
 * QXRSE_Retrieve fetches the whole result into one structure, while a RowReader is opened once and
 * then read by row position. Both fixtures wrap the SELECT in a minimal syntax, create an object
 * from it, run it on the fixture's connection and free the object before the test looks at the
 * outcome. Rows and readers must therefore stand on their own once the object is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_retrieve.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/connected_database.h"

namespace {

// Alan Turing's city is NULL to show how a missing value arrives, and the second table's name
// holds a blank and a double quote, which SQL writes doubled inside a quoted name.
constexpr const char kSchema[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));"
    "INSERT INTO customers VALUES (1, 'Ada Byron', 'London'), (2, 'Alan Turing', NULL), (3, 'Grace Hopper', 'Arlington');"
    "CREATE TABLE \"odd \"\"name\" (v TEXT); INSERT INTO \"odd \"\"name\" VALUES ('kept');";

// A rowsheet whose table part keeps the SELECT in the painter form.
std::string SyntaxWith(const std::string& retrieve) {
    // The SELECT goes between double quotes as it is, so callers must write each inner double
    // quote as ~\" or the quoted value would end early.
    return "release 1;\r\ntable(column=(type=long name=cust_id dbname=\"customers.cust_id\") retrieve=\"" + retrieve + "\")\r\n";
}

class RowsheetRetrieve : public qxtest::ConnectedDatabase {
protected:
    RowsheetRetrieve() : ConnectedDatabase(kSchema) {}

    // Frees the object on success and failure alike. The caller keeps rows and error, and may pass
    // the same ones to several calls.
    BOOL Retrieve(const std::string& retrieve, QXRSE_RetrievedRows& rows, std::string& error) {
        QXRSE_OBJECT object = QXRSE_CreateFromSyntax(SyntaxWith(retrieve).c_str(), nullptr, 0, 0);
        EXPECT_NE(object, nullptr);
        const BOOL retrieved = QXRSE_Retrieve(object, transaction.Connection, &rows, &error);
        QXRSE_FreeObject(object);
        return retrieved;
    }
};

TEST_F(RowsheetRetrieve, ThePainterFormSelectGivesTheRowsInItsOrderNullAsEmpty) {
    QXRSE_RetrievedRows rows;
    std::string error;
    // ASC=no means descending: by name that is Grace Hopper, Alan Turing, Ada Byron, hence the ids
    // 3, 2, 1. The result's column names drop the table prefix, so customers.city comes back as
    // city.
    ASSERT_TRUE(Retrieve("SELECT( TABLE(NAME=~\"customers~\" ) COLUMN(NAME=~\"customers.cust_id~\") "
                         "COLUMN(NAME=~\"customers.city~\") ORDER(NAME=~\"customers.cust_name~\" ASC=no ) )",
                         rows, error))
        << error;
    EXPECT_EQ(rows.Columns, (std::vector<std::string>{"cust_id", "city"}));
    EXPECT_EQ(rows.Rows, (std::vector<std::vector<std::string>>{{"3", "Arlington"}, {"2", ""}, {"1", "London"}}));
}

TEST_F(RowsheetRetrieve, NamesAreQuotedSoATableNameCannotBecomeSql) {
    QXRSE_RetrievedRows rows;
    std::string error;
    // After the tildes are taken off, the SELECT names \"odd \"\"name\", and a SELECT in plain SQL
    // is run as well as the painter form.
    ASSERT_TRUE(Retrieve("SELECT v FROM ~\"odd ~\"~\"name~\"", rows, error)) << error;
    EXPECT_EQ(rows.Rows, (std::vector<std::vector<std::string>>{{"kept"}}));
    // A name that carries SQL names a table the database lacks; nothing else runs.
    EXPECT_FALSE(Retrieve("SELECT( TABLE(NAME=~\"customers; DROP TABLE customers~\" ) COLUMN(NAME=~\"customers.cust_id~\") )",
                          rows, error));
    EXPECT_NE(error.find("no such table"), std::string::npos) << error;
    // The row kept from the first call is still in rows when the second one fails, so a failing
    // retrieve has to empty the result.
    EXPECT_TRUE(rows.Rows.empty());
    // Three rows left in customers prove that the DROP inside the name did not run.
    ASSERT_TRUE(Retrieve("SELECT cust_id FROM customers", rows, error)) << error;
    EXPECT_EQ(rows.Rows.size(), 3u);
}

TEST_F(RowsheetRetrieve, RefusalsSayWhy) {
    // The reason is searched for within the message, so the database may add words around it. The
    // second case has a complete SELECT, but QXRSE_Retrieve has no parameter through which a value
    // for :a could be given.
    struct Case {
        const char* retrieve;
        const char* reason;
    } const cases[] = {
        {"", "The rowsheet has no SELECT."},
        {"SELECT( TABLE(NAME=~\"customers~\" ) COLUMN(NAME=~\"customers.cust_id~\") "
         "where(EXP1 =~\"customers.cust_id~\" OP =~\"=~\" EXP2 =~\":a~\" ) ) ARG(NAME = ~\"a~\" TYPE = number )",
         "The SELECT asks for retrieval arguments."},
        {"SELECT nothing FROM customers", "no such column: nothing"},
    };
    for (const Case& c : cases) {
        QXRSE_RetrievedRows rows;
        std::string error;
        EXPECT_FALSE(Retrieve(c.retrieve, rows, error)) << c.retrieve;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.retrieve << ": " << error;
    }
    QXRSE_RetrievedRows rows;
    std::string error;
    EXPECT_FALSE(QXRSE_Retrieve(nullptr, transaction.Connection, &rows, &error));
    EXPECT_EQ(error, "There is no rowsheet object.");
}

// A thousand numbered rows read a stretch at a time, forward, backward and past the end.
class RowReaderTest : public qxtest::ConnectedDatabase {
protected:
    // Integer division makes half the same for two neighbours, for example 5 for both 10 and 11,
    // which gives the argument test a pair to narrow down.
    RowReaderTest()
        : ConnectedDatabase("CREATE TABLE n (i INTEGER, half INTEGER);"
                            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000) "
                            "INSERT INTO n SELECT i, i / 2 FROM c;") {}

    // Reads happen after this returns, when the object is already freed, so the open reader
    // depends on the connection and not on the object.
    bool Open(qxrse::RowReader& reader, const std::string& retrieve, const std::vector<std::string>& arguments, std::string& error) {
        const std::string syntax = "release 1;\r\ntable(column=(type=long name=i dbname=\"n.i\") retrieve=\"" + retrieve + "\")\r\n";
        QXRSE_OBJECT object = QXRSE_CreateFromSyntax(syntax.c_str(), nullptr, 0, 0);
        EXPECT_NE(object, nullptr);
        const bool opened = reader.Open(object, transaction.Connection, arguments, error);
        QXRSE_FreeObject(object);
        return opened;
    }
};

TEST_F(RowReaderTest, AStretchReadsTheSameRowsWhereverTheReadingWasBefore) {
    qxrse::RowReader reader;
    std::string error;
    ASSERT_TRUE(Open(reader, "SELECT i FROM n ORDER BY i", {}, error)) << error;
    EXPECT_EQ(reader.RowCount(), 1000u);
    EXPECT_EQ(reader.Columns(), (std::vector<std::string>{"i"}));
    // One reader serves the cases in turn, so the jump from 500 back to 10 tests reading backward.
    // Positions count from zero: 997 with a count of 10 gives the three rows 998, 999 and 1000.
    // Starting at or past 1000 succeeds with no rows.
    struct Case {
        size_t first, count, rows;
    } const cases[] = {
        {0, 3, 3}, {3, 2, 2}, {500, 4, 4}, {10, 1, 1}, {997, 10, 3}, {999, 1, 1}, {0, 1, 1}, {1000, 5, 0}, {2000, 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<QXRSE_Row> rows;
        ASSERT_TRUE(reader.Read(c.first, c.count, rows, error)) << c.first << ": " << error;
        ASSERT_EQ(rows.size(), c.rows) << c.first;
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], QXRSE_Row{std::to_string(c.first + i + 1)}) << c.first;
    }
}

TEST_F(RowReaderTest, RetrievalArgumentsAreBoundInTheirDeclaredOrder) {
    // The conditions amount to half = :h and i > :low, and the values are matched to the ARG
    // entries by position, h first.
    const std::string select = "SELECT( TABLE(NAME=~\"n~\" ) COLUMN(NAME=~\"n.i~\") "
                               "where(EXP1 =~\"n.half~\" OP =~\"=~\" EXP2 =~\":h~\" logic=~\"and~\" ) "
                               "where(EXP1 =~\"n.i~\" OP =~\">~\" EXP2 =~\":low~\" ) ) "
                               "ARG(NAME = ~\"h~\" TYPE = number ) ARG(NAME = ~\"low~\" TYPE = number )";
    // With h = 5 the candidates are 10 and 11. A low of 0 keeps both, while 10.5 keeps 11 alone,
    // so the fraction must survive the binding. The text five is no error; it simply matches no
    // row.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<QXRSE_Row> rows;
    } const cases[] = {
        {{"5", "0"}, {{"10"}, {"11"}}},
        {{"5", "10.5"}, {{"11"}}},
        {{"", "0"}, {}},  // NULL matches nothing
        {{"five", "0"}, {}},
    };
    for (const Case& c : cases) {
        qxrse::RowReader reader;
        std::string error;
        ASSERT_TRUE(Open(reader, select, c.arguments, error)) << error;
        std::vector<QXRSE_Row> rows;
        ASSERT_TRUE(reader.Read(0, 10, rows, error)) << error;
        EXPECT_EQ(rows, c.rows) << c.arguments[0] << " " << c.arguments[1];
    }
    EXPECT_EQ(qxrse::RetrievalArgumentCount(nullptr), 0u);
    qxrse::RowReader reader;
    std::string error;
    // The count is checked on opening, before any row is read, and the refused reader reports zero
    // rows.
    EXPECT_FALSE(Open(reader, select, {"5"}, error));
    EXPECT_EQ(error, "The SELECT asks for 2 retrieval arguments, not 1.");
    EXPECT_EQ(reader.RowCount(), 0u);
}

}  // namespace
