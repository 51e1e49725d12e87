/*
 * Parses SELECT text, either plain SQL or the painter's nested form, into an SqlQuery and compares
 * what the writers make of it. The table-driven tests send each text through PainterForm, which
 * turns a parse and a write, or a parse error, into one string. The later tests work on the parsed
 * query itself: its conditions, the plain SQL writer, and the exported parse, list and free calls,
 * where each parsed query is freed before its pointer is used again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/select_text.h"

namespace {

// The prefix keeps a parse error from passing for written text, so accepted and refused inputs can
// both be checked by comparing strings.
std::string PainterForm(const std::string& text) {
    SqlQuery query;
    std::string error;
    if (!qxvm::ParseSelect(text, query, error)) return "refused: " + error;
    return qxvm::WriteSelect(query);
}

// Plain SQL and the painter form read into one query, written in the painter form.
TEST(SelectText, BothFormsAreReadAndWrittenInThePainterForm) {
    struct Case {
        const char* text;
        const char* written;
    };
    // In the second case the doubled quote of 'it''s' comes out as ~', desc becomes ASC=no, and a
    // sort without a direction becomes ASC=yes. The word joining two conditions is written on the
    // first of them, so the last where carries no logic.
    const Case cases[] = {
        {"SELECT cust_id, customers.cust_name FROM customers",
         "SELECT( TABLE(NAME=\"customers\" ) COLUMN(NAME=\"cust_id\") COLUMN(NAME=\"customers.cust_name\") )"},
        {"select a from other.t where t.a >= :low and b = 'it''s' order by a desc, b",
         "SELECT( TABLE(NAME=\"other.t\" ) COLUMN(NAME=\"a\") ORDER(NAME=\"a\" ASC=no ) ORDER(NAME=\"b\" ASC=yes ) "
         "where(EXP1 =\"t.a\" OP =\">=\" EXP2 =\":low\" logic =\"and\" ) where(EXP1 =\"b\" OP =\"=\" EXP2 =\"~'it~'s~'\" ) )"},
        {"SELECT( TABLE(NAME=\"c\" ) TABLE(NAME=\"o\" ) COLUMN(NAME=\"c.id\") JOIN(LEFT=\"c.id\" OP=\"=\" RIGHT=\"o.cid\" ) ) "
         "ARG(NAME = \"a\" TYPE = number )",
         "SELECT( TABLE(NAME=\"c\" ) TABLE(NAME=\"o\" ) COLUMN(NAME=\"c.id\") JOIN(LEFT=\"c.id\" OP=\"=\" RIGHT=\"o.cid\" ) ) "
         "ARG(NAME = \"a\" TYPE = number )"},
        // A type that is no plain word is quoted, so that the text reads back.
        {"SELECT( TABLE(NAME=\"t\" ) ) ARG(NAME = \"a\" TYPE = \"long list\" )",
         "SELECT( TABLE(NAME=\"t\" ) ) ARG(NAME = \"a\" TYPE = \"long list\" )"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PainterForm(c.text), c.written) << c.text;
        // Written text must read back to itself, so the parser has to accept whatever the writer
        // puts out.
        EXPECT_EQ(PainterForm(c.written), c.written) << "read again: " << c.written;
    }
}

TEST(SelectText, TextsNeitherFormReadsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Columns count from 1: in "SELECT a FROM t; DROP TABLE t" the semicolon is the 16th
    // character. For unterminated text the column is that of the opening quote, here 20.
    const Case cases[] = {
        {"", "refused: The text ends where SELECT was expected."},
        {"DELETE FROM t", "refused: Unexpected DELETE at column 1: SELECT was expected."},
        {"SELECT a FROM", "refused: The text ends where a table name was expected."},
        {"SELECT a FROM t WHERE a", "refused: The text ends where a comparison was expected."},
        {"SELECT( COLUMN(NAME=\"t.a\") )", "refused: The text ends where a TABLE was expected."},
        {"SELECT( TABLE(NAME=\"t ) )", "refused: Unterminated text at column 20."},
        {"SELECT a FROM t; DROP TABLE t", "refused: Unexpected character ; at column 16."},
        {"SELECT( TABLE(NAME=\"t\" ) ) ARG(NAME = \"a\" )", "refused: The argument a has no TYPE."},
        {"SELECT( TABLE(NAME=\"t\" ) ) ARG(NAME = \"a\" TYPO = number )", "refused: The argument a has no TYPE."},
        {"SELECT a FROM t, customers.", "refused: The table name customers. ends in a dot."},
        {"SELECT a, rs. FROM t", "refused: The column name rs. ends in a dot."},
    };
    for (const Case& c : cases) EXPECT_EQ(PainterForm(c.text), c.reason) << c.text;
}

// The form painter's cut of a detail's SELECT: the WHERE part goes, the column list stays closed.
TEST(SelectText, AWherePartStartsAfterTheColumnListThatEndsTheSelectWithoutIt) {
    SqlQuery query;
    std::string error;
    ASSERT_TRUE(qxvm::ParseSelect("SELECT a FROM t WHERE a = :x", query, error));
    const std::string written = qxvm::WriteSelect(query);
    const size_t where = written.find(" where(");
    ASSERT_NE(where, std::string::npos);
    query.Conditions.clear();
    // The cut at the first where also drops the parenthesis that closes SELECT, so " )" is put
    // back before comparing.
    EXPECT_EQ(written.substr(0, where) + " )", qxvm::WriteSelect(query));
    // The first parenthesis closes the last COLUMN, the second the SELECT.
    EXPECT_TRUE(qxvm::WriteSelect(query).ends_with(") )"));
}

TEST(SelectText, ThePlainFormQuotesEveryName) {
    SqlQuery query;
    std::string error;
    ASSERT_TRUE(qxvm::ParseSelect("SELECT( TABLE(NAME=\"o\" ) COLUMN(NAME=\"o.a\") where(EXP1 =\"o.a\" OP =\"=\" EXP2 =\":x\" ) )", query, error));
    // Owner and column are quoted apart, since "o.a" in one pair of quotes would be a single name
    // with a dot in it; the argument :x stays bare.
    EXPECT_EQ(qxvm::WritePlainSelect(query), "SELECT \"o\".\"a\" FROM \"o\" WHERE \"o\".\"a\" = :x");
}

TEST(SelectText, TheQueryListsGiveTheOnlyTableOfAOneTableSelect) {
    SqlQuery* query = nullptr;
    ASSERT_TRUE(QXVM_SqlParseSelect("SELECT a FROM t, u", nullptr, 0, &query));
    const std::vector<SqlQueryTable>* tables = nullptr;
    const SqlQueryTable* single = nullptr;
    QXVM_SqlQueryLists(query, &tables, &single);
    EXPECT_EQ(tables->size(), 2u);
    // With two tables there is no single one to give, so the pointer is null.
    EXPECT_EQ(single, nullptr);
    QXVM_SqlFreeQuery(nullptr, query);
    ASSERT_TRUE(QXVM_SqlParseSelect("SELECT a FROM other.t", nullptr, 0, &query));
    QXVM_SqlQueryLists(query, &tables, &single);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Owner + "|" + single->Name, "other|t");
    QXVM_SqlFreeQuery(nullptr, query);
    EXPECT_FALSE(QXVM_SqlParseSelect("UPDATE t SET a = 1", nullptr, 0, &query));
    // The pointer still held the freed query's address before this call, so null here shows that a
    // failed parse resets it.
    EXPECT_EQ(query, nullptr);
}

}  // namespace
