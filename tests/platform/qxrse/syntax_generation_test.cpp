/*
 * Runs SELECT statements through the parser and the syntax generator against a small database and
 * checks the rowsheet text that results. One helper turns a statement and a style string into the
 * whole syntax, and a second cuts out the line a check is about. The cases cover free form and
 * grid layouts, the choice of update table, shared column names and the error texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/select_text.h"
#include "tests/support/connected_database.h"

namespace {

// The tests rest on these differences: notes has no primary key, customers and orders share the
// name cust_id, and photo is a BLOB, which the generator reports as an unknown column.
constexpr const char kSchema[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), photo BLOB);"
    "CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total DECIMAL(10,2));"
    "CREATE TABLE notes (body TEXT);";

constexpr const char kFreeStyle[] = "style(type=form vertical_spread=35 detail_top_margin=80 horizontal_spread=35 vertical_size=0 ) "
                                    "text(font.face=\"Arial\")";
constexpr const char kGridStyle[] = "style(type=grid table_qualify_names=yes) detail(color=\"255\")";

class SyntaxGeneration : public qxtest::ConnectedDatabase {
protected:
    SyntaxGeneration() : ConnectedDatabase(kSchema) {}

    // A failed parse is recorded but does not stop the helper. A generation without a result comes
    // back as an empty string, with the cause in error if the caller passes one.
    std::string Generate(const char* select, const char* style, std::string* error = nullptr) {
        SqlQuery query;
        std::string reason;
        EXPECT_TRUE(qxvm::ParseSelect(select, query, reason)) << reason;
        std::optional<std::string> syntax = qxrse::GenerateSyntax(transaction, query, style, reason);
        if (error != nullptr) *error = reason;
        return syntax.value_or("");
    }

    // The search includes the line break before start, so the very first line of a syntax is not
    // found. If no break follows, the length comes out too large and substr stops at the end of
    // the text.
    static std::string LineOf(const std::string& syntax, const std::string& start) {
        const size_t at = syntax.find("\r\n" + start);
        if (at == std::string::npos) return "";
        return syntax.substr(at + 2, syntax.find("\r\n", at + 2) - at - 2);
    }

};

// Units are 9 to 2 pixels across and 4 to 1 down, so 8 gives 36, 70 gives 315, 45 gives 180 and 16
// gives 64. Quotes inside the retrieve attribute carry a ~ because the attribute is itself quoted.
TEST_F(SyntaxGeneration, AFreeFormHasALabelBesideEachColumnAndTheKeyedTableToUpdate) {
    const std::string syntax = Generate("SELECT cust_id, customers.cust_name FROM customers", kFreeStyle);
    EXPECT_EQ(LineOf(syntax, "table("),
              "table(column=(type=long name=cust_id dbname=\"customers.cust_id\" key=yes update=yes) "
              "column=(type=char(40) name=cust_name dbname=\"customers.cust_name\" update=yes) "
              "retrieve=\"SELECT( TABLE(NAME=~\"customers~\" ) COLUMN(NAME=~\"customers.cust_id~\") "
              "COLUMN(NAME=~\"customers.cust_name~\") )\" update=\"customers\")");
    // Laid out in pixels (at 8, 45, 70 by 16), written in the rowsheet's units.
    EXPECT_EQ(LineOf(syntax, "text(band=detail name=cust_name_t"),
              "text(band=detail name=cust_name_t text=\"Cust Name:\" x=\"36\" y=\"180\" width=\"315\" height=\"64\" alignment=\"1\" "
              "font.face=\"Arial\")");
    EXPECT_LT(syntax.find("table("), syntax.find("header("));
    EXPECT_LT(syntax.rfind("column(band="), syntax.find("text(band="));
    QXRSE_OBJECT object = QXRSE_CreateFromSyntax(syntax.c_str(), nullptr, 0, 0);
    EXPECT_NE(object, nullptr);
    QXRSE_FreeObject(object);
}

TEST_F(SyntaxGeneration, AGridHeadsEachColumnAndTakesTheBandDefaults) {
    const std::string syntax = Generate("SELECT order_id, total FROM orders", kGridStyle);
    EXPECT_EQ(LineOf(syntax, "text(band=header name=total_t"),
              "text(band=header name=total_t text=\"Total\" x=\"387\" y=\"16\" width=\"405\" height=\"128\")");
    // The style's color is added behind the height that the generator gives the band.
    EXPECT_EQ(LineOf(syntax, "detail("), "detail(height=\"96\" color=\"255\")");
}

// Only a table whose whole primary key is selected is the update table; a name two tables give
// is qualified by its table.
TEST_F(SyntaxGeneration, UpdateTableAndSharedNames) {
    // Columns can carry update=yes too, so finding no "update=" also shows that no column is
    // marked for updating.
    EXPECT_EQ(LineOf(Generate("SELECT cust_name FROM customers", kFreeStyle), "table(").find("update="), std::string::npos);
    EXPECT_EQ(LineOf(Generate("SELECT body FROM notes", kFreeStyle), "table(").find("update="), std::string::npos);
    const std::string joined = Generate("SELECT customers.cust_id, orders.cust_id FROM customers, orders", kFreeStyle);
    EXPECT_NE(joined.find("name=customers_cust_id dbname=\"customers.cust_id\""), std::string::npos);
    EXPECT_NE(joined.find("name=orders_cust_id dbname=\"orders.cust_id\""), std::string::npos);
}

TEST_F(SyntaxGeneration, WhatTheDatabaseLacksIsNamed) {
    struct Case {
        const char* select;
        const char* error;
    };
    // The column cust_name does exist, in customers, but the qualifier limits the search to
    // orders.
    const Case cases[] = {
        {"SELECT a FROM missing", "Unknown table missing."},
        {"SELECT nothing FROM customers", "Unknown column nothing of table customers."},
        {"SELECT photo FROM customers", "Unknown column photo of table customers."},
        {"SELECT orders.cust_name FROM customers, orders", "Unknown column cust_name of table orders."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Generate(c.select, kFreeStyle, &error), "") << c.select;
        EXPECT_EQ(error, c.error) << c.select;
    }
}

// Each underscore becomes one space, so two in a row leave two. The colon of the form's "Cust
// Name:" is not part of the label.
TEST(SyntaxGenerationLabels, NamesBecomeLabels) {
    EXPECT_EQ(qxrse::ColumnLabel("cust_name"), "Cust Name");
    EXPECT_EQ(qxrse::ColumnLabel("id"), "Id");
    EXPECT_EQ(qxrse::ColumnLabel("a__b"), "A  B");
}

}  // namespace
