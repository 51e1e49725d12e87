#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_retrieve.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/connected_database.h"

namespace {

constexpr const char kSchema[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));"
    "INSERT INTO customers VALUES (1, 'Ada Byron', 'London'), (2, 'Alan Turing', NULL), (3, 'Grace Hopper', 'Arlington');"
    "CREATE TABLE \"odd \"\"name\" (v TEXT); INSERT INTO \"odd \"\"name\" VALUES ('kept');";

// A rowsheet whose table part keeps the SELECT in the painter form.
std::string SyntaxWith(const std::string& retrieve) {
    return "release 1;\r\ntable(column=(type=long name=cust_id dbname=\"customers.cust_id\") retrieve=\"" + retrieve + "\")\r\n";
}

class RowsheetRetrieve : public qxtest::ConnectedDatabase {
protected:
    RowsheetRetrieve() : ConnectedDatabase(kSchema) {}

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
    ASSERT_TRUE(Retrieve("SELECT v FROM ~\"odd ~\"~\"name~\"", rows, error)) << error;
    EXPECT_EQ(rows.Rows, (std::vector<std::vector<std::string>>{{"kept"}}));
    // A name that carries SQL names a table the database lacks; nothing else runs.
    EXPECT_FALSE(Retrieve("SELECT( TABLE(NAME=~\"customers; DROP TABLE customers~\" ) COLUMN(NAME=~\"customers.cust_id~\") )",
                          rows, error));
    EXPECT_NE(error.find("no such table"), std::string::npos) << error;
    EXPECT_TRUE(rows.Rows.empty());
    ASSERT_TRUE(Retrieve("SELECT cust_id FROM customers", rows, error)) << error;
    EXPECT_EQ(rows.Rows.size(), 3u);
}

TEST_F(RowsheetRetrieve, RefusalsSayWhy) {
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

}  // namespace
