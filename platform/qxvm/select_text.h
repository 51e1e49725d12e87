// SELECT texts of a rowsheet's data source, in the two forms the designer meets: plain SQL
// (`SELECT a, t.b FROM t [, u] [WHERE …] [ORDER BY …]`) and the painter form the rowsheet keeps
// as its SELECT attribute:
//
//   SELECT( TABLE(NAME="t" ) COLUMN(NAME="t.c") … JOIN(LEFT="t.c" OP="=" RIGHT="u.c" ) …
//           ORDER(NAME="t.c" ASC=yes ) … where(EXP1 ="t.c" OP ="=" EXP2 =":a" logic ="and" ) … )
//   ARG(NAME = "a" TYPE = number ) …
//
// Values stand in double quotes with the tilde escapes (~" ~' ~~). Written in that order, the
// column list ends with ") )" when nothing follows it and a WHERE part starts with " where(",
// which the form painter's cuts rely on; a written text read again is written the same.
//
// Ownership: a parsed query is a plain value; QXVM_SqlParseSelect hands one to its caller, who
// frees it with QXVM_SqlFreeQuery.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/windows.h"

struct SqlQueryTable {
    std::string Name;
    std::string Owner;  // empty: the connection's own schema
};
struct SqlQueryColumn {
    std::string Table;  // empty when the plain text named the column alone
    std::string Name;
};
struct SqlQueryJoin {
    std::string Left, Op, Right;
};
struct SqlQueryOrder {
    std::string Name;
    bool Ascending = true;
};
struct SqlQueryCondition {
    std::string Left, Op, Right;
    std::string Logic;  // "and", "or", or empty after the last condition
};
struct SqlQueryArgument {
    std::string Name, Type;
};

struct SqlQuery {
    std::vector<SqlQueryTable> Tables;
    std::vector<SqlQueryColumn> Columns;
    std::vector<SqlQueryJoin> Joins;
    std::vector<SqlQueryOrder> Orders;
    std::vector<SqlQueryCondition> Conditions;
    std::vector<SqlQueryArgument> Arguments;
};

namespace qxvm {
// Either form; false with the reason ("Unexpected … at column N.") in error.
bool ParseSelect(std::string_view text, SqlQuery& query, std::string& error);
// The painter form.
std::string WriteSelect(const SqlQuery& query);
// Plain SQL, as a database would run it (identifiers in double quotes).
std::string WritePlainSelect(const SqlQuery& query);
// Its joins and conditions as plain SQL after WHERE; empty when it has none.
std::string WritePlainWhere(const SqlQuery& query);
// A name, dotted parts each, in double quotes (a quote in it doubled).
std::string PlainIdentifier(std::string_view dottedName);
}  // namespace qxvm

extern "C" {
// The query of the text, for the caller to free; FALSE (and no query) for a text neither form
// reads. The heap and group are those of the caller's allocations; the query is the module's.
BOOL QXVM_SqlParseSelect(const char* text, void* heap, DWORD group, SqlQuery** query);
// The query's tables, and the only table of a one-table query (null otherwise).
void QXVM_SqlQueryLists(const SqlQuery* query, const std::vector<SqlQueryTable>** tables, const SqlQueryTable** single);
void QXVM_SqlFreeQuery(void* heap, SqlQuery* query);
}
// The same as QXVM_SqlParseSelect, also giving the reason of a refusal.
BOOL QXVM_SqlParseSelectAttr(const char* text, void* heap, DWORD group, SqlQuery** query, std::string* error);
